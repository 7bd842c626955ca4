#pragma once

#include <QKeyCombination>
#include <QMainWindow>

#include <map>
#include <vector>

class QAction;

namespace terraintool {

// Command numbers of the main window's menu and accelerator keys.
enum Command : int
{
    CmdExit = 57665,
    CmdAbout = 57664,
    CmdSimSettings = 32775,
    CmdChangeSimLocation = 32774,
    CmdGlobalHeading = 32795,
    CmdRoadSurfaces = 32788,
    CmdTextureResolution = 32785,
    CmdWaveEffects = 32796,
    CmdWaterTextures = 32792,
    CmdRestoreInitial = 32786,
    CmdLocalHeading = 0,
    CmdQuickEnableDisable = 32783,
    CmdAirports = 32797,
    CmdWaterTint = 32789,
    CmdFlattening = 32779,
    CmdWidths = 32780,
    CmdTextureMappings = 32781,
    CmdTextureSetEditor = 32771,
    CmdTerrainEntryEditor = 32772,
    CmdFeatureListEditor = 32773,
    CmdResetTerrainEntries = 32793,
    CmdRemoveDuplicates = 32794,
    // What every change can be taken back through, and the installation opened.
    CmdUndo = 57643,
    CmdHistory = 32800,
    CmdOpenInstallation = 57601,
};

// The main window: the menu and accelerator keys, placed at the top left, 840 x 640, with the
// view as its only content. Commands are QActions found by number; the view connects to those it
// handles and enables them. Accelerator keys win over menu mnemonics, as on Windows, so Alt+F
// belongs to its command and never opens the File menu; while the command is disabled the key
// does nothing.
class CMainFrame final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainFrame)
public:
    static constexpr int kResId = 128;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The command's action (menu item or accelerator); nullptr for an unknown number.
    QAction* command(int id) const;
    // The keys bound to a command by the accelerator table.
    std::vector<QKeyCombination> acceleratorKeys(int id) const;

    // Places the view in the window and shrinks the window to fit it (never enlarges it).
    void setView(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildAccelerators();
    QAction* addCommand(QMenu* menu, int id, const QString& text);

    std::map<int, QAction*> m_commands;
    std::vector<std::pair<QKeyCombination, int>> m_accelerators;
};

} // namespace terraintool
