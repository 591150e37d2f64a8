#include "facilities.h"

#include <initializer_list>

namespace engine::detail {

void EnsureFacilities() {
    static const bool installed = [] {
        // Steps run by their phase and order, not by this order.
        for (auto install :
             {InstallInput, InstallAccount, InstallTouch, InstallPhysics, InstallNavigation, InstallTween,
              InstallAnimation, InstallParticles, InstallAudio, InstallFracture, InstallAutoSave})
            install();
        return true;
    }();
    (void)installed;
}

}  // namespace engine::detail
