// Linked into sanitizer builds only.
//
// The graphics driver is unloaded with the last window. What its globals point to would then be reported as leaked,
// from a module that no suppression can name any more. While it stays loaded that memory is reachable, so nothing has
// to be suppressed and every leak of our own is still found.
extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}

// GCC 12's runtime guesses the extent of a loaded driver's thread-local block from its address. Now and then it guesses
// wrong, and the leak check crashes on the range. The C library's own records keep those blocks reachable anyway.
extern "C" const char* __lsan_default_options()
{
    return "intercept_tls_get_addr=0";
}
