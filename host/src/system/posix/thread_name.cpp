/*
 * Names the calling thread through the POSIX threads call for the current thread.
 */
#include "system/thread_name.hpp"

#include <pthread.h>

namespace tallyra::system {

void name_this_thread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}

} // namespace tallyra::system
