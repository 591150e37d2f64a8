#pragma once
// An ordered list of listeners, called synchronously in the order they were added.
// A listener belongs to an owner, the engine object whose method it calls: once the owner is
// destroyed the listener is dropped, never called. A listener meant to outlive every object is
// added with AddStatic under a key of the caller's choice. Removal takes out the last registration
// under that key (the owner's address for owned listeners). A raise calls the list as it was when
// the raise began, so listeners may add or remove listeners meanwhile.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/ref.h"

template <class... Args>
class Delegate {
  public:
    using Listener = std::function<void(Args...)>;
    using Reporter = void (*)(const Args&...);

    Delegate() = default;
    // The reporter sees every raise before the listeners (the player-visible event report).
    explicit Delegate(Reporter reporter) : reporter_(reporter) {}

    // A null owner is refused with a warning: an unowned listener must say so through AddStatic.
    void Add(const engine::Object* owner, Listener listener) {
        if (!owner) {
            engine::Log::Warning("[GameEvents] 监听者缺少所属对象，已忽略");
            return;
        }
        listeners_.push_back({owner, const_cast<engine::Object*>(owner), true, std::move(listener)});
    }
    void AddStatic(const void* key, Listener listener) {
        listeners_.push_back({key, nullptr, false, std::move(listener)});
    }
    void Remove(const void* key) {
        auto it =
            std::find_if(listeners_.rbegin(), listeners_.rend(), [key](auto& e) { return e.key == key; });
        if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
    }
    void Invoke(Args... args) const {
        if (reporter_) reporter_(args...);
        if (listeners_.empty()) return;
        auto copy = listeners_;
        bool dead = false;
        for (auto& e : copy) {
            if (!e.Live()) {
                dead = true;
                continue;
            }
            if (e.fn) e.fn(args...);
        }
        if (dead) Prune();
    }
    // Listeners whose owner is still alive (or that belong to no object).
    int Count() const {
        return static_cast<int>(
            std::count_if(listeners_.begin(), listeners_.end(), [](auto& e) { return e.Live(); }));
    }
    bool Empty() const { return Count() == 0; }
    void Clear() { listeners_.clear(); }

  private:
    struct Entry {
        const void* key;
        engine::Ref<engine::Object> owner;
        bool owned;
        Listener fn;
        bool Live() const { return !owned || owner; }
    };
    void Prune() const {
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [](auto& e) { return !e.Live(); }),
            listeners_.end());
    }
    mutable std::vector<Entry> listeners_;
    Reporter reporter_ = nullptr;
};
