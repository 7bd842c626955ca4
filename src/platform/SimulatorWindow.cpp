/*
 * Tells whether an X11 window with exactly the given title exists: it opens the display that
 * DISPLAY names, checks the window manager's client list first, and only then walks the window
 * tree below the root. A window matches on its UTF-8 _NET_WM_NAME or its legacy WM_NAME. X errors
 * are ignored from before the first atom lookup until after the final XSync. Builds without X11
 * always answer false.
 */
#include "platform/SimulatorWindow.h"

#ifdef QV_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>
#endif

namespace platform {

#ifdef QV_HAVE_X11
namespace {

// Reads at most 4096 32-bit units, so 16384 bytes; a longer title is cut and compares unequal. A
// missing property, another type or a format other than 8 yields the empty string.
std::string stringProperty(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (actualType == type && format == 8)
            value.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return value;
}

// The comparison is byte for byte, with no case folding or trimming.
bool hasTitle(Display* display, Window window, const std::string& title, Atom netWmName, Atom utf8)
{
    if (stringProperty(display, window, netWmName, utf8) == title)
        return true;
    return stringProperty(display, window, XA_WM_NAME, XA_STRING) == title;
}

// Only the children of `window` are tested, never `window` itself; with depth 3 from the root that
// covers children, grandchildren and great-grandchildren.
bool searchTree(Display* display, Window window, const std::string& title, Atom netWmName, Atom utf8,
                int depth)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that vanished between listing and querying fails here and counts as not found.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        found = hasTitle(display, children[i], title, netWmName, utf8) ||
                (depth > 1 && searchTree(display, children[i], title, netWmName, utf8, depth - 1));
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// The windows an EWMH window manager lists as its clients: the programs' own top-level windows.
bool searchClientList(Display* display, const std::string& title, Atom netWmName, Atom utf8)
{
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    if (clientList == None)
        return false;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Up to 65536 window ids are read; any beyond that are not checked.
    if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 65536, False, XA_WINDOW,
                           &actualType, &format, &count, &after, &data) != Success ||
        data == nullptr)
        return false;
    bool found = false;
    if (actualType == XA_WINDOW && format == 32) {
        // Format 32 properties come back as an array of longs.
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = hasTitle(display, static_cast<Window>(windows[i]), title, netWmName, utf8);
    }
    XFree(data);
    return found;
}

// Returning instead of Xlib's default handler keeps a BadWindow from a closing window from ending
// the process.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool topLevelWindowExists(const std::string& title)
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    // Windows may vanish while they are looked at; such errors are not interesting here.
    auto* const oldHandler = XSetErrorHandler(ignoreErrors);
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // Without a window manager's list, look below the root: a client window may sit inside a
    // frame and a wrapper of the window manager.
    const bool found = searchClientList(display, title, netWmName, utf8) ||
                       searchTree(display, DefaultRootWindow(display), title, netWmName, utf8, 3);
    // Flushes and waits for replies so that errors from requests already sent reach the ignoring
    // handler before the old one returns.
    XSync(display, False);
    XSetErrorHandler(oldHandler);
    XCloseDisplay(display);
    return found;
}

#else

bool topLevelWindowExists(const std::string& /*title*/)
{
    return false;
}

#endif

} // namespace platform
