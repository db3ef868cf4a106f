// The "Go to Address/Offset" dialog of a hex pane: a hexadecimal and a decimal box that
// mirror each other while the user types, and the range of offsets the pane holds.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;

class CHexGoToDlg : public QDialog {
    Q_OBJECT
public:
    // `size` is the content's size; the largest offset shown is size - 1.
    CHexGoToDlg(uint64_t size, bool upperCase, QWidget* parent = nullptr);

    // The offset entered: the hex box's digits, every other character skipped; -1 when there
    // are none or they do not fit.
    int64_t Offset() const;
    QLineEdit* HexBox() const { return m_hex; }
    QLineEdit* DecimalBox() const { return m_decimal; }

private:
    void OnHexEdited(const QString& text);
    void OnDecimalEdited(const QString& text);
    // Writes `value` into the hex box, grouped by four digits from the right.
    void SetHexText(const QString& digits);

    bool m_upperCase;
    QLineEdit* m_hex;
    QLineEdit* m_decimal;
    QLabel* m_range;
};
