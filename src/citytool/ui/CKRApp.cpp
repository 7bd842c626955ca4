/*
 * InitInstance finds the application folder and builds the document on it and the dialog on the
 * document. Run then shows that dialog modally, so Run must only follow an InitInstance that
 * returned true.
 */
#include "citytool/ui/CKRApp.h"

#include "citytool/CKRDoc.h"
#include "citytool/Startup.h"
#include "citytool/ui/CKRDlg.h"
#include "citytool/ui/CityPictures.h"
#include "envlib/ui/ToolMain.h"

namespace citytool {

CKRApp::CKRApp(envlib::Ui& ui) : m_ui(ui) {}

CKRApp::~CKRApp()
{
    // The dialog works on the document: it goes first.
    m_dialog.reset();
}

bool CKRApp::InitInstance(const std::string& programPath, const std::string& toolFolder)
{
    const std::string appFolder = envlib::enterApplicationFolder(m_ui, programPath, toolFolder, m_prefix);
    // An empty folder stops here, before the pictures, the document or the dialog exist.
    if (appFolder.empty())
        return false;
    paintCityPictures();
    m_doc = std::make_unique<CKRDoc>(appFolder);
    m_dialog = std::make_unique<CKRDlg>(m_ui, *m_doc);
    return true;
}

int CKRApp::Run()
{
    m_ui.runModal(*m_dialog);
    return 0;
}

} // namespace citytool
