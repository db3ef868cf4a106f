/*
 * Keeps the application's palette in step with the desktop portal's colour-scheme setting. The
 * constructor stores the palette Qt started with as the platform's, subscribes to the portal's
 * SettingChanged signal and sends one asynchronous Read. Both the reply and later signals go
 * through SchemeOf to Apply, which swaps in a dark palette only when dark is preferred and the
 * platform palette is light. Without a session bus none of this happens and the palette stays as
 * Qt set it.
 */
#include "ui/adapters/DesktopColourScheme.h"

#include "ui/widgets/DarkPalette.h"
#include "ui/widgets/ReadableColour.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const char* const PORTAL_SERVICE = "org.freedesktop.portal.Desktop";
const char* const PORTAL_PATH = "/org/freedesktop/portal/desktop";
const char* const SETTINGS_INTERFACE = "org.freedesktop.portal.Settings";
const char* const APPEARANCE = "org.freedesktop.appearance";
const char* const COLOR_SCHEME = "color-scheme";

// The portal's value: 1 prefers dark, 2 prefers light, 0 has no preference. Older portals
// wrap it in one more variant.
ColourScheme SchemeOf(QVariant value)
{
    // Unwraps as many QDBusVariant layers as there are, so a doubly wrapped reply from an older
    // portal reads the same as a bare value.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // Any number other than 1 or 2 counts as no preference, and so does a value that does not
    // convert, since toUInt then gives 0.
    switch (value.toUInt()) {
    case 1:
        return ColourScheme::Dark;
    case 2:
        return ColourScheme::Light;
    default:
        return ColourScheme::NoPreference;
    }
}

} // namespace

QPalette PaletteForScheme(ColourScheme scheme, const QPalette& platform)
{
    // Dark with a light platform palette gives DarkPalette(). Dark with an already dark platform
    // palette, Light and NoPreference all give the stored platform palette, so turning from dark
    // back to light restores it.
    return scheme == ColourScheme::Dark && !IsDarkPalette(platform) ? DarkPalette() : platform;
}

CDesktopColourScheme::CDesktopColourScheme(QObject* parent)
    : QObject(parent), m_platform(QApplication::palette())
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(PORTAL_SERVICE, PORTAL_PATH, SETTINGS_INTERFACE, "SettingChanged", this,
                SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
    AskPortal();
}

void CDesktopColourScheme::Apply(ColourScheme scheme)
{
    const QPalette palette = PaletteForScheme(scheme, m_platform);
    // An unchanged palette is not set again, so a repeated setting sends no palette change through
    // the application.
    if (palette != QApplication::palette())
        QApplication::setPalette(palette);
}

void CDesktopColourScheme::AskPortal()
{
    QDBusMessage read =
        QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, SETTINGS_INTERFACE, "Read");
    read << QString(APPEARANCE) << QString(COLOR_SCHEME);
    // Answered later: start-up never waits on the portal.
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* answered) {
                const QDBusPendingReply<QVariant> reply = *answered;
                // A failed read, with no portal or no such setting, leaves the palette as it is.
                if (!reply.isError())
                    Apply(SchemeOf(reply.value()));
                answered->deleteLater();
            });
}

void CDesktopColourScheme::OnSettingChanged(const QString& group, const QString& key,
                                            const QDBusVariant& value)
{
    if (group == APPEARANCE && key == COLOR_SCHEME)
        Apply(SchemeOf(value.variant()));
}
