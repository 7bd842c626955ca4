#pragma once

#include "envlib/InstallationFinder.h"
#include "envlib/ui/Ui.h"

#include <QString>

#include <string>
#include <vector>

class QTreeWidget;

namespace envlib {

// Lists the installations the search found (product, region, version, prefix) for the user to
// pick one, or to browse for a folder of their own.
class DlgInstallations final : public ModalDialog
{
    Q_OBJECT
public:
    static constexpr int kResId = 9001;
    enum Ctl : int
    {
        Open = 1,
        Cancel = 2,
        Browse = 3, // also what the dialog returns for it
        List = 9002,
    };

    DlgInstallations(const std::vector<FoundInstallation>& found, const QString& title,
                     QWidget* parent = nullptr);

    // The installation chosen, after the dialog closed with Open.
    const FoundInstallation& chosen() const { return m_chosen; }

private:
    void onOpenClicked();

    std::vector<FoundInstallation> m_found;
    QTreeWidget* m_list;
    FoundInstallation m_chosen;
};

// The product folders a user opened before, newest first (a file in the per-user configuration
// folder); remembering one puts it first.
std::vector<std::string> RememberedFolders(const QString& program);
void RememberFolder(const QString& program, const std::string& folder);

// Finds the tool's installations and lets the user choose: one found is taken without asking
// unless `alwaysAsk`; several are listed; none are said, with where the search looked, and a
// folder chooser follows. The installation chosen (a folder browsed for has no prefix), or one
// with an empty folder when the user gave up.
FoundInstallation ChooseInstallation(Ui& ui, Tool tool, const QString& program, const QString& title,
                                     bool alwaysAsk);

// Makes the prefix an installation was found through the one the program uses, also for a product
// folder that lies outside it (a simulator on another Wine drive); nothing for one without a prefix.
void UseInstallationPrefix(const FoundInstallation& installation);

// "Open Another Installation...": the user chooses among every installation found (or browses),
// and the program starts anew on the folder chosen. True when it started; the caller then closes.
bool OpenAnotherInstallation(Ui& ui, Tool tool, const QString& program, const QString& title);

} // namespace envlib
