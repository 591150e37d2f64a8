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
    // Visits a snapshot, so that members added, removed or destroyed by a visit are safe: one
    // destroyed meanwhile is skipped (its memory stays until the frame's end, when the world frees
    // the dead). The snapshot reuses one list, or a list of its own when visits nest.
    template <class F>
    void ForEach(F&& visit) const {
        if (visiting_) {
            std::vector<T*> own(items_.begin(), items_.end());
            Visit(own, visit);
            return;
        }
        visiting_ = true;
        scratch_.assign(items_.begin(), items_.end());
        struct Done {
            const Registry* r;
            ~Done() {
                r->scratch_.clear();
                r->visiting_ = false;
            }
        } done{this};
        Visit(scratch_, visit);
    }
    const std::vector<T*>& items() const { return items_; }

  private:
    template <class F>
    static void Visit(const std::vector<T*>& list, F& visit) {
        for (T* t : list)
            if (!t->IsDestroyed()) visit(*t);
    }
    std::vector<T*> items_;
    mutable std::vector<T*> scratch_;
    mutable bool visiting_ = false;
};

}  // namespace engine
