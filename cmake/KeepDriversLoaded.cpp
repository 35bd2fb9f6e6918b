// Linked into sanitizer builds only.
//
// The graphics driver is unloaded with the last window. What its globals point to would then be reported as leaked,
// from a module that no suppression can name any more. While it stays loaded that memory is reachable, so nothing has
// to be suppressed and every leak of our own is still found.
extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}
