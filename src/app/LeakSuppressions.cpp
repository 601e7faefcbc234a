// Under the leak checker (the asan preset) the game in a window would end
// with exit code 1 on any run: libraries it does not own keep a little at
// exit that nobody frees (SDL's D-Bus connection, fontconfig's font set).
// They are suppressed by name, as tests/lsan.supp does for the tests; every
// other leak still fails the run.
//
// Mesa's software driver keeps a little per window too, but SDL unloads it
// when the window goes, and an unloaded library's allocations can be named
// by nothing. So in this build no library is unloaded: what a driver keeps
// stays reachable from its own data until the process ends.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

extern "C" int dlclose(void*);
extern "C" int dlclose(void*) { return 0; }
#endif
