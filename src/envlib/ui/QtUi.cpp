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
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace envlib {
namespace {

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

QWidget* ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

// The wait cursor, and the mouse held by the window that was active when the work began.
class QtUi::Busy final : public BusyScope
{
public:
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

int QtUi::showBox(const std::string& text, const std::string& title, platform::Icon icon, bool question)
{
    BoxGuard guard(*this);
    QMessageBox box(boxIcon(icon), title == platform::kApplicationTitle ? m_title : toQString(title),
                    toQString(text), question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    ownerWindow());
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

void QtUi::message(const std::string& text, const std::string& title, platform::Icon icon)
{
    showBox(text, title, icon, false);
}

bool QtUi::askYesNo(const std::string& text, const std::string& title, platform::Icon icon)
{
    return showBox(text, title, icon, true) == QMessageBox::Yes;
}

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
    if (!fired)
        m_closing = true;
    return m_closing;
}

std::unique_ptr<platform::Desktop::BusyScope> QtUi::busy()
{
    return std::make_unique<Busy>(*this);
}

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
    std::_Exit(code);
}

bool QtUi::simulatorRunning()
{
    return platform::topLevelWindowExists("Microsoft Flight Simulator X");
}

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
    QString path = QDir::cleanPath(chosen);
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return hostText(path);
}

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
