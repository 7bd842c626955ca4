/*
 * Implements the desktop interface on Qt: message boxes, folder and file choosers, a wait cursor
 * with a mouse grab, a pause that notices a quit, and modal dialogs. Busy scopes nest through a
 * depth counter kept on QtUi, so only the outermost one sets the cursor and grabs the window
 * ownerWindow finds. Each box or chooser first takes a BoxGuard, which during busy work gives back
 * the mouse and an arrow, then restores both on return. Chosen paths pass through windowsPathOf,
 * and Windows filter texts through qtFileFilter.
 */
#include "envlib/ui/QtUi.h"

#include "envlib/ui/Text1252.h"
#include "platform/FileSystem.h"
#include "platform/SimulatorWindow.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace envlib {
namespace {

// None gives no icon, and so does any value outside the listed cases.
QMessageBox::Icon boxIcon(platform::Icon icon)
{
    switch (icon) {
    case platform::Icon::Error:
        return QMessageBox::Critical;
    case platform::Icon::Exclamation:
        return QMessageBox::Warning;
    case platform::Icon::Information:
        return QMessageBox::Information;
    case platform::Icon::Question:
        return QMessageBox::Question;
    case platform::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Picks the window that boxes and choosers attach to: the active modal widget, else the active
// window, else the last visible, unminimized window or dialog. It returns null when none
// qualifies, and the box then has no parent.
QWidget* ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Without a window manager nothing is active: the window the user sees is the one shown last.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QWidget* w = *it;
        if (w->isVisible() && !w->isMinimized() &&
            (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return w;
    }
    return nullptr;
}

// A message box that keeps the text's own line breaks (Qt re-wraps long lines into ragged ones),
// shows a text taller or wider than the screen allows in a scrolling pane, and sits centred on
// the window that opened it.
class MessageBox final : public QMessageBox
{
public:
    // Moves Qt's internal message label, found by its object name, out of the grid and into a
    // scroll area that takes the same cell and span. If that label or a grid layout is not found,
    // the box stays as Qt built it and m_pane stays null, so fitText is skipped.
    MessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* owner)
        : QMessageBox(icon, title, text, buttons, owner), m_owner(owner)
    {
        // Plain text shows characters that look like markup exactly as they were written.
        setTextFormat(Qt::PlainText);
        m_label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (m_label == nullptr || grid == nullptr)
            return;
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(grid->indexOf(m_label), &row, &column, &rows, &columns);
        grid->removeWidget(m_label);
        m_pane = new QScrollArea(this);
        m_pane->setObjectName(QStringLiteral("messageText"));
        m_pane->setFrameShape(QFrame::NoFrame);
        m_pane->setWidgetResizable(true);
        m_pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_pane->setWidget(m_label);
        // Keeps the pane from taking keyboard focus, so focus stays with the box's buttons.
        m_pane->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(m_pane, row, column, rows, columns);
    }

protected:
    // Sizing happens after the base class has shown and laid out the box. Centring comes last
    // because it uses the final frame size.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (m_pane != nullptr)
            fitText();
        centreOnOwner();
    }

private:
    // Uses the owner's screen, else the box's own. With neither it falls back to a 1024x768 area
    // at the origin.
    QRect screenArea() const
    {
        const QScreen* s = m_owner ? m_owner->screen() : screen();
        return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    // Sizes the pane to the unwrapped text, capped at 3/4 of the screen width and 3/5 of its
    // height, with room for a bar on each axis that overflows. Example on a 1600x900 area: the
    // caps are 1200x540. A 700x800 text is tall, so with a 17-pixel bar the pane asks for
    // min(717,1200)=717 by min(800,540)=540, and its vertical bar is always on.
    void fitText()
    {
        // With wrapping off, sizeHint measures each line as written, and the breaks stay where the
        // text put them.
        m_label->setWordWrap(false);
        const QSize text = m_label->sizeHint();
        const QRect area = screenArea();
        const int maxWidth = area.width() * 3 / 4;
        const int maxHeight = area.height() * 3 / 5;
        const int bar = m_pane->verticalScrollBar()->sizeHint().width();
        const bool tall = text.height() > maxHeight;
        // A vertical bar takes width, so it counts in the width test. A text that is too wide then
        // gets a horizontal bar, whose height is added to the pane.
        const bool wide = text.width() + (tall ? bar : 0) > maxWidth;
        m_pane->setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_pane->setMinimumSize(std::min(text.width() + (tall ? bar : 0), maxWidth),
                               std::min(text.height() + (wide ? bar : 0), maxHeight));
        // QMessageBox fixes its own size, so the limits are lifted first; otherwise the layout
        // could not take the pane's new minimum.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->activate();
        // The fixed size is the larger of the layout's minimum and its hint, but never more than
        // the screen area.
        setFixedSize(
            layout()->totalMinimumSize().expandedTo(layout()->totalSizeHint()).boundedTo(area.size()));
    }

    // Centres the frame on the owner's frame, or on the screen area without an owner, then pulls
    // it back inside the area. The max() stops the clamp's upper bound from falling below its
    // lower one: in a 1920-wide area starting at 0, a 2000-wide frame gets bound
    // max(0,1919-2000)=0, so it is pinned to the left edge.
    void centreOnOwner()
    {
        const QRect area = screenArea();
        const QRect around = m_owner ? m_owner->frameGeometry() : area;
        QRect frame = frameGeometry();
        frame.moveCenter(around.center());
        frame.moveLeft(
            std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
        frame.moveTop(
            std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
        move(frame.topLeft());
    }

    QWidget* m_owner;
    QLabel* m_label = nullptr;
    QScrollArea* m_pane = nullptr;
};

} // namespace

// The wait cursor, and the mouse held by the window that was active when the work began.
class QtUi::Busy final : public BusyScope
{
public:
    // Only the outermost scope sets the cursor and grabs the mouse; nested scopes just raise the
    // depth. The grabber is kept in a QPointer, so if that window is destroyed first, the release
    // is skipped.
    explicit Busy(QtUi& ui) : m_ui(ui)
    {
        if (m_ui.m_busyDepth++ == 0) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_ui.m_grabber = ownerWindow();
            if (m_ui.m_grabber)
                m_ui.m_grabber->grabMouse();
        }
    }
    ~Busy() override
    {
        // The last scope to end releases the grab and restores the single cursor that the first
        // scope set.
        if (--m_ui.m_busyDepth == 0) {
            if (m_ui.m_grabber)
                m_ui.m_grabber->releaseMouse();
            m_ui.m_grabber = nullptr;
            QGuiApplication::restoreOverrideCursor();
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QtUi& m_ui;
};

// A message box needs the mouse and an arrow even in the middle of busy work.
class QtUi::BoxGuard
{
public:
    // Records at construction whether busy work was running, so the destructor undoes only what
    // this guard did. The arrow sits on top of the wait cursor in Qt's override stack, so
    // restoring it brings the wait cursor back.
    explicit BoxGuard(QtUi& ui) : m_ui(ui), m_wasBusy(ui.m_busyDepth > 0)
    {
        if (!m_wasBusy)
            return;
        if (m_ui.m_grabber)
            m_ui.m_grabber->releaseMouse();
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~BoxGuard()
    {
        if (!m_wasBusy)
            return;
        QGuiApplication::restoreOverrideCursor();
        // Grabs again only if busy work is still running and its window still exists.
        if (m_ui.m_busyDepth > 0 && m_ui.m_grabber)
            m_ui.m_grabber->grabMouse();
    }
    BoxGuard(const BoxGuard&) = delete;
    BoxGuard& operator=(const BoxGuard&) = delete;

private:
    QtUi& m_ui;
    bool m_wasBusy;
};

QtUi::QtUi(QString applicationTitle) : m_title(std::move(applicationTitle)) {}

QtUi::~QtUi() = default;

// Returns the standard button that closed the box. The title platform::kApplicationTitle is
// replaced by the title given to QtUi; any other title is converted as text.
int QtUi::showBox(const std::string& text, const std::string& title, platform::Icon icon, bool question)
{
    BoxGuard guard(*this);
    MessageBox box(boxIcon(icon), title == platform::kApplicationTitle ? m_title : toQString(title),
                   toQString(text), question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                   ownerWindow());
    return box.exec();
}

void QtUi::message(const std::string& text, const std::string& title, platform::Icon icon)
{
    showBox(text, title, icon, false);
}

bool QtUi::askYesNo(const std::string& text, const std::string& title, platform::Icon icon)
{
    // Any result other than Yes counts as no.
    return showBox(text, title, icon, true) == QMessageBox::Yes;
}

// Waits ms milliseconds while events keep running. Returns true when the program is closing: at
// once if it already was, or when something other than the timer ended the wait. m_closing is
// never cleared, so every later pause returns true at once.
bool QtUi::pause(int ms)
{
    if (m_closing || QCoreApplication::closingDown())
        return true;
    QEventLoop loop;
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        fired = true;
        loop.quit();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    timer.start(ms);
    // A quit request tells every running loop to end, this one included; the outer loops end
    // as well, so the program closes once the long operation has unwound.
    loop.exec();
    // A loop that ended without the timer firing was ended by a quit request.
    if (!fired)
        m_closing = true;
    return m_closing;
}

// The scope keeps a reference to this QtUi and must not outlive it.
std::unique_ptr<platform::Desktop::BusyScope> QtUi::busy()
{
    return std::make_unique<Busy>(*this);
}

// An empty string means the user cancelled.
std::string QtUi::browseFolder(const std::string& title)
{
    BoxGuard guard(*this);
    const QString folder = QFileDialog::getExistingDirectory(ownerWindow(), toQString(title));
    return folder.isEmpty() ? std::string() : windowsPathOf(folder);
}

std::string QtUi::chooseOpenFile(const std::string& title, const std::string& folder,
                                 const std::string& filter)
{
    BoxGuard guard(*this);
    // The tool's Windows-style folder becomes a host path. An empty folder leaves the start to the
    // dialog's default.
    const QString start =
        folder.empty() ? QString() : QString::fromStdString(platform::toHostPath(folder).string());
    const QString file =
        QFileDialog::getOpenFileName(ownerWindow(), toQString(title), start, qtFileFilter(filter));
    return file.isEmpty() ? std::string() : windowsPathOf(file);
}

void QtUi::exitProgram(int code)
{
    // Every file the tools write is complete once its write call returned, so nothing is lost
    // by leaving without unwinding the windows.
    std::fflush(nullptr);
    // _Exit runs no atexit handlers or static destructors, so the C streams are flushed just
    // before it.
    std::_Exit(code);
}

bool QtUi::simulatorRunning()
{
    // Looks for a top-level window with exactly this title.
    return platform::topLevelWindowExists("Microsoft Flight Simulator X");
}

// initDialog runs before exec, so the controls are filled in before the dialog is shown.
int QtUi::runModal(ModalDialog& dialog)
{
    dialog.initDialog();
    return dialog.exec();
}

namespace {

// A chosen path names host files: kept exactly, also where the code page has no character for a name.
std::string hostText(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    return platform::fromHostText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace

// Compares canonical forms of both the chosen path and the host folder of drive C, so links and
// ".." parts do not hide a match. A path with no canonical form, such as one that does not exist,
// skips the C: mapping. Example: if drive C resolves to /p/drive_c, then /p/drive_c/Games/X
// becomes "C:\Games\X", and /p/drive_c itself becomes "C:\".
std::string windowsPathOf(const QString& hostPath)
{
    const QString chosen = QFileInfo(hostPath).absoluteFilePath();
    const QString driveC =
        QFileInfo(QString::fromStdString(platform::toHostPath("C:\\").string())).canonicalFilePath();
    const QString canonical = QFileInfo(chosen).canonicalFilePath();
    if (!driveC.isEmpty() && !canonical.isEmpty() &&
        (canonical == driveC || canonical.startsWith(driveC + QLatin1Char('/')))) {
        QString rest = canonical.mid(driveC.size());
        rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (rest.isEmpty())
            rest = QStringLiteral("\\");
        return hostText(QStringLiteral("C:") + rest);
    }
    // Other paths keep their host form with "." and ".." removed and slashes turned to
    // backslashes: /mnt/sim/x becomes "\mnt\sim\x".
    QString path = QDir::cleanPath(chosen);
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return hostText(path);
}

// Reads the text as description and pattern pairs split on '|', stopping at the first empty
// description or at an unpaired last part. Semicolons between patterns become spaces, and a
// description without '(' gets its patterns appended in parentheses. Example:
// "Pictures|*.jpg;*.png||" splits into four parts and gives "Pictures (*.jpg *.png)". Several
// pairs are joined with ";;".
QString qtFileFilter(const std::string& windowsFilter)
{
    const QStringList parts = toQString(windowsFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i]
                                                        : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace envlib
