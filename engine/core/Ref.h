#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {

// A reference to an object or a component that another part of the screen may remove: it
// holds the target's life token, so it reads as null from the moment the target is freed
// instead of dangling. Removal is deferred to the end of a frame; until then the target is
// still there (and `alive()` on an object tells whether removal was asked for).
// T may be incomplete where a Ref is only held, so headers can forward-declare what they point at.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }  // NOLINT(google-explicit-constructor): reads like T*

    void reset(T* target = nullptr) {
        static_assert(std::is_base_of_v<Behaviour, T> || std::is_same_v<T, GameObject>);
        ptr_ = target;
        life_ = target ? target->lifeToken() : std::weak_ptr<const void>();
    }
    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace eng
