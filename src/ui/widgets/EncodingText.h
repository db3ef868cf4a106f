// How a status bar names a text's encoding: by the name a Linux user reads everywhere else
// ("UTF-8", "UTF-16 LE", "ISO-8859-15"). Messages, settings and the encoding dialog keep the
// code page's number and description.
#pragma once

#include <QString>

QString StatusEncodingName(int encodingKind, int codePage);
