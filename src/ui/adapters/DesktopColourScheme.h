// Follows the desktop's preference for light or dark colours where the platform theme does
// not pass it on (some desktops' themes give Qt a light palette whatever the user chose). The
// preference is read from the desktop portal's appearance settings ("color-scheme") without
// waiting for it, and followed as the user changes it; with no portal nothing changes.
#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QPalette>

enum class ColourScheme { NoPreference, Dark, Light };

// The palette the program draws in for a preference, given the platform theme's palette: a
// dark one where dark is preferred and the platform's is light, else the platform's own.
QPalette PaletteForScheme(ColourScheme scheme, const QPalette& platform);

class CDesktopColourScheme : public QObject {
    Q_OBJECT
public:
    // Remembers the application's palette as the platform's and asks the portal.
    explicit CDesktopColourScheme(QObject* parent = nullptr);

    // Gives the application the palette for the preference.
    void Apply(ColourScheme scheme);

private slots:
    void OnSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void AskPortal();

    QPalette m_platform;
};
