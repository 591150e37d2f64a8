#pragma once
// An ordered list of listeners, called synchronously in the order they were added.
// A listener is identified by a key (usually the listening component) so that it can remove itself;
// removal takes out the last registration under that key. A raise calls the list as it was when the
// raise began, so listeners may add or remove listeners meanwhile.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Delegate {
  public:
    using Listener = std::function<void(Args...)>;
    using Reporter = void (*)(const Args&...);

    Delegate() = default;
    // The reporter sees every raise before the listeners (the player-visible event report).
    explicit Delegate(Reporter reporter) : reporter_(reporter) {}

    void Add(const void* key, Listener listener) { listeners_.push_back({key, std::move(listener)}); }
    void Remove(const void* key) {
        auto it =
            std::find_if(listeners_.rbegin(), listeners_.rend(), [key](auto& e) { return e.first == key; });
        if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
    }
    void Invoke(Args... args) const {
        if (reporter_) reporter_(args...);
        if (listeners_.empty()) return;
        auto copy = listeners_;
        for (auto& [key, fn] : copy)
            if (fn) fn(args...);
    }
    int Count() const { return static_cast<int>(listeners_.size()); }
    bool Empty() const { return listeners_.empty(); }
    void Clear() { listeners_.clear(); }

  private:
    std::vector<std::pair<const void*, Listener>> listeners_;
    Reporter reporter_ = nullptr;
};
