#pragma once
// Registration of the game's scenes and templates, called from the game's entry point.
void RegisterMainScene();        // scene "Main"
void RegisterHomeScene();        // scene "Home", the home interior
void RegisterCaptureScenes();    // the capture scenes "Arm", "Bird", "Bottle" and "UFO"
void RegisterClockTemplates();   // the furniture props and the ending's bulldozer
void RegisterEnemyTemplates();   // the night enemies
void RegisterItemTemplates();    // the dig blocks and the foods
void RegisterEffectTemplates();  // the effect list's shots, souls, debris and coin shower
void RegisterWorldTemplates();   // the trees, flowers and the pet spirit
void RegisterDragonTemplates();  // the dragons by rarity and the dragon egg
void RegisterPetTemplates();     // the pet bird
void RegisterLooks();            // how a window shows all of these
