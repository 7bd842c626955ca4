#include "terraintool/ui/CCApp.h"

#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"
#include "envlib/ui/StatusPictures.h"
#include "terraintool/Startup.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"

namespace terraintool {

CCApp::CCApp(envlib::Ui& ui)
    : m_ui(ui), m_library(std::make_unique<envlib::SceneryLibrary>()),
      m_terrain(std::make_unique<envlib::TerrainTable>())
{}

CCApp::~CCApp() = default;

bool CCApp::InitInstance(const std::string& programPath)
{
    const std::string appFolder = ApplicationFolderOf(programPath);
    if (appFolder.empty()) {
        m_ui.message(std::string(kNoApplicationPath), std::string(kNoApplicationPathTitle),
                     platform::Icon::Error);
        m_ui.exitProgram(0);
        return false;
    }
    envlib::paintStatusPictures();
    m_frame = std::make_unique<CMainFrame>();
    m_view = new CCView(m_ui, appFolder, *m_library, *m_terrain);
    m_view->attachTo(*m_frame);
    m_frame->setView(m_view);
    m_frame->show();
    return true;
}

} // namespace terraintool
