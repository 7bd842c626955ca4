// main() of the widget tests: an offscreen QApplication around GoogleTest, and a picture of every
// open window when a test fails.

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "support/GuiHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScreenshotOnFailure final : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (!info.result()->Failed())
            return;
        int n = 0;
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            if (!w->isVisible())
                continue;
            const std::string path = testsupport::screenshotFolder() + "/failed-" + info.test_suite_name() +
                                     "-" + info.name() + "-" + std::to_string(++n) + ".png";
            w->grab().save(QString::fromStdString(path));
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Test discovery runs the binary at build time, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return RUN_ALL_TESTS();
}
