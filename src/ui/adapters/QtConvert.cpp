/*
 * Converts between Qt types and the core's. Text goes through UTF-8, paths through QFile's local
 * file-name encoding, and colours through the RGB macros. Fonts keep their size in the stored
 * height's sign: a negative height is a point size scaled by the DPI, a positive one a pixel size.
 */
#include "ui/adapters/QtConvert.h"

#include <QFile>

#include <cmath>

namespace {

constexpr int POINTS_PER_INCH = 72;
constexpr int WEIGHT_BOLD = 700;
constexpr int WEIGHT_NORMAL = 400;

} // namespace

QString ToQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString PathToQString(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string QStringToPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QColor ToQColor(COLORREF color)
{
    return QColor(static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                  static_cast<int>(GetBValue(color)));
}

COLORREF ToColorRef(const QColor& color)
{
    return RGB(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
               static_cast<unsigned>(color.blue()));
}

QFont ToQFont(const CLogFont& font, int dpi)
{
    QFont result(ToQString(font.faceName));
    // A negative height is points at the given DPI: -16 at 96 DPI gives 16 * 72 / 96 = 12 points.
    // A height of zero keeps the font's default size.
    if (font.height < 0)
        result.setPointSizeF(-font.height * double(POINTS_PER_INCH) / dpi);
    else if (font.height > 0)
        result.setPixelSize(font.height);
    // Only bold or normal survives. Any weight at or above the bold weight becomes bold, and every
    // lighter weight becomes normal.
    result.setWeight(font.weight >= WEIGHT_BOLD ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    return result;
}

CLogFont ToLogFont(const QFont& font, int dpi)
{
    CLogFont result;
    result.faceName = ToUtf8(font.family());
    // A font sized in points is stored as a negative height: 12 points at 96 DPI gives -lround(12
    // * 96 / 72) = -16. A font sized in pixels stores its pixel size.
    if (font.pointSizeF() > 0)
        result.height = -static_cast<int>(std::lround(font.pointSizeF() * dpi / POINTS_PER_INCH));
    else
        result.height = font.pixelSize();
    result.weight = font.bold() ? WEIGHT_BOLD : WEIGHT_NORMAL;
    result.italic = font.italic();
    return result;
}
