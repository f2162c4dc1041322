// Counts the frames a windowed game sends to the display: every call of SDL_RenderPresent, of
// SDL_UpdateWindowSurface and of glXCopySubBufferMESA (part of an OpenGL back buffer sent, found
// through SDL_GL_GetProcAddress), each printed to stderr as calls a second once five seconds have
// passed since the last print. Loaded into the game with LD_PRELOAD by bench/window/idle_cpu.sh;
// it changes nothing the game does.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

enum { kRenderPresent, kUpdateWindowSurface, kCopySubBuffer, kKinds };
static const char* const kNames[kKinds] = {"SDL_RenderPresent", "SDL_UpdateWindowSurface",
                                           "glXCopySubBufferMESA"};
static long calls[kKinds];
static double since[kKinds];

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

static void count(int kind) {
    const double t = now();
    if (since[kind] == 0)
        since[kind] = t;
    ++calls[kind];
    if (t - since[kind] >= 5) {
        fprintf(stderr, "presents: %s %.1f/s\n", kNames[kind], calls[kind] / (t - since[kind]));
        calls[kind] = 0;
        since[kind] = t;
    }
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    count(kRenderPresent);
    real(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    count(kUpdateWindowSurface);
    return real(window);
}

typedef void (*CopySubBuffer)(void*, unsigned long, int, int, int, int);
static CopySubBuffer realCopySubBuffer;

static void copySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h) {
    count(kCopySubBuffer);
    realCopySubBuffer(display, drawable, x, y, w, h);
}

void* SDL_GL_GetProcAddress(const char* name) {
    static void* (*real)(const char*);
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void* found = real(name);
    if (found && strcmp(name, "glXCopySubBufferMESA") == 0) {
        *(void**)&realCopySubBuffer = found;
        return (void*)copySubBuffer;
    }
    return found;
}
