/*
 * Lays out one row per side with a path label and a Save/Discard radio pair, then the auto-save
 * box and four buttons. Every button goes through Close, which records which one was pressed.
 * Answer combines that button with the radio and check box states, so callers read it after exec
 * returns.
 */
#include "ui/text/SaveFilesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CSaveFilesDlg::CSaveFilesDlg(const QString paths[2], const bool modified[2], bool autoSave,
                             QWidget* parent)
    : QDialog(parent), m_autoSave(new QCheckBox(tr("Auto save modified files"), this))
{
    using Button = TEXT_SAVE_FILES_ANSWER::Button;
    setWindowTitle(tr("Save Files"));
    auto* rows = new QGridLayout;
    for (int side = 0; side < 2; ++side) {
        // An empty path shows Left or Right instead, so the row still names its side.
        auto* path = new QLabel(
            paths[side].isEmpty() ? (side == 0 ? tr("Left") : tr("Right")) : paths[side], this);
        // Plain text, so a path is never read as rich-text markup.
        path->setTextFormat(Qt::PlainText);
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_save[side] = new QRadioButton(tr("S&ave Changes"), this);
        m_discard[side] = new QRadioButton(tr("D&iscard Changes"), this);
        auto* group = new QButtonGroup(this);
        group->addButton(m_save[side]);
        group->addButton(m_discard[side]);
        // Save is checked in every row, disabled ones too, so Answer reports save as true for an
        // unmodified side.
        m_save[side]->setChecked(true);
        for (QWidget* widget : {static_cast<QWidget*>(path), static_cast<QWidget*>(m_save[side]),
                                static_cast<QWidget*>(m_discard[side])})
            widget->setEnabled(modified[side]);
        rows->addWidget(path, side, 0);
        rows->addWidget(m_save[side], side, 1);
        rows->addWidget(m_discard[side], side, 2);
    }
    // The path column takes any spare width.
    rows->setColumnStretch(0, 1);
    m_autoSave->setChecked(autoSave);

    auto* buttons = new QDialogButtonBox(this);
    // m_buttons is indexed by the Button enum, so its values must stay below 4.
    m_buttons[int(Button::SaveAll)] =
        buttons->addButton(tr("&Save All"), QDialogButtonBox::ActionRole);
    m_buttons[int(Button::DiscardAll)] =
        buttons->addButton(tr("&Discard All"), QDialogButtonBox::ActionRole);
    m_buttons[int(Button::Ok)] = buttons->addButton(QDialogButtonBox::Ok);
    m_buttons[int(Button::Cancel)] = buttons->addButton(QDialogButtonBox::Cancel);
    // Each button closes the dialog through Close, because the ActionRole buttons emit neither
    // accepted nor rejected.
    for (Button button : {Button::SaveAll, Button::DiscardAll, Button::Ok, Button::Cancel})
        connect(m_buttons[int(button)], &QAbstractButton::clicked, this,
                [this, button] { Close(button); });
    // Ok is the default, so Enter keeps the per-side choices.
    static_cast<QPushButton*>(m_buttons[int(Button::Ok)])->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(m_autoSave);
    layout->addWidget(buttons);
}

QAbstractButton* CSaveFilesDlg::Button(TEXT_SAVE_FILES_ANSWER::Button button) const
{
    return m_buttons[int(button)];
}

void CSaveFilesDlg::Close(TEXT_SAVE_FILES_ANSWER::Button button)
{
    // m_answer starts as Cancel, so a dialog closed by Escape or its close button answers Cancel.
    m_answer = button;
    // Only Cancel rejects. Save All, Discard All and Ok all accept, and the caller tells them
    // apart by the button.
    if (button == TEXT_SAVE_FILES_ANSWER::Button::Cancel)
        reject();
    else
        accept();
}

TEXT_SAVE_FILES_ANSWER CSaveFilesDlg::Answer() const
{
    TEXT_SAVE_FILES_ANSWER answer;
    answer.button = m_answer;
    for (int side = 0; side < 2; ++side)
        answer.save[side] = m_save[side]->isChecked();
    answer.autoSave = m_autoSave->isChecked();
    return answer;
}
