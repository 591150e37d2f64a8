#pragma once
// Non-owning handles that read as empty once their target is destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears it when destroyed.
struct Liveness {
    Object* target = nullptr;
};

// Memory for the engine's objects, routines and their bookkeeping: pools by size, each handing out
// fresh memory in the order asked for and reusing what was given back, so that what is made
// together lies together and the frame's passes read memory in sequence. Single-threaded, as the
// frame loop is. Under AddressSanitizer it is the plain allocator, so that misuse is still found.
void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: rebinding is implicit
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};
}  // namespace detail

// Base of every engine object (scene objects and components): a unique id, never reused.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Scene objects and components come from the engine's pools (see PoolAllocate).
    static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::PoolFree(p, size); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::align_val_t a) noexcept { ::operator delete(p, a); }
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

}  // namespace engine
