#pragma once
// Engine-internal: how the engine's facilities join the frame loop. Each facility has one install
// function (its steps and resets added to the loop, its scene hooks added to the scene manager);
// the table in facilities.cpp calls them all once, before the first scene load, frame or reset.
namespace engine::detail {

void InstallInput();
void InstallAccount();
void InstallTouch();
void InstallPhysics();
void InstallNavigation();
void InstallTween();
void InstallAnimation();
void InstallParticles();
void InstallAudio();
void InstallFracture();
void InstallAutoSave();

// Installs every facility the first time it is called; later calls do nothing.
void EnsureFacilities();

}  // namespace engine::detail
