#include "envlib/ui/DialogKit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace envlib {

QPushButton* taggedButton(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton(text, parent);
    tagControl(button, id);
    button->setAutoDefault(false);
    return button;
}

QPushButton* closingButton(ModalDialog& dialog, const QString& text, int id, int result)
{
    QPushButton* button = taggedButton(&dialog, text, id);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
    return button;
}

QPushButton* hiddenDefaultButton(ModalDialog& dialog, const QString& text, int id, int result)
{
    QPushButton* button = closingButton(dialog, text, id, result);
    button->setVisible(false);
    button->setEnabled(false);
    dialog.setHiddenDefault(button);
    return button;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, RowAlign align)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    if (align == RowAlign::Centre)
        row->addStretch(1);
    return row;
}

OkCancelRow okCancelRow(ModalDialog& dialog)
{
    QPushButton* ok = taggedButton(&dialog, QStringLiteral("OK"), 1);
    ok->setDefault(true);
    QPushButton* cancel = taggedButton(&dialog, QStringLiteral("Cancel"), 2);
    return {ok, cancel, buttonRow({ok, cancel}, RowAlign::Right)};
}

} // namespace envlib
