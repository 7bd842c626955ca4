/*
 * Starts the program: enters the application folder, then builds the document, the main frame and
 * the view.
 */
#include "terraintool/ui/CCApp.h"

#include "envlib/ui/ToolMain.h"
#include "terraintool/CCDoc.h"
#include "terraintool/Startup.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/QvPictures.h"

namespace terraintool {

CCApp::CCApp(envlib::Ui& ui) : m_ui(ui) {}

CCApp::~CCApp() = default;

bool CCApp::InitInstance(const std::string& programPath, const std::string& productFolder)
{
    // An empty result means the user has already been told and start-up stops. m_prefix is filled
    // here for the rest of the run.
    const std::string appFolder = envlib::enterApplicationFolder(m_ui, programPath, productFolder, m_prefix);
    if (appFolder.empty())
        return false;
    // The pictures are painted before any window that shows them is built.
    paintQvPictures();
    m_doc = std::make_unique<CCDoc>(appFolder);
    m_frame = std::make_unique<CMainFrame>();
    // The view is parented to the frame, which owns it. m_doc is declared before m_frame, so the
    // frame and view are destroyed before the document they refer to.
    m_view = new CCView(m_ui, *m_doc, m_frame.get());
    m_view->attachTo(*m_frame);
    m_frame->setView(m_view);
    m_frame->show();
    return true;
}

} // namespace terraintool
