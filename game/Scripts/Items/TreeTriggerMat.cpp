/*
 * Switches a tree's foliage between two alpha cut-off values on a material fetched once at Start;
 * if none was found, both switches do nothing.
 */
#include "Items/TreeTriggerMat.h"

#include "engine/log.h"

using namespace engine;

void TreeTriggerMat::Start() {
    Renderer* renderer = tree ? tree->GetComponentInChildren<Renderer>(true) : nullptr;
    // Calling material() first gives this renderer its own copy, so other trees keep theirs
    // unchanged.
    if (!renderer || !renderer->material()) {
        Log::Warning("[TreeTriggerMat] " + gameObject()->name() + " 找不到树的材质");
        return;
    }
    firstMaterial = renderer->sharedMaterial();  // the renderer's own copy, made just above
}

void TreeTriggerMat::SetCutoff(float value) {
    if (firstMaterial) firstMaterial->SetFloat(kAlphaCutoff, value);
}

void TreeTriggerMat::StartChangeMaterial() {
    SetCutoff(kCutAway);
}

void TreeTriggerMat::EndChangeMaterial() {
    SetCutoff(kNormal);
}
