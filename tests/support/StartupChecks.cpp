/*
 * Checks the severe-error end of a start without an application path: exit code 0 and exactly one
 * message box (questions aside), with the fixed text, title and error icon.
 */
#include "support/StartupChecks.h"

#include <gtest/gtest.h>

namespace testsupport {

void expectNoApplicationPathEnd(const ScriptedUi& ui)
{
    EXPECT_EQ(ui.exitCode(), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Error obtaining application path !\n\nUnexpected results will "
                                     "occur.\nApplication will terminate.\n");
    EXPECT_EQ(ui.messages()[0].title, "Severe Error");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
}

} // namespace testsupport
