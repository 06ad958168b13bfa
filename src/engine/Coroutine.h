#pragma once
/// Coroutine shim: libc++ 13 (the web toolchain) has only <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace uc::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace uc::co
#else
#include <experimental/coroutine>
namespace uc::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace uc::co
#endif
