#pragma once
// Non-owning handles that read as empty once their target is destroyed.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears it when destroyed.
struct Liveness {
    Object* target = nullptr;
};
}  // namespace detail

// Base of every engine object (scene objects and components): a unique id, never reused.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::Liveness>& liveness() const { return live_; }
    // True once destroyed (immediately or at the frame's end); a destroyed object is never used again.
    bool IsDestroyed() const { return destroyed_; }

  protected:
    void MarkDestroyed();

  private:
    uint64_t id_;
    bool destroyed_ = false;
    std::shared_ptr<detail::Liveness> live_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit from a raw pointer is the common case
        if (target && !target->IsDestroyed()) {
            live_ = target->liveness();
            ptr_ = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return live_ && live_->target ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        live_.reset();
        ptr_ = nullptr;
    }

  private:
    std::shared_ptr<detail::Liveness> live_;
    T* ptr_ = nullptr;
};

// True when the handle's target has been destroyed or was never set.
template <class T>
bool IsNull(const Ref<T>& r) {
    return !r;
}

}  // namespace engine
