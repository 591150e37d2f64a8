#include "engine/input.h"

#include <set>
#include <vector>

#include "engine/loop.h"
#include "facilities.h"

namespace engine {

namespace {
struct Keys {
    std::vector<std::string> queued;
    std::set<std::string, std::less<>> down;
};
Keys& K() {
    static Keys k;
    return k;
}
}  // namespace

void detail::InstallInput() {
    Loop::AddSystem(
        Phase::Input, 0,
        [] {
            auto& keys = K();
            keys.down.clear();
            for (auto& name : keys.queued) keys.down.insert(name);
            keys.queued.clear();
        },
        [] {
            K().queued.clear();
            K().down.clear();
        });
}

void Input::PressKey(std::string_view name) {
    K().queued.emplace_back(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return K().down.count(name) > 0;
}

}  // namespace engine
