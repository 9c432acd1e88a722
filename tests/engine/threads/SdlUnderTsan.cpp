// SDL shares one pixel format among the surfaces of that format and counts its users under a
// spin lock of its own (SDL_pixels.c, formats_lock). SDL is not built for ThreadSanitizer, so the
// sanitizer sees neither the lock nor the count, and takes the last surface's free on the main
// thread, after the raster writer has read that format and freed its own surface, for a race.
// What SDL does inside itself is left out; the calls into it from our threads are still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libSDL2-2.0.so.0\n";
}
