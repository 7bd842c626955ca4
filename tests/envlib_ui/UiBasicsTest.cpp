/*
 * Tests small UI helpers: Windows-1252 text conversion, numeric control tags and the lookup by
 * tag, the GUI test actions, status picture buttons, progress clamping, Windows file filters and
 * CPictureCtrl. The CPictureCtrl fixture writes solid-colour JPEGs into a temporary folder and
 * loads them through the Windows-style paths win() returns, into a frameless 300 x 300 control,
 * then checks where and at what size the picture is drawn.
 */
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/ControlTag.h"
#include "envlib/ui/ProgressBar.h"
#include "envlib/ui/QtUi.h"
#include "envlib/ui/StatusPictures.h"
#include "envlib/ui/Text1252.h"
#include "support/GuiHelpers.h"
#include "support/TempDirTest.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using envlib::CPictureCtrl;
using envlib::StatusPicture;

TEST(Text1252Test, ConvertsBothWaysIncludingTheHighControlRange)
{
    // "Zürich – €5 ‘x’" in Windows-1252.
    const std::string bytes = "Z\xFCrich \x96 \x80"
                              "5 \x91x\x92";
    const QString text = envlib::toQString(bytes);
    EXPECT_EQ(text, QString::fromUtf8("Zürich – €5 ‘x’"));
    EXPECT_EQ(envlib::toCp1252(text), bytes);
}

TEST(Text1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The CJK character and the emoji, which is a surrogate pair in QString, each become a single
    // '?', giving "a?b?c".
    EXPECT_EQ(envlib::toCp1252(QString::fromUtf8("a\u4E2Db\U0001F600c")), "a?b?c");
    // The code page's holes come back as the same bytes.
    EXPECT_EQ(envlib::toCp1252(envlib::toQString("\x81\x8D\x8F\x90\x9D")), "\x81\x8D\x8F\x90\x9D");
}

TEST(ControlTagTest, CtlFindsOnlyTheControlsOfTheSameWindow)
{
    QWidget main;
    auto* edit = new QLineEdit(&main);
    // tagControl stores the number in the object name as "id1082", and controlId reads it back.
    envlib::tagControl(edit, 1082);
    EXPECT_EQ(edit->objectName(), QStringLiteral("id1082"));
    EXPECT_EQ(envlib::controlId(edit), 1082);

    // A child dialog is a window of its own: its controls do not count for the main window.
    auto* child = new QDialog(&main);
    auto* other = new QLineEdit(child);
    envlib::tagControl(other, 1082);
    // The lookup stays within the window of the widget it starts from, so from the dialog's field
    // it finds that field.
    EXPECT_EQ(testsupport::ctl<QLineEdit>(&main, 1082), edit);
    EXPECT_EQ(testsupport::ctl<QLineEdit>(other, 1082), other);
    // A control of the wrong type under the tag throws.
    EXPECT_THROW(testsupport::ctl<QPushButton>(&main, 1082), std::runtime_error);

    auto* twin = new QLineEdit(&main);
    envlib::tagControl(twin, 1082);
    // Two controls with the same tag in one window are ambiguous and throw.
    EXPECT_THROW(testsupport::ctl<QLineEdit>(&main, 1082), std::runtime_error);
}

TEST(GuiHelpersTest, UserActionsReachTheControlsTheyName)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tree = new QTreeWidget;
    auto* root = new QTreeWidgetItem(tree, QStringList(QStringLiteral("Road Surfaces")));
    new QTreeWidgetItem(root, QStringList(QStringLiteral("Highways")));
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    auto* box = new QCheckBox(QStringLiteral("Check"));
    int clicks = 0;
    QObject::connect(box, &QCheckBox::clicked, [&] { ++clicks; });
    for (QWidget* w : {static_cast<QWidget*>(tree), static_cast<QWidget*>(list), static_cast<QWidget*>(box)})
        layout->addWidget(w);
    window.show();

    // The path names the top item first, then each child down to the item to pick.
    ASSERT_TRUE(
        testsupport::pickTreeItem(tree, {QStringLiteral("Road Surfaces"), QStringLiteral("Highways")}));
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Highways"));
    ASSERT_TRUE(testsupport::pickListItem(list, QStringLiteral("Two")));
    EXPECT_EQ(list->currentRow(), 1);
    ASSERT_TRUE(testsupport::setChecked(box, true));
    // Setting a state the box already has still succeeds but sends no click.
    ASSERT_TRUE(testsupport::setChecked(box, true));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(clicks, 1) << "a box already in the state is not clicked";
}

TEST(StatusPicturesTest, PictureButtonsSayWhatTheyShow)
{
    // The button starts with text so that the check below can show showPicture clears it.
    QPushButton button(QStringLiteral("Button1"));
    const std::pair<StatusPicture, const char*> cases[] = {
        {StatusPicture::Pending, "Pending"},   {StatusPicture::Passed, "Passed"},
        {StatusPicture::Failed, "Failed"},     {StatusPicture::Active, "Active"},
        {StatusPicture::Inactive, "Inactive"}, {StatusPicture::Enabled, "Enabled"},
        {StatusPicture::Disabled, "Disabled"},
    };
    for (const auto& [picture, name] : cases) {
        envlib::showPicture(&button, picture);
        EXPECT_EQ(button.accessibleName().toStdString(), name);
        // shownPicture returns the StatusPicture value as an int.
        EXPECT_EQ(envlib::shownPicture(&button), static_cast<int>(picture));
        EXPECT_TRUE(button.text().isEmpty());
        EXPECT_FALSE(envlib::statusPixmap(picture).isNull()) << name;
    }
    // Different states must look different, not only be named differently.
    EXPECT_NE(envlib::statusPixmap(StatusPicture::Passed).toImage(),
              envlib::statusPixmap(StatusPicture::Failed).toImage());
    EXPECT_NE(envlib::statusPixmap(StatusPicture::Active).toImage(),
              envlib::statusPixmap(StatusPicture::Enabled).toImage());
}

