#pragma once

namespace tivela {

// Whether this build can start threads: a page built without them (the
// browser's shared memory is not asked for) does the work of workers in turn.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool THREADS = false;
#else
inline constexpr bool THREADS = true;
#endif

}  // namespace tivela
