#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace VokCenterTool {

template <class T>
class IFuture;

// One counter for every kind of callable, so no two callbacks built from callables share one.
inline std::uint64_t NextFutureCallbackIdentity() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// A callback taking the completed future, with an identity for the no-duplicates rule of the
// registrations. Two callbacks are equal when they have the same target and the same function:
// the same free function; the same member function on the same object; or copies of one
// callback made from a lambda or other callable (each callback built from a callable gets an
// identity of its own, so two separately written lambdas never count as equal).
template <class T>
class FutureCallback {
public:
    using Function = std::function<void(IFuture<T>&)>;

    FutureCallback() = default;

    FutureCallback(void (*function)(IFuture<T>&)) : function_(function) {  // NOLINT: implicit by design
        target_ = nullptr;
        StoreKey(function);
    }

    template <class Object>
    FutureCallback(Object* target, void (Object::*method)(IFuture<T>&))
        : function_([target, method](IFuture<T>& future) { (target->*method)(future); }) {
        target_ = target;
        StoreKey(method);
    }

    template <class Callable>
    requires(!std::is_same_v<std::decay_t<Callable>, FutureCallback> && !std::is_pointer_v<std::decay_t<Callable>> &&
             std::is_invocable_v<Callable&, IFuture<T>&>)
        FutureCallback(Callable&& callable)  // NOLINT: implicit by design
        : function_(std::forward<Callable>(callable)) {
        target_ = nullptr;
        const std::uint64_t id = NextFutureCallbackIdentity();
        keySize_ = sizeof(id) + 1;
        key_[0] = 1;  // keeps lambda identities apart from function addresses
        std::memcpy(key_ + 1, &id, sizeof(id));
    }

    explicit operator bool() const { return static_cast<bool>(function_); }
    void operator()(IFuture<T>& future) const { function_(future); }

    bool operator==(const FutureCallback& other) const {
        return target_ == other.target_ && keySize_ == other.keySize_ && std::memcmp(key_, other.key_, keySize_) == 0;
    }

private:
    template <class Pointer>
    void StoreKey(Pointer pointer) {
        static_assert(sizeof(Pointer) + 1 <= sizeof(key_));
        key_[0] = 2;
        std::memcpy(key_ + 1, &pointer, sizeof(Pointer));
        keySize_ = sizeof(Pointer) + 1;
    }

    Function function_;
    const void* target_ = nullptr;
    unsigned char key_[1 + 2 * sizeof(void*)] = {};
    std::size_t keySize_ = 0;
};

}  // namespace VokCenterTool
