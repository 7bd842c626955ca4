/*
 * Builds the main window's commands as QActions keyed by number, either in menus or, for key-only
 * commands, attached to the window itself, and routes accelerator keys to them through an
 * application-wide event filter. Every command except Exit starts disabled; the view later looks
 * commands up with command() and enables the ones it handles. The accelerator table is a list of
 * key and command pairs, so one command can own several keys. The filter sees keys before Qt's own
 * shortcut handling, so mnemonics cannot take those keys. setView comes after construction and
 * shrinks the window to the view's size hint.
 */
#include "terraintool/ui/CMainFrame.h"

#include "envlib/ui/ControlTag.h"
#include "terraintool/Startup.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>

#include <algorithm>

namespace terraintool {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    envlib::tagControl(this, kResId);
    // The title is converted with its explicit length, so it does not need to end in a null
    // character.
    setWindowTitle(QString::fromLatin1(kInitialTitle.data(), static_cast<qsizetype>(kInitialTitle.size())));
    buildMenu();
    buildAccelerators();
    move(0, 0);
    resize(840, 640);
    // Installed on the application rather than on the window, so key events sent to any focused
    // child widget, such as a list or an edit, pass through eventFilter first; the filter itself
    // narrows them down to this window.
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::addCommand(QMenu* menu, int id, const QString& text)
{
    // Parented to the frame, so the frame owns and deletes every action it creates.
    auto* action = new QAction(text, this);
    // The number is stored both as a property and in the object name (32800 gives "id32800"), so
    // the action can be found by either.
    action->setProperty("resId", id);
    action->setObjectName(QStringLiteral("id%1").arg(id));
    // Nothing is handled until the view takes the command over.
    action->setEnabled(false);
    // A null menu makes a key-only command: it belongs to the window's actions but has no menu
    // item.
    if (menu != nullptr)
        menu->addAction(action);
    else
        addAction(action);
    // emplace leaves an existing entry in place, so if a number were added twice, command() would
    // keep returning the first action.
    m_commands.emplace(id, action);
    return action;
}

void CMainFrame::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    addCommand(file, CmdUndo, QStringLiteral("&Undo"))->setShortcut(QKeySequence::Undo);
    addCommand(file, CmdHistory, QStringLiteral("&History..."));
    file->addSeparator();
    addCommand(file, CmdOpenInstallation, QStringLiteral("&Open Another Installation..."));
    file->addSeparator();
    // Exit is the only command enabled here, because the frame handles it itself by closing the
    // window (next line).
    addCommand(file, CmdExit, QStringLiteral("E&xit"))->setEnabled(true);
    connect(command(CmdExit), &QAction::triggered, this, &QWidget::close);

    QMenu* sim = menuBar()->addMenu(QStringLiteral("&Sim"));
    addCommand(sim, CmdSimSettings, QStringLiteral("Modify Sim Settings / Performance Report"));
    sim->addSeparator();
    addCommand(sim, CmdChangeSimLocation, QStringLiteral("Change Sim Location"));

    QMenu* terrain = menuBar()->addMenu(QStringLiteral("Terrain"));
    // The two dashed headings are ordinary actions that start disabled like the rest;
    // CmdLocalHeading has the number 0.
    addCommand(terrain, CmdGlobalHeading, QStringLiteral("----- Global Modifications -----"));
    addCommand(terrain, CmdRoadSurfaces, QStringLiteral("Change Road Surface Colors"));
    addCommand(terrain, CmdTextureResolution, QStringLiteral("Change Resolution Of Quenvale Textures"));
    addCommand(terrain, CmdWaveEffects, QStringLiteral("Change Wave Effects"));
    addCommand(terrain, CmdWaterTextures, QStringLiteral("Change Assigned Water Textures"));
    addCommand(terrain, CmdRestoreInitial, QStringLiteral("Restore Quenvale To Initial Settings"));
    addCommand(terrain, CmdLocalHeading, QStringLiteral("----- Local Modifications -----"));
    addCommand(terrain, CmdQuickEnableDisable, QStringLiteral("Quick Quenvale Enable/Disable"));
    addCommand(terrain, CmdAirports, QStringLiteral("Modify Status Of Repositioned Airports"));
    addCommand(terrain, CmdWaterTint, QStringLiteral("Change Water Color Tint (Waterclass)"));

