#pragma once
// Engine-internal: the live components of one kind, so that a facility can advance them each frame.
#include <algorithm>
#include <vector>

#include "engine/ref.h"

namespace engine {

template <class T>
class Registry {
  public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    // Visits a snapshot, so that members added, removed or destroyed by a visit are safe.
    template <class F>
    void ForEach(F&& visit) const {
        std::vector<Ref<T>> snapshot(items_.begin(), items_.end());
        for (auto& r : snapshot)
            if (T* t = r.Get()) visit(*t);
    }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace engine
