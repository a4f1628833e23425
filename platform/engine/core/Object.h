#pragma once
// Object: the base of everything that lives in the scene tree (game objects and components),
// and Ref<T>, the handle through which every non-owner refers to one.
//
// An object is owned by exactly one place (the world owns game objects; a game object owns
// its components). Everything else holds a Ref<T>, which reads as null once the object has
// been freed (destroy is deferred to the end of the frame), as the game expects of a destroyed
// object compared with null.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Assert.h"

namespace engine {

namespace detail {
/// Shared liveness flag: the object clears `alive` when it is freed; handles keep the block.
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique, increasing id of this object in the process (never reused).
    uint64_t instanceId() const { return id_; }
    /// True once Destroy was requested (the object is still usable until the end of the frame).
    bool isDestroying() const { return destroying_; }

    /// The object's name (a component answers its game object's name).
    virtual const std::string& name() const = 0;

    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    friend class World;
    bool destroying_ = false;

private:
    uint64_t id_;
    std::shared_ptr<detail::Life> life_;
};

/// Weak handle to an Object subclass. Null when empty or when the object has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT: a handle is assignable from null
    Ref(T* p) { Reset(p); }  // NOLINT: taking a handle of a live object is implicit
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {  // NOLINT
        Reset(static_cast<T*>(o.get()));
    }

    /// The object, or nullptr once it has been freed.
    T* get() const { return (ptr_ && alive()) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        ENGINE_ASSERT(p, "use of a null or destroyed object handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Same object (both freed or both empty compare equal too).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    /// Id of the object the handle was taken of (stays valid after the object is gone).
    uint64_t id() const { return id_; }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            life_ = p->life();
            id_ = p->instanceId();
        } else {
            life_.reset();
            id_ = 0;
        }
    }

private:
    bool alive() const {
        auto l = life_.lock();
        return l && l->alive;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<detail::Life> life_;
    uint64_t id_ = 0;
};

/// Casts a handle to a subclass; null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>{}(r.id());
    }
};
