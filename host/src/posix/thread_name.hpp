#pragma once
// Names the calling thread as tools (top, gdb, /proc) show it; at most 15
// characters are kept.

#include <pthread.h>

namespace tallyra::posix {

inline void name_this_thread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}

} // namespace tallyra::posix
