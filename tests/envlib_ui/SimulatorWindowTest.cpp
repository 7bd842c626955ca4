/*
 * Tests that topLevelWindowExists finds a top-level window only by its exact title. It creates
 * real X windows on the current display, one whose title merely starts with the searched text and
 * one with exactly that title. Without X11 support or a reachable display, the test is skipped.
 */
#include "platform/SimulatorWindow.h"

#include <QByteArray>

#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's names.
#ifdef QV_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

TEST(SimulatorWindowTest, OnlyAWindowWithExactlyTheTitleCounts)
{
#ifdef QV_HAVE_X11
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "no X display";
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr)
        GTEST_SKIP() << "the X display cannot be opened";
    // XSync makes the server hold the window and its name before topLevelWindowExists queries it.
    const auto open = [&](const char* title) {
        const Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
        XStoreName(x, w, title);
        XMapWindow(x, w);
        XSync(x, False);
        return w;
    };
    const Window longer = open("Microsoft Flight Simulator X - Free Flight");
    // A title that only starts with the searched text must not count.
    EXPECT_FALSE(platform::topLevelWindowExists("Microsoft Flight Simulator X"));
    const Window exact = open("Microsoft Flight Simulator X");
    EXPECT_TRUE(platform::topLevelWindowExists("Microsoft Flight Simulator X"));
    // The windows are destroyed and the display closed so that nothing outlives the test.
    XDestroyWindow(x, exact);
    XDestroyWindow(x, longer);
    XCloseDisplay(x);
#else
    GTEST_SKIP() << "built without X11";
#endif
}

} // namespace
