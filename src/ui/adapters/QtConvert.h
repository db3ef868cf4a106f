// The one place where Qt values and the core's values meet: text (QString and UTF-8
// std::string), paths (the file system's bytes), colours and fonts.
#pragma once

#include "store/settings/Color.h"
#include "store/settings/LogFont.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);
// Paths keep their bytes both ways, whatever the locale (a file name need not be UTF-8).
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

QColor ToQColor(COLORREF color);
COLORREF ToColorRef(const QColor& color);

// A stored font description and a Qt font, the height converted at `dpi` (points x dpi / 72).
QFont ToQFont(const CLogFont& font, int dpi);
CLogFont ToLogFont(const QFont& font, int dpi);
