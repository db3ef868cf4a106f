/*
 * Keeps the hex and decimal offset boxes in step. A user edit in one box rewrites the other. The
 * hex box drops any character that is not a hex digit, regroups its digits by four and puts the
 * caret back among the same digits. Offset reads the result from the hex box alone.
 */
#include "ui/hex/HexGoToDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// The hexadecimal digits of `text`, nothing else.
QString HexDigits(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit() || (c.toLower() >= 'a' && c.toLower() <= 'f'))
            digits.append(c);
    return digits;
}

} // namespace

CHexGoToDlg::CHexGoToDlg(uint64_t size, bool upperCase, QWidget* parent)
    : QDialog(parent), m_upperCase(upperCase), m_hex(new QLineEdit(this)),
      m_decimal(new QLineEdit(this)), m_range(new QLabel(this))
{
    setWindowTitle(tr("Go to Address/Offset"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Hex:"), m_hex);
    form->addRow(tr("&Dec:"), m_decimal);
    // Shows the last offset: a size of 4096 gives (0 - 0xfff), or 0xFFF in upper case. A size of 0
    // or 1 gets no range line.
    if (size > 1) {
        const QString largest = QString::number(size - 1, 16);
        m_range->setText(QString("(0 - 0x%1)").arg(upperCase ? largest.toUpper() : largest));
        form->addRow(m_range);
    }
    // The decimal box accepts only digits. The hex box accepts anything, and OnHexEdited filters
    // it.
    m_decimal->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(tr("Go to"), QDialogButtonBox::AcceptRole)->setDefault(true);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_hex, &QLineEdit::textEdited, this, &CHexGoToDlg::OnHexEdited);
    connect(m_decimal, &QLineEdit::textEdited, this, &CHexGoToDlg::OnDecimalEdited);
}

void CHexGoToDlg::SetHexText(const QString& digits)
{
    QString grouped;
    for (int index = 0; index < digits.size(); ++index) {
        // A space goes before each digit where the count of digits left is a multiple of four, so
        // "12345" becomes "1 2345".
        if (index > 0 && (digits.size() - index) % 4 == 0)
            grouped.append(' ');
        grouped.append(digits.at(index));
    }
    const QSignalBlocker blocker(m_hex);
    m_hex->setText(m_upperCase ? grouped.toUpper() : grouped.toLower());
}

void CHexGoToDlg::OnHexEdited(const QString& text)
{
    // Keeps the caret among the same digits while the grouping spaces move.
    const int digitsBeforeCaret = HexDigits(text.left(m_hex->cursorPosition())).size();
    const QString digits = HexDigits(text);
    // Spaces are removed before the comparison, so only dropped non-hex characters beep.
    if (digits.size() < QString(text).remove(' ').size())
        QApplication::beep(); // only hex digits are taken
    SetHexText(digits);
    int position = 0;
    // Walks the new text until as many digits as stood before the caret have been passed. Typing a
    // fifth digit at the end of "1234" leaves the caret at the end of "1 2345".
    for (int seen = 0; position < m_hex->text().size() && seen < digitsBeforeCaret; ++position)
        if (m_hex->text().at(position) != ' ')
            ++seen;
    m_hex->setCursorPosition(position);
    const QSignalBlocker blocker(m_decimal);
    const int64_t offset = Offset();
    // An offset that cannot be read, such as from an empty box, clears the decimal box; "ff" shows
    // 255.
    m_decimal->setText(offset < 0 ? QString() : QString::number(offset));
}

void CHexGoToDlg::OnDecimalEdited(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    // 4096 becomes "1000". An empty box, or a number beyond 64 bits, clears the hex box.
    SetHexText(ok ? QString::number(value, 16) : QString());
}

int64_t CHexGoToDlg::Offset() const
{
    const QString digits = HexDigits(m_hex->text());
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    // More than 16 digits fail to parse, and values above INT64_MAX are refused as well, so -1 is
    // left free to mean none.
    return ok && value <= qulonglong(INT64_MAX) ? int64_t(value) : -1;
}
