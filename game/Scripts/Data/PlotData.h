#pragma once
// One ground plot: the object shown or hidden whole, and the point its distance is measured from.
#include "engine/object.h"
#include "engine/ref.h"

struct PlotData {
    engine::Ref<engine::GameObject> rootObject;
    engine::Ref<engine::Transform> measureTransform;
    PlotData(engine::GameObject* root, engine::Transform* measure)
        : rootObject(root), measureTransform(measure) {}
};