    QMenu* advanced = menuBar()->addMenu(QStringLiteral("&Advanced"));
    addCommand(advanced, CmdFlattening, QStringLiteral("Modify Flattening Capability Of Quenvale Features"));
    addCommand(advanced, CmdWidths, QStringLiteral("Modify Quenvale Feature Widths"));
    addCommand(advanced, CmdTextureMappings, QStringLiteral("Modify Texture Mappings For Quenvale Features"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(help, CmdAbout, QStringLiteral("&About The Setup Tool"));
}

void CMainFrame::buildAccelerators()
{
    // Key-only commands: they have no menu item, and their text is only the action's text.
    addCommand(nullptr, CmdTextureSetEditor, QStringLiteral("Texture Set Editor"));
    addCommand(nullptr, CmdTerrainEntryEditor, QStringLiteral("Terrain Entry Editor"));
    addCommand(nullptr, CmdFeatureListEditor, QStringLiteral("Feature List Editor"));
    addCommand(nullptr, CmdResetTerrainEntries, QStringLiteral("Reset Quenvale Terrain Entries"));
    addCommand(nullptr, CmdRemoveDuplicates, QStringLiteral("Remove Duplicate Files"));

    // Reset and Remove each have two keys, Ctrl+Alt and Ctrl+Shift with the same letter, so
    // acceleratorKeys(CmdResetTerrainEntries) returns two combinations.
    m_accelerators = {
        {QKeyCombination(Qt::AltModifier, Qt::Key_G), CmdTextureSetEditor},
        {QKeyCombination(Qt::AltModifier, Qt::Key_T), CmdTerrainEntryEditor},
        {QKeyCombination(Qt::AltModifier, Qt::Key_F), CmdFeatureListEditor},
        {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C), CmdResetTerrainEntries},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C), CmdResetTerrainEntries},
        {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_R), CmdRemoveDuplicates},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_R), CmdRemoveDuplicates},
    };
}

QAction* CMainFrame::command(int id) const
{
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second;
}

std::vector<QKeyCombination> CMainFrame::acceleratorKeys(int id) const
{
    std::vector<QKeyCombination> keys;
    // A linear scan in table order; a command without keys yields an empty vector.
    for (const auto& [key, command] : m_accelerators) {
        if (command == id)
            keys.push_back(key);
    }
    return keys;
}

void CMainFrame::setView(QWidget* view)
{
    setCentralWidget(view);
    // With the window at 840 x 640 and a size hint of 700 x 700, the window becomes 700 x 640:
    // each side only shrinks.
    const QSize fit = sizeHint();
    resize(std::min(width(), fit.width()), std::min(height(), fit.height()));
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Both event types are needed: ShortcutOverride is where Qt asks whether a key may act as a
    // shortcut, and KeyPress is where the command is run.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys are ignored for widgets of another window and while a modal dialog is open, so an
    // accelerator cannot fire a command while a dialog is running.
    if (widget == nullptr || widget->window() != this || QApplication::activeModalWidget() != nullptr)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only these four modifiers take part; others, such as the keypad flag, are dropped so the key
    // matches the table exactly. Ctrl+Shift+R gives (Control|Shift, R) and matches
    // CmdRemoveDuplicates.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    const QKeyCombination pressed(modifiers, static_cast<Qt::Key>(key->key()));
    const auto found = std::find_if(m_accelerators.begin(), m_accelerators.end(),
                                    [&](const auto& entry) { return entry.first == pressed; });
    if (found == m_accelerators.end())
        return false;
    QAction* action = command(found->second);
    // A key whose command number has no action is left to Qt's normal handling.
    if (action == nullptr)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here, so no menu mnemonic takes the key; the key press then triggers it.
        event->accept();
        return true;
    }
    // The table owns its keys: a disabled command's key does nothing, as on Windows.
    if (action->isEnabled())
        action->trigger();
    // The key is consumed even when the command is disabled, so it never falls through to a
    // mnemonic or to the focused widget.
    return true;
}

} // namespace terraintool
