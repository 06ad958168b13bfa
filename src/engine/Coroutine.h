#pragma once
/// Coroutine shim: libc++ 13 (the web toolchain) only has <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(_LIBCPP_VERSION)
#include <coroutine>
namespace uc::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace uc::co
#elif __has_include(<coroutine>) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000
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
