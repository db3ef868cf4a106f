#include "ui/text/EditorFont.h"

#include "ui/adapters/QtConvert.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

// Font matching never fails: a missing face quietly becomes some other, often proportional
// one. Only the face the font really resolved to tells whether the stored one is here.
bool ResolvesToOwnFace(const QFont& font)
{
    return !font.family().isEmpty() &&
           QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0;
}

} // namespace

QFont EditorFont(const CLogFont& stored, int dpi)
{
    const QFont wanted = ToQFont(stored, dpi);
    if (ResolvesToOwnFace(wanted))
        return wanted;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (wanted.pixelSize() > 0)
        fallback.setPixelSize(wanted.pixelSize());
    else if (wanted.pointSizeF() > 0)
        fallback.setPointSizeF(wanted.pointSizeF());
    fallback.setWeight(wanted.weight());
    fallback.setItalic(wanted.italic());
    return fallback;
}
