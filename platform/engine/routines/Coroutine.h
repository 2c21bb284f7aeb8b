#pragma once
// The coroutine library types under one name: libc++ before 14 ships them only as
// std::experimental (clang finds the traits in either namespace).
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace Engine::Coro
#endif
