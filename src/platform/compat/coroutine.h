#pragma once
// The coroutine support types under one name, nf::compat, whichever C++ library the game is
// built with: the standard <coroutine> where the library has it (the desktop builds), the
// pre-standard <experimental/coroutine> of the web build's older C++ library otherwise. The
// compiler (clang 14 on the web) finds its coroutine traits in either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace nf::compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace nf::compat
#else
#include <experimental/coroutine>
namespace nf::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace nf::compat
#endif
