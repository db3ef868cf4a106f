#include "ui/widgets/RecentPathBox.h"

#include "store/persist/RecentFileList.h"
#include "ui/adapters/QtConvert.h"

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

CRecentPathBox::CRecentPathBox(const CRecentFileList& recent, QWidget* parent)
    : QComboBox(parent), m_recent(recent)
{
    setEditable(true);
    // The list is the recent list's: Enter goes to the typed path and adds nothing here.
    setInsertPolicy(QComboBox::NoInsert);
    // Keeps Enter from also counting as picking an equal entry from the list.
    setDuplicatesEnabled(true);
    // Typing must never turn into another path by itself: the recent paths are in the
    // drop-down only, never filled in while typing.
    setCompleter(nullptr);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &CRecentPathBox::GoRequested);
    connect(this, &QComboBox::activated, this, &CRecentPathBox::GoRequested);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CRecentPathBox::ClearMark);
}

void CRecentPathBox::SetPath(const QString& path)
{
    Refill();
    setEditText(path);
    lineEdit()->setCursorPosition(0);
    ClearMark();
}

void CRecentPathBox::MarkRefused(const QString& reason)
{
    QPalette marked = palette();
    marked.setColor(QPalette::Base, QColor(255, 224, 224));
    marked.setColor(QPalette::Text, QColor(0, 0, 0));
    setPalette(marked);
    setToolTip(reason);
    m_refused = true;
}

void CRecentPathBox::ClearMark()
{
    setPalette(QPalette());
    setToolTip(currentText());
    m_refused = false;
}

QString CRecentPathBox::TypedPath() const
{
    return currentText().trimmed();
}

QStringList CRecentPathBox::Offered() const
{
    QStringList paths;
    for (int index = 0; index < count(); ++index)
        paths.append(itemText(index));
    return paths;
}

void CRecentPathBox::showPopup()
{
    Refill();
    QComboBox::showPopup();
}

void CRecentPathBox::Refill()
{
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    clear();
    for (int index = 0; index < m_recent.GetSize(); ++index)
        if (!m_recent[index].empty())
            addItem(PathToQString(m_recent[index]));
    setCurrentIndex(-1);
    setEditText(typed);
}
