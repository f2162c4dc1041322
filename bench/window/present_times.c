// present_times: times a windowed run's frames as the player sees them. Preloaded into the game,
// it notes the moment of every SDL_RenderPresent and, at exit, prints to stderr the first
// present's time since the program was loaded and every gap between presents longer than
// PRESENT_GAP_MS (default 25 ms), with the frame it ended. Beside each wall-clock figure it gives
// the processor time the presenting (main) thread spent, which a busy machine barely changes,
// and it names the frame that took the most of it.
//   cc -O2 -shared -fPIC -o present_times.so bench/window/present_times.c -ldl
//   LD_PRELOAD=./present_times.so ninefold ...
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 20 };
static double start_, startCpu_, times_[kMaxFrames], cpu_[kMaxFrames];
static long count_;

static double clock_seconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}
static double now(void) { return clock_seconds(CLOCK_MONOTONIC); }
static double cpu(void) { return clock_seconds(CLOCK_THREAD_CPUTIME_ID); }

__attribute__((constructor)) static void begin(void) {
    start_ = now();
    startCpu_ = cpu();
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (count_ < kMaxFrames) {
        cpu_[count_] = cpu();
        times_[count_++] = now();
    }
}

__attribute__((destructor)) static void report(void) {
    const char* env = getenv("PRESENT_GAP_MS");
    const double gap = (env ? atof(env) : 25.0) / 1000.0;
    if (count_ == 0) {
        fprintf(stderr, "present_times: nothing presented\n");
        return;
    }
    fprintf(stderr, "present_times: first frame %.1f ms after load (main thread %.1f ms), %ld frames\n",
            (times_[0] - start_) * 1000.0, (cpu_[0] - startCpu_) * 1000.0, count_);
    long busiest = 0;
    for (long i = 1; i < count_; ++i) {
        if (times_[i] - times_[i - 1] > gap)
            fprintf(stderr,
                    "present_times: frame %ld at %.1f ms came %.1f ms after the last (main thread %.1f ms)\n",
                    i + 1, (times_[i] - start_) * 1000.0, (times_[i] - times_[i - 1]) * 1000.0,
                    (cpu_[i] - cpu_[i - 1]) * 1000.0);
        if (busiest == 0 || cpu_[i] - cpu_[i - 1] > cpu_[busiest] - cpu_[busiest - 1])
            busiest = i;
    }
    if (busiest > 0)
        fprintf(stderr, "present_times: busiest frame %ld: main thread %.1f ms, %.1f ms after the last\n",
                busiest + 1, (cpu_[busiest] - cpu_[busiest - 1]) * 1000.0,
                (times_[busiest] - times_[busiest - 1]) * 1000.0);
}
