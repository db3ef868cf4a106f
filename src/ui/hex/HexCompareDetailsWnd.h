// The details bar of a hex comparison: the caret's row of both sides stacked, the left above
// the right, with the bytes that differ marked, and below them the byte at the caret of each
// side in several interpretations.
#pragma once

#include "hex/HexLayout.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class CSwiftHexEditBuffer;

class CHexCompareDetailsWnd : public QWidget {
    Q_OBJECT
public:
    CHexCompareDetailsWnd(const CSwiftHexEditBuffer& left, const CSwiftHexEditBuffer& right,
                          QWidget* parent = nullptr);

    // Shows the row holding `caret` with `layout`'s row size and addresses, and the texts
    // describing the byte at the caret of each side ("" where a side has none).
    void ShowCaret(uint64_t caret, const CHexLayout& layout, const QString byteTexts[2]);
    // The bytes of a side's line as shown; empty without a row.
    const std::vector<uint8_t>& RowBytes(int side) const { return m_bytes[side]; }
    int64_t RowOffset() const { return m_rowOffset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int LineHeight() const;

    const CSwiftHexEditBuffer* m_sides[2];
    CHexLayout m_layout;
    int64_t m_rowOffset = -1;
    std::vector<uint8_t> m_bytes[2];
    QString m_byteTexts[2];
};
