/*
 * Gives the settings pages a font and a colour chooser built on Qt's font and colour dialogs, plus
 * two widgets that work with any ISettingsChoosers. Stored fonts and COLORREF values are converted
 * to and from Qt's types, and font heights are converted with the screen's vertical DPI. CFontRow
 * keeps the font last returned and shows it through FontSampleText. CColorButton keeps a COLORREF
 * and paints it as a swatch, or paints a palette role once fixed. Both change only when a chooser
 * returns a value, so cancelling a dialog leaves them as they were.
 */
#include "ui/settings/SettingsChoosers.h"

#include "store/settings/DisplayMetrics.h"
#include "ui/adapters/QtConvert.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>
#include <cstdlib>

namespace {

// The DPI used for font conversions. When the display metrics report zero or less it falls back to
// 96, so FontSampleText never divides by zero.
int ScreenDpi()
{
    const int dpi = GetDisplayMetrics().GetVerticalDpi();
    return dpi > 0 ? dpi : 96;
}

} // namespace

std::optional<CLogFont> CQtSettingsChoosers::ChooseFont(QWidget* parent, const CLogFont& font,
                                                        bool monospaced)
{
    bool chosen = false;
    // The stored font is converted at the current DPI and the dialog's result is converted back at
    // the current DPI.
    const QFont start = ToQFont(font, ScreenDpi());
    const QFont result = QFontDialog::getFont(&chosen, start, parent, QString(),
                                              monospaced ? QFontDialog::MonospacedFonts
                                                         : QFontDialog::FontDialogOptions());
    // getFont clears `chosen` when the user cancels, and the returned font is then ignored.
    if (!chosen)
        return std::nullopt;
    return ToLogFont(result, ScreenDpi());
}

std::optional<COLORREF> CQtSettingsChoosers::ChooseColor(QWidget* parent, COLORREF color)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(color), parent);
    // QColorDialog::getColor returns an invalid colour when cancelled, which is mapped to an empty
    // optional.
    if (!chosen.isValid())
        return std::nullopt;
    return ToColorRef(chosen);
}

QString FontSampleText(const CLogFont& font)
{
    // The height may be stored negative, so its magnitude is used. For example, height -16 at 96
    // DPI gives 16 * 72 / 96 = 12 points, and height 20 at 120 DPI also gives 12.
    const int points = int(std::lround(std::abs(font.height) * 72.0 / ScreenDpi()));
    return QStringLiteral("%1, %2").arg(ToQString(font.faceName)).arg(points);
}

CFontRow::CFontRow(const CLogFont& font, bool monospaced, ISettingsChoosers& choosers,
                   QWidget* parent)
    : QWidget(parent), m_font(font), m_monospaced(monospaced), m_choosers(choosers),
      m_sample(new QLabel(FontSampleText(font), this))
{
    m_sample->setFrameShape(QFrame::StyledPanel);
    // Wide enough for about 30 average characters, so long face names fit.
    m_sample->setMinimumWidth(m_sample->fontMetrics().averageCharWidth() * 30);
    auto* button = new QPushButton(tr("&Font..."), this);
    connect(button, &QPushButton::clicked, this, &CFontRow::Choose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sample, 1);
    layout->addWidget(button);
}

void CFontRow::Choose()
{
    // The row's top-level window parents the dialog. On cancel, m_font and the sample text stay
    // unchanged.
    if (const std::optional<CLogFont> chosen =
            m_choosers.ChooseFont(window(), m_font, m_monospaced)) {
        m_font = *chosen;
        m_sample->setText(FontSampleText(m_font));
    }
}

CColorButton::CColorButton(COLORREF color, ISettingsChoosers& choosers, QWidget* parent)
    : QPushButton(parent), m_color(color), m_choosers(choosers)
{
    const int unit = fontMetrics().height();
    // Three text-line heights wide and one and a half tall. With a 16-pixel font height the
    // minimum is 48 by 24.
    setMinimumSize(unit * 3, unit + unit / 2);
    connect(this, &QPushButton::clicked, this, [this] {
        if (const std::optional<COLORREF> chosen = m_choosers.ChooseColor(window(), m_color)) {
            SetColor(*chosen);
            // Sent only on this user path, after the colour is stored and repainted.
            emit ColorChosen();
        }
    });
}

void CColorButton::SetColor(COLORREF color)
{
    m_color = color;
    update();
}

void CColorButton::FixToPalette(QPalette::ColorRole role)
{
    m_fixedRole = role;
    // Disabled so that a click cannot open the chooser. m_color is kept and still returned by
    // Color().
    setEnabled(false);
    update();
}

QColor CColorButton::Shown() const
{
    // The Active group is read so the disabled button paints the palette colour itself and not a
    // greyed-out one.
    return m_fixedRole ? palette().color(QPalette::Active, *m_fixedRole) : ToQColor(m_color);
}

void CColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // Logical pixels: the swatch stays crisp at any scale.
    const int inset = std::max(4, height() / 5);
    // The inset is a fifth of the height, never below 4. A 30-pixel button gets 6 on each side and
    // a 15-pixel button gets 4.
    const QRect swatch = rect().adjusted(inset, inset, -inset, -inset);
    painter.fillRect(swatch, Shown());
    painter.setPen(palette().color(QPalette::WindowText));
    // Shrunk by one pixel because a one-pixel outline from drawRect covers one pixel beyond the
    // rectangle's width and height.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
