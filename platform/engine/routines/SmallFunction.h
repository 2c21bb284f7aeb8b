/*
 * Stores one callable in an inline buffer and reaches it through two function pointers, one to
 * call it and one to move or destroy it. Both are set together by the constructor and cleared
 * together, so a null invoke_ means empty. Moving transfers the callable and leaves the source
 * empty; copying is disabled.
 */
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

// A callable kept inline (no heap), for waits that are set up every frame or every shot.
template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;

    // The condition keeps this template from capturing moves of SmallFunction itself and wrapping
    // one in another.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction>>>
    SmallFunction(F&& f) {  // NOLINT: implicit on purpose, like std::function
        using Stored = std::decay_t<F>;
        // A callable that does not fit fails to compile; there is no fallback to the heap.
        static_assert(sizeof(Stored) <= Capacity, "callable too large for SmallFunction");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        new (storage_) Stored(std::forward<F>(f));
        // These lambdas capture nothing, so they convert to plain pointers, and they alone still
        // know the type Stored.
        invoke_ = [](void* p, Args... a) -> R { return (*static_cast<Stored*>(p))(std::forward<Args>(a)...); };
        manage_ = [](void* dst, void* src, bool destroyOnly) {
            if (destroyOnly) {
                static_cast<Stored*>(dst)->~Stored();
            } else {
                new (dst) Stored(std::move(*static_cast<Stored*>(src)));
                static_cast<Stored*>(src)->~Stored();
            }
        };
    }

    SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
    SmallFunction& operator=(SmallFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    // Calling an empty object goes through a null pointer, so test it with operator bool first.
    R operator()(Args... a) const { return invoke_(const_cast<unsigned char*>(storage_), std::forward<Args>(a)...); }

    void Reset() {
        if (manage_) manage_(storage_, nullptr, true);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    void MoveFrom(SmallFunction& o) {
        if (!o.invoke_) return;
        o.manage_(storage_, o.storage_, false);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        // The source's callable was already destroyed by the move; leaving its pointers set would
        // destroy it twice.
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity]{};
    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(void*, void*, bool) = nullptr;
};

}  // namespace Engine
