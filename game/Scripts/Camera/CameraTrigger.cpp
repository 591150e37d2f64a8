#include "Camera/CameraTrigger.h"

#include "Items/TreeTriggerMat.h"
#include "engine/log.h"

using namespace engine;

namespace {
// The see-through switch of a tree trigger; a trigger tagged without one is logged and left alone.
TreeTriggerMat* TreeSwitch(Collider& other) {
    if (!other.CompareTag(CameraTrigger::kTreeTag)) return nullptr;
    auto* mat = other.GetComponent<TreeTriggerMat>();
    if (!mat) Log::Warning("[CameraTrigger] " + other.gameObject()->name() + " 没有 TreeTriggerMat 组件");
    return mat;
}
}  // namespace

void CameraTrigger::OnTriggerEnter(Collider& other) {
    if (auto* mat = TreeSwitch(other)) mat->StartChangeMaterial();
}

void CameraTrigger::OnTriggerExit(Collider& other) {
    if (auto* mat = TreeSwitch(other)) mat->EndChangeMaterial();
}
