/*
 * Keeps a stack of idle raw pointers and lends them out through caller-supplied callbacks, which
 * do the making, resetting and destroying. Get and Release are the two halves of the cycle, and
 * both first purge entries whose engine object has died. One running total covers lent and idle
 * objects together, so every path that drops an object must lower it. Lent objects are not tracked
 * individually, only derived from that total.
 */
#pragma once
// The generic object pool: taking reuses the most recently returned idle object or creates one;
// returning beyond the largest kept size destroys the object; returning an object the pool already
// holds is refused with an error. Engine objects destroyed while idle are dropped, never handed out.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/log.h"
#include "engine/ref.h"

namespace engine {

template <class T>
class ObjectPool {
  public:
    ObjectPool(std::function<T*()> create, std::function<void(T*)> onGet = nullptr,
               std::function<void(T*)> onRelease = nullptr, std::function<void(T*)> onDestroy = nullptr,
               bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(maxSize > 0 ? maxSize : 1) {
        // Reserves room only; no objects are made ahead of the first Get.
        idle_.reserve(static_cast<size_t>(defaultCapacity > 0 ? defaultCapacity : 0));
    }
    // Runs no callbacks: onDestroy_ is reached only through Clear or a Release into a full pool.
    ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T* Get() {
        DropDead();
        T* item = nullptr;
        if (idle_.empty()) {
            item = create_ ? create_() : nullptr;
            if (!item) {
                Log::Error("Object pool: the create callback made nothing");
                return nullptr;
            }
            ++countAll_;
        } else {
            item = idle_.back().item;
            idle_.pop_back();
        }
        if (onGet_) onGet_(item);
        return item;
    }

    void Release(T* item) {
        if (!item) {
            Log::Error("Object pool: cannot release a missing object");
            return;
        }
        // A linear scan of the idle list, so its cost grows with the pool. With the check off, an
        // object released twice is stored twice and can be handed to two callers.
        if (collectionCheck_)
            for (auto& e : idle_)
                if (e.item == item) {
                    Log::Error(
                        "Object pool: trying to release an object that has already been released to the "
                        "pool");
                    return;
                }
        if (onRelease_) onRelease_(item);
        // Purged after the callback and before the size test, so dead entries don't take up room.
        // With maxSize_ 2, two live idle objects and one lent, releasing the third lowers
        // countAll_ from 3 to 2 and destroys it.
        DropDead();
        if (static_cast<int>(idle_.size()) < maxSize_) {
            idle_.push_back(Entry::Of(item));
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(item);
        }
    }

    // Destroys every idle object.
    void Clear() {
        // Moved to a local first, so an onDestroy_ that calls back into the pool cannot disturb
        // this loop.
        auto idle = std::move(idle_);
        idle_.clear();
        for (auto& e : idle) {
            --countAll_;
            if (e.alive() && onDestroy_) onDestroy_(e.item);
        }
    }

    int CountInactive() const {
        int n = 0;
        for (auto& e : idle_) n += e.alive() ? 1 : 0;
        return n;
    }
    // Dead entries not yet purged are still in both numbers and cancel out: 5 made with 3 idle,
    // one of them dead, gives 2 active, while CountInactive also gives 2.
    int CountActive() const { return countAll_ - static_cast<int>(idle_.size()); }

  private:
    // Engine objects carry a liveness handle so that one destroyed while idle is never handed out.
    struct Entry {
        T* item = nullptr;
        std::shared_ptr<detail::Liveness> live;
        static Entry Of(T* item) {
            Entry e{item, nullptr};
            if constexpr (std::is_base_of_v<Object, T>) e.live = item->liveness();
            return e;
        }
        // Asks the shared handle, never the item, whose memory may be gone. Other types always
        // count as alive.
        bool alive() const {
            if constexpr (std::is_base_of_v<Object, T>) return live && live->target;
            return true;
        }
    };
    void DropDead() {
        for (size_t i = 0; i < idle_.size();) {
            if (idle_[i].alive()) {
                ++i;
                continue;
            }
            // The next entry slides into slot i, so i stays put; erasing also keeps the most
            // recently returned at the back.
            idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(i));
            --countAll_;
        }
    }

    std::function<T*()> create_;
    std::function<void(T*)> onGet_, onRelease_, onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<Entry> idle_;
};

}  // namespace engine