TEST(ProgressBarTest, PositionsOutsideTheRangeAreClampedAsOnWindows)
{
    QProgressBar bar;
    const envlib::Progress progress = envlib::progressOf(&bar);
    progress.range(1, 3);
    // Restore ends with position 0 below its range of 1..n: the bar must not stay full.
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {0, 1}, {9, 3}, {-5, 1}};
    for (const auto& [position, shown] : cases) {
        progress.position(position);
        EXPECT_EQ(bar.value(), shown) << position;
    }
}

TEST(QtUiTest, WindowsFiltersBecomeQtFilters)
{
    // Each "description|pattern" pair becomes one filter, and "||" ends the list. A description
    // that already carries its pattern in parentheses stays as it is, while "Bitmaps" gains
    // "(*.bmp *.dds)", with ';' becoming a space. Filters are joined with ";;".
    EXPECT_EQ(envlib::qtFileFilter("Pictures (*.jpg)|*.jpg||"), QStringLiteral("Pictures (*.jpg)"));
    EXPECT_EQ(envlib::qtFileFilter("Bitmaps|*.bmp;*.dds|All Files (*.*)|*.*||"),
              QStringLiteral("Bitmaps (*.bmp *.dds);;All Files (*.*)"));
}

class CPictureCtrlTest : public testsupport::TempDirTest
{
protected:
    // Encodes a solid image as JPEG in memory, then writes those bytes to rel under the temporary
    // folder.
    void writePicture(const std::string& rel, int w, int h, QColor colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPG"));
        writeFile(rel, bytes.toStdString());
    }

    // A 300 x 300 picture area without a frame, so its client area is the widget.
    void SetUp() override
    {
        TempDirTest::SetUp();
        control.setFrameStyle(QFrame::NoFrame);
        control.resize(300, 300);
        control.show();
    }

    CPictureCtrl control;
};

TEST_F(CPictureCtrlTest, SmallPictureIsDrawnOneToOneAtTheTopLeft)
{
    writePicture("small.jpg", 200, 100, Qt::red);
    ASSERT_TRUE(control.LoadPictureFile(win("small.jpg")));
    // A 200 x 100 picture fits in 300 x 300, so it is drawn unscaled at the origin.
    EXPECT_EQ(control.pictureRect(), QRect(0, 0, 200, 100));

    const QImage shot = control.grab().toImage();
    // JPEG is lossy, so colour is checked against thresholds. Pixel (199, 99) is the picture's
    // bottom-right pixel.
    EXPECT_GT(qRed(shot.pixel(199, 99)), 200);
    EXPECT_LT(qGreen(shot.pixel(199, 99)), 60);
    EXPECT_EQ(shot.pixelColor(250, 250), control.palette().color(control.backgroundRole()))
        << "outside the picture the background shows";
    // Column 201 lies just right of the picture's last column, 199.
    EXPECT_EQ(shot.pixelColor(201, 50), control.palette().color(control.backgroundRole()));
}

TEST_F(CPictureCtrlTest, WidePictureIsSqueezedToTheWidthOnly)
{
    writePicture("wide.jpg", 600, 100, Qt::blue);
    ASSERT_TRUE(control.LoadPictureFile(win("wide.jpg")));
    // Only the width is cut to 300; the height stays 100 rather than shrinking to 50 as a kept
    // aspect ratio would give.
    EXPECT_EQ(control.pictureRect(), QRect(0, 0, 300, 100));
}

TEST_F(CPictureCtrlTest, MissingFileKeepsThePictureAndUndecodableBytesEmptyIt)
{
    writePicture("small.jpg", 200, 100, Qt::red);
    ASSERT_TRUE(control.LoadPictureFile(win("small.jpg")));

    // A file that cannot be opened returns false and leaves the previous picture in place.
    EXPECT_FALSE(control.LoadPictureFile(win("IMAGES\\NONE.JPG")));
    EXPECT_TRUE(control.hasPicture());
    EXPECT_EQ(control.pictureSize(), QSize(200, 100));

    writeFile("notes.jpg", "this is not a picture\r\n");
    // A file that opens but does not decode returns true and clears the picture.
    EXPECT_TRUE(control.LoadPictureFile(win("notes.jpg")));
    EXPECT_FALSE(control.hasPicture());
    EXPECT_TRUE(control.pictureRect().isEmpty());
}

TEST_F(CPictureCtrlTest, EmbeddedPicturesAreNeverFound)
{
    writePicture("small.jpg", 200, 100, Qt::red);
    ASSERT_TRUE(control.LoadPictureFile(win("small.jpg")));
    // Loading by resource number fails and keeps the current picture.
    EXPECT_FALSE(control.LoadPictureResource(1089));
    EXPECT_TRUE(control.hasPicture());
}

} // namespace
