/*
 * Keeps an editable find drop-down equal to what the recent-strings callback returns. The list is
 * read again whenever the user may look at it: on focus, before the popup opens, and before Up or
 * Down step through it.
 */
#include "ui/widgets/FindBox.h"

#include "ui/adapters/QtConvert.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Wide enough for a typical search without the tool bar growing with the longest entry.
constexpr int kBoxCharacters = 24;

} // namespace

CFindBox::CFindBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kBoxCharacters);
    lineEdit()->setPlaceholderText(tr("Find"));
    lineEdit()->setClearButtonEnabled(true);
}

void CFindBox::SetRecentStrings(RecentStrings recent)
{
    m_recent = std::move(recent);
    Refresh();
}

void CFindBox::Refresh()
{
    QStringList entries;
    if (m_recent)
        for (const std::string& entry : m_recent())
            entries << ToQString(entry);
    QStringList shown;
    for (int index = 0; index < count(); ++index)
        shown << itemText(index);
    // Leaves the box alone when nothing changed, so focus and key presses do not disturb typing,
    // selection or cursor.
    if (entries == shown)
        return;
    // clear() and addItems() replace the edit text, so the typed text and the cursor are kept here
    // and put back after the refill.
    const QString typed = currentText();
    const int cursor = lineEdit()->cursorPosition();
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    setEditText(typed);
    lineEdit()->setCursorPosition(cursor);
}

void CFindBox::showPopup()
{
    Refresh();
    QComboBox::showPopup();
}

void CFindBox::focusInEvent(QFocusEvent* event)
{
    Refresh();
    QComboBox::focusInEvent(event);
}

void CFindBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        Refresh();
    QComboBox::keyPressEvent(event);
}
