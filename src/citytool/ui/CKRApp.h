#pragma once

#include "envlib/ui/Ui.h"
#include "platform/WinePrefix.h"

#include <memory>
#include <optional>
#include <string>

namespace citytool {

class CKRDoc;
class CKRDlg;

// The application: owns the document (the run state) and the main dialog, and runs the dialog
// modally; when it closes, the program ends.
class CKRApp final
{
public:
    explicit CKRApp(envlib::Ui& ui);
    ~CKRApp();
    CKRApp(const CKRApp&) = delete;
    CKRApp& operator=(const CKRApp&) = delete;

    // `programPath` is the running program's full path (Windows style); its folder is the tool's
    // folder unless `toolFolder` (from the command line) names one. Builds the document and the
    // dialog. Without a folder the user is told and the program ends: false.
    bool InitInstance(const std::string& programPath, const std::string& toolFolder = {});
    // Runs the main dialog modally; the program's exit code when it closes.
    int Run();

    CKRDlg* dialog() const { return m_dialog.get(); }
    CKRDoc* document() const { return m_doc.get(); }

private:
    envlib::Ui& m_ui;
    // The tool's folder decides the Wine prefix for the whole run, unless WINEPREFIX does.
    std::optional<platform::ProductFolderScope> m_prefix;
    std::unique_ptr<CKRDoc> m_doc;
    std::unique_ptr<CKRDlg> m_dialog;
};

} // namespace citytool
