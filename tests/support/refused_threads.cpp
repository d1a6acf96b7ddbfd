/*
 * Overrides pthread_create, counting down threadStartsLeft and handing each allowed start to the
 * next pthread_create that dlsym finds.
 */
#include "support/refused_threads.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>

namespace zor::test {
std::atomic<int> threadStartsLeft{-1};
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    std::atomic<int>& left = zor::test::threadStartsLeft;
    int now = left.load();
    while (now >= 0) {
        if (now == 0) return EAGAIN;
        // On a lost race, now is reloaded and retried, so two concurrent starts never both take
        // the last slot.
        if (left.compare_exchange_weak(now, now - 1)) break;
    }
    return real(thread, attr, start, arg);
}
