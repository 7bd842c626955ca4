/*
 * Tests QtUi, which shows the programs' message boxes, yes/no questions, busy state and modal
 * dialogs, and converts chosen folders to Windows paths. The calls under test block in a modal
 * loop, so BoxAnswer and BoxShape must be armed before each call. They queue a zero-delay timer
 * that runs inside that loop, waits for the box, records what it shows and clicks a button to end
 * the loop. Once the call returns, the test reads the recorded fields.
 */
#include "envlib/ui/QtUi.h"
#include "platform/WinePrefix.h"
#include "support/GuiHelpers.h"
#include "support/TempDirTest.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
    // The defaults are values that the checks reject, so a box that never appears makes the checks
    // fail.
    Qt::CursorShape cursor = Qt::BitmapCursor;
    bool mouseHeld = true;

    void answerWith(QMessageBox::StandardButton button)
    {
        // A zero-delay timer fires only once an event loop runs, which here is the message box's
        // own modal loop.
        QTimer::singleShot(0, [this, button] {
            testsupport::waitUntil(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000,
                "a message box");
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no box up, the fields keep their defaults and the expectations fail, rather
            // than the test crashing on a null pointer.
            if (box == nullptr)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // A null override cursor means none is set, which is recorded as the arrow.
            cursor =
                QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            mouseHeld = QWidget::mouseGrabber() != nullptr;
            // The click closes the box and decides what askYesNo returns.
            box->button(button)->click();
        });
    }
};

TEST(QtUiTest, MessageBoxesCarryTheirTitleIconAndAnswer)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));

    BoxAnswer box;
    box.answerWith(QMessageBox::Ok);
    // The title passed is the application title, yet the box shows the name QtUi was built with.
    // Byte 0xE9 must arrive as "é", so the text is not read as UTF-8. Icon::Error becomes
    // Critical.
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
    // An empty title is not replaced by the QtUi name.
    EXPECT_EQ(box.title, QString()) << "an empty title stays empty";
}

// What a message box looked like once it was up.
struct BoxShape
{
    QRect frame;
    QRect screen;
    // The defaults fail the long-warning checks, which expect no wrapping and a scroll bar, if no
    // box was seen.
    bool wrapped = true;
    bool scrolls = false;

    void takeAndClose()
    {
        QTimer::singleShot(0, [this] {
            testsupport::waitUntil(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000,
                "a message box");
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            frame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            // A missing label counts as wrapped, so the no-wrap check fails.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            wrapped = label == nullptr || label->wordWrap();
            // The box scrolls only if it holds a scroll area and that area's vertical bar is
            // visible.
            const auto* pane = box->findChild<QScrollArea*>();
            scrolls = pane != nullptr && pane->verticalScrollBar()->isVisible();
            box->button(QMessageBox::Ok)->click();
        });
    }
};

TEST(QtUiTest, ALongWarningScrollsInsideTheScreenAndLinesKeepTheirBreaks)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));
    std::string warnings;
    // Ninety long lines make the text taller than the box may grow, so it has to scroll inside the
    // screen's available area.
    for (int i = 0; i < 90; ++i)
        warnings += "-Missing referenced texture in TERRAIN.CFG \"C:\\Sim\\Texture\\qv_lost" +
                    std::to_string(i) + ".bmp\".\n";
    BoxShape box;
    box.takeAndClose();
    ui.message(warnings, "The Following Inconsistencies Were Found In Your FSX Environment:",
               platform::Icon::Exclamation);
    EXPECT_TRUE(box.screen.contains(box.frame)) << "box " << box.frame.height() << " px high";
    EXPECT_TRUE(box.scrolls);
    EXPECT_FALSE(box.wrapped);

    // A line longer than Qt's own wrapping width stays one line.
    box.takeAndClose();
    ui.message(
        "Quenvale features can be assigned to custom textures, using what is called a 'texture set'.\n",
        "Adding A Custom Texture Assignment", platform::Icon::Exclamation);
    EXPECT_FALSE(box.wrapped);
    EXPECT_FALSE(box.scrolls);
}

TEST(QtUiTest, AMessageBoxSitsCentredOnTheWindowThatOpenedIt)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));
    QWidget window;
    // The box's centre must lie within 4 px (Manhattan distance) of this 500 x 400 window's frame
    // centre.
    window.setGeometry(40, 60, 500, 400);
    window.show();
    // Making the window active lets QtUi pick it as the window the box belongs to.
    QApplication::setActiveWindow(&window);
    BoxShape box;
    box.takeAndClose();
    ui.message("Done.", std::string(platform::kApplicationTitle), platform::Icon::Information);
    EXPECT_LE((box.frame.center() - window.frameGeometry().center()).manhattanLength(), 4)
        << box.frame.center().x() << "," << box.frame.center().y();
}

TEST(QtUiTest, BusyHoldsTheMouseWithTheWaitCursorButLetsMessageBoxesBeAnswered)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    {
        // The object busy() returns sets the wait cursor and grabs the mouse for the active window
        // while it lives; leaving the scope undoes both.
        const auto busy = ui.busy();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(QWidget::mouseGrabber(), &window);

        BoxAnswer box;
        box.answerWith(QMessageBox::Ok);
        ui.message("Done", "Info", platform::Icon::Exclamation);
        // While a box is up, the arrow cursor shows and no widget holds the mouse; both return
        // once it closes.
        EXPECT_EQ(box.cursor, Qt::ArrowCursor);
        EXPECT_FALSE(box.mouseHeld);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "back after the box";
        EXPECT_EQ(QWidget::mouseGrabber(), &window);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Records whether initDialog runs before or after the dialog is visible, and ends the modal loop
// with 7 as soon as the dialog is shown.
class OrderedDialog final : public envlib::ModalDialog
{
public:
    void initDialog() override { order.push_back(isVisible() ? "init (shown)" : "init"); }
    void showEvent(QShowEvent* event) override
    {
        order.push_back("shown");
        ModalDialog::showEvent(event);
        // Queued with the dialog as context, done(7) runs after showing completes and makes
        // runModal return 7.
        QTimer::singleShot(0, this, [this] { done(7); });
    }
    std::vector<std::string> order;
};

TEST(QtUiTest, RunModalInitialisesTheDialogBeforeItsLoop)
{
    envlib::QtUi ui(QStringLiteral("QvSetup"));
    OrderedDialog dialog;
    EXPECT_EQ(ui.runModal(dialog), 7);
    // "init" without "(shown)" proves that initDialog ran before the dialog appeared.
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
    if (!platform::drivesGoThroughAPrefix())
        GTEST_SKIP() << "Windows has no Wine prefixes";
    std::filesystem::create_directories(root() / "prefix" / "drive_c" / "Games" / "FSX");
    std::filesystem::create_directories(root() / "prefix" / "dosdevices");
    // The dosdevices "c:" link to drive_c is how windowsPathOf finds that a host folder lies on
    // drive C.
    std::filesystem::create_directory_symlink("../drive_c", root() / "prefix" / "dosdevices" / "c:");
    std::filesystem::create_directories(root() / "elsewhere");
    // WINEPREFIX points at the test prefix only for this scope.
    testsupport::ScopedEnv prefix("WINEPREFIX", (root() / "prefix").c_str());

    EXPECT_EQ(envlib::windowsPathOf(QString::fromStdString((root() / "prefix/drive_c/Games/FSX").string())),
              "C:\\Games\\FSX");
    // A folder outside the prefix drive gets the same path win() gives for it.
    EXPECT_EQ(envlib::windowsPathOf(QString::fromStdString((root() / "elsewhere").string())),
              win("elsewhere"));
}

} // namespace
