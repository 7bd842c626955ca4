#pragma once

#include "envlib/ui/Ui.h"
#include "platform/WinePrefix.h"

#include <memory>
#include <optional>
#include <string>

namespace terraintool {

class CCDoc;
class CCView;
class CMainFrame;

// The application: owns the document (the run state), builds the main window with its view and
// shows it. The view's first paint then starts everything else.
class CCApp final
{
public:
    explicit CCApp(envlib::Ui& ui);
    ~CCApp();
    CCApp(const CCApp&) = delete;
    CCApp& operator=(const CCApp&) = delete;

    // `programPath` is the running program's full path (Windows style); its folder is the
    // application folder unless `productFolder` (from the command line) names one. Without one
    // the user is told and the program ends: false.
    bool InitInstance(const std::string& programPath, const std::string& productFolder = {});

    CMainFrame* frame() const { return m_frame.get(); }
    CCView* view() const { return m_view; }
    CCDoc* document() const { return m_doc.get(); }

private:
    envlib::Ui& m_ui;
    // The product folder decides the Wine prefix for the whole run, unless WINEPREFIX does.
    std::optional<platform::ProductFolderScope> m_prefix;
    std::unique_ptr<CCDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    CCView* m_view = nullptr;
};

} // namespace terraintool
