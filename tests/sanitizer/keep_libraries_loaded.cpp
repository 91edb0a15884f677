// Preloaded into the program in a window when it runs under LeakSanitizer (the window test of
// make sanitize): dlclose does nothing, so that the system libraries SDL loads and unloads
// again (the Mesa driver of the X display) keep their data mapped. Their memory, still
// pointed to from that data, would otherwise be reported as leaked once it is unmapped, with
// no module left to name in a suppression.
extern "C" int dlclose(void*) { return 0; }
