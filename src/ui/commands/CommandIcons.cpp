/*
 * Builds icons from SVG drawings compiled into this library's resource. Command icons prefer the
 * desktop theme's icon and fall back to a drawing. The drawing is recoloured on each paint: the
 * palette's window text colour replaces "currentColor", and disabled icons get the disabled
 * colour. The program icon is rasterised once at fixed sizes instead.
 */
#include "ui/commands/CommandIcons.h"

#include "ui/commands/CommandTable.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace {

// Drawings say "currentColor" where they take the palette's text colour.
constexpr char kCurrentColour[] = "currentColor";

// Renders a drawing at whatever size is asked, in one colour per mode.
class CSymbolicIconEngine : public QIconEngine {
public:
    CSymbolicIconEngine(QByteArray svg, const QColor& normal, const QColor& disabled)
        : m_svg(std::move(svg)), m_normal(normal), m_disabled(disabled)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Each paint works on a copy, so the stored drawing keeps "currentColor" for the next mode
        // or size.
        QByteArray svg = m_svg;
        const QColor colour = mode == QIcon::Disabled ? m_disabled : m_normal;
        // HexRgb gives "#rrggbb" with no alpha. A colour with alpha 128 would lose its
        // translucency here, so the opacity below restores it as about 0.5.
        svg.replace(kCurrentColour, colour.name(QColor::HexRgb).toLatin1());
        QSvgRenderer renderer(svg);
        if (colour.alpha() != 255)
            painter->setOpacity(colour.alphaF());
        renderer.render(painter, rect);
        // Resets the opacity so the painter is not left translucent after drawing.
        painter->setOpacity(1);
    }

    // A transparent pixmap of the requested size, with the same drawing painted over the whole of
    // it.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override
    {
        return new CSymbolicIconEngine(m_svg, m_normal, m_disabled);
    }

    QString key() const override { return QStringLiteral("QuorvaneSymbolic"); }

private:
    QByteArray m_svg;
    QColor m_normal;
    QColor m_disabled;
};

} // namespace

// The drawings live in this library's resource, which nothing else would keep in a program.
static void InitResources()
{
    // The lambda runs only on the first call, so the resource is registered once however many
    // icons are made.
    static const bool done = [] {
        Q_INIT_RESOURCE(quorvane_icons);
        return true;
    }();
    (void)done;
}

QIcon BundledIcon(const QString& name, const QPalette& palette)
{
    InitResources();
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    // An empty name yields a null icon instead of probing ":/icons/.svg".
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QIcon();
    return QIcon(new CSymbolicIconEngine(file.readAll(), palette.color(QPalette::WindowText),
                                         palette.color(QPalette::Disabled, QPalette::WindowText)));
}

QIcon ThemedIcon(const char* themeName, const char* bundledName, const QPalette& palette)
{
    const QIcon bundled = BundledIcon(QString::fromLatin1(bundledName), palette);
    // An empty theme name skips the theme lookup. Otherwise fromTheme returns the drawing when the
    // theme has no icon of that name.
    if (!*themeName)
        return bundled;
    return QIcon::fromTheme(QString::fromLatin1(themeName), bundled);
}

QIcon CommandIcon(const COMMAND_INFO& info, const QPalette& palette)
{
    return ThemedIcon(info.themeIcon, info.bundledIcon, palette);
}

QIcon ProgramIcon()
{
    // Pictures of the sizes desktops ask for, so none needs a plug-in to read the drawing.
    InitResources();
    QSvgRenderer renderer(QStringLiteral(":/quorvane.svg"));
    QIcon icon;
    // The renderer draws the whole drawing into each pixmap. The painter is ended before the
    // pixmap is added so the drawing is complete.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
