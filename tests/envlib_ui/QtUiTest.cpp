#include "envlib/ui/QtUi.h"
#include "support/GuiHelpers.h"
#include "support/TempDirTest.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Answers the next message box the program opens, once it is up, and notes what it showed.
struct BoxAnswer
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::CursorShape cursor = Qt::BitmapCursor;
    bool mouseHeld = true;

    void answerWith(QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, [this, button] {
            testsupport::waitUntil(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000,
                "a message box");
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            cursor =
                QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            mouseHeld = QWidget::mouseGrabber() != nullptr;
            box->button(button)->click();
        });
    }
};

TEST(QtUiTest, MessageBoxesCarryTheirTitleIconAndAnswer)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));

    BoxAnswer box;
    box.answerWith(QMessageBox::Ok);
    ui.message("Caf\xE9 closed\n", std::string(platform::kApplicationTitle), platform::Icon::Error);
    EXPECT_EQ(box.title, QStringLiteral("QvSetup"));
    EXPECT_EQ(box.text, QString::fromUtf8("Café closed\n"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);

    box.answerWith(QMessageBox::Yes);
    EXPECT_TRUE(ui.askYesNo("Sure ?", "Warning", platform::Icon::Exclamation));
    EXPECT_EQ(box.title, QStringLiteral("Warning"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);

    box.answerWith(QMessageBox::No);
    EXPECT_FALSE(ui.askYesNo("Sure ?", "", platform::Icon::Question));
    EXPECT_EQ(box.title, QString()) << "an empty title stays empty";
}

TEST(QtUiTest, BusyHoldsTheMouseWithTheWaitCursorButLetsMessageBoxesBeAnswered)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    {
        const auto busy = ui.busy();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(QWidget::mouseGrabber(), &window);

        BoxAnswer box;
        box.answerWith(QMessageBox::Ok);
        ui.message("Done", "Info", platform::Icon::Exclamation);
        EXPECT_EQ(box.cursor, Qt::ArrowCursor);
        EXPECT_FALSE(box.mouseHeld);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "back after the box";
        EXPECT_EQ(QWidget::mouseGrabber(), &window);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

class OrderedDialog final : public envlib::ModalDialog
{
public:
    void initDialog() override { order.push_back(isVisible() ? "init (shown)" : "init"); }
    void showEvent(QShowEvent* event) override
    {
        order.push_back("shown");
        ModalDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] { done(7); });
    }
    std::vector<std::string> order;
};

TEST(QtUiTest, RunModalInitialisesTheDialogBeforeItsLoop)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));
    OrderedDialog dialog;
    EXPECT_EQ(ui.runModal(dialog), 7);
    EXPECT_EQ(dialog.order, (std::vector<std::string>{"init", "shown"}));

    // Esc and the close box give 2, as Cancel does.
    OrderedDialog other;
    other.reject();
    EXPECT_EQ(other.result(), 2);
}

class ChosenPathTest : public testsupport::TempDirTest
{
};

TEST_F(ChosenPathTest, ChosenFoldersBelowThePrefixDriveBecomeDriveCPaths)
{
    std::filesystem::create_directories(root() / "prefix" / "drive_c" / "Games" / "FSX");
    std::filesystem::create_directories(root() / "prefix" / "dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", root() / "prefix" / "dosdevices" / "c:");
    std::filesystem::create_directories(root() / "elsewhere");
    testsupport::ScopedEnv prefix("WINEPREFIX", (root() / "prefix").c_str());

    EXPECT_EQ(envlib::windowsPathOf(QString::fromStdString((root() / "prefix/drive_c/Games/FSX").string())),
              "C:\\Games\\FSX");
    EXPECT_EQ(envlib::windowsPathOf(QString::fromStdString((root() / "elsewhere").string())),
              win("elsewhere"));
}

} // namespace
