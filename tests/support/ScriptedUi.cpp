/*
 * Runs the scripted Ui's nested dialogs and pauses. runModal records the dialog's class name,
 * calls initDialog and picks the driver registered for the dialog's dynamic type, or else the
 * catch-all one. It then posts that driver to run once exec's loop has started.
 */
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>

namespace testsupport {

ScriptedUi::~ScriptedUi()
{
    EXPECT_EQ(m_openDialogs, 0) << "a dialog is still open";
}

bool ScriptedUi::pause(int ms)
{
    // Serve what is pending, but do not wait: tests need no real time to pass.
    QCoreApplication::processEvents();
    return m_desktop.pause(ms);
}

int ScriptedUi::runModal(envlib::ModalDialog& dialog)
{
    const std::string name = dialog.metaObject()->className();
    m_dialogsRun.push_back(name);
    dialog.initDialog();
    const auto driver = m_drivers.find(std::type_index(typeid(dialog)));
    // With no driver at all the dialog is never shown: the caller gets 2 at once and the open
    // count is left unchanged.
    if (driver == m_drivers.end() && !m_anyDriver) {
        ADD_FAILURE() << "unexpected dialog " << name;
        return 2;
    }
    ++m_openDialogs;
    // A zero-delay timer fires only inside exec's loop, so the driver sees a visible dialog. A
    // driver that leaves the dialog open has it closed with 2, so exec still returns.
    QTimer::singleShot(0, &dialog,
                       [&dialog, run = driver == m_drivers.end() ? m_anyDriver : driver->second, name] {
                           try {
                               run(dialog);
                           } catch (const std::exception& e) {
                               ADD_FAILURE() << "driver of " << name << ": " << e.what();
                           }
                           if (dialog.isVisible()) {
                               ADD_FAILURE() << "the driver left " << name << " open";
                               dialog.done(2);
                           }
                       });
    const int result = dialog.exec();
    --m_openDialogs;
    return result;
}

} // namespace testsupport
