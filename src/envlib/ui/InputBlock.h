#pragma once

#include <QObject>

class QWidget;

namespace envlib {

// While it lives, a window takes no user input: no click, key, wheel, context menu or shortcut
// reaches its widgets or its actions. A long operation serves events in its pauses so the screen
// stays alive; without this a click there could start another command or change the data the
// operation works on. The dialogs and message boxes the operation opens are other windows and
// keep their input.
class InputBlock final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InputBlock)
public:
    explicit InputBlock(QWidget* window);
    ~InputBlock() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* object) const;

    QWidget* m_window;
};

} // namespace envlib
