#pragma once

#include "envlib/ui/Ui.h"

#include <QPointer>
#include <QString>

namespace envlib {

// The real desktop: Qt message boxes, choosers, the wait cursor and nested dialogs.
class QtUi final : public Ui
{
public:
    // `applicationTitle` is the title of message boxes that name none.
    explicit QtUi(QString applicationTitle);
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    void message(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool askYesNo(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool pause(int ms) override;
    std::unique_ptr<BusyScope> busy() override;
    std::string browseFolder(const std::string& title) override;
    std::string chooseOpenFile(const std::string& title, const std::string& folder,
                               const std::string& filter) override;
    [[noreturn]] void exitProgram(int code) override;
    bool simulatorRunning() override;

    int runModal(ModalDialog& dialog) override;

private:
    class Busy;
    class BoxGuard;
    int showBox(const std::string& text, const std::string& title, platform::Icon icon, bool question);

    QString m_title;
    int m_busyDepth = 0;
    QPointer<QWidget> m_grabber;
    bool m_closing = false;
};

// A chosen host file or folder as the Windows-style path the tools work with: below the Wine
// prefix's drive C it becomes "C:\...", anything else keeps its host path with backslashes.
std::string windowsPathOf(const QString& hostPath);

// The Windows filter text "Pictures (*.jpg)|*.jpg||" as a Qt file dialog filter.
QString qtFileFilter(const std::string& windowsFilter);

} // namespace envlib
