/*
 * Names an encoding for the status bar: UTF-8 and the two UTF-16 byte orders by fixed names, any
 * other by its code page's iconv name, or by its number when no name is known.
 */
#include "ui/widgets/EncodingText.h"

#include "platform/CodePages.h"
#include "text/TextFileTypes.h"

QString StatusEncodingName(int encodingKind, int codePage)
{
    switch (encodingKind) {
    case EncodingUtf8:
        return QStringLiteral("UTF-8");
    case EncodingUcs2Le:
        return QStringLiteral("UTF-16 LE");
    case EncodingUcs2Be:
        return QStringLiteral("UTF-16 BE");
    default: {
        const std::string name = GetCodePageIconvName(codePage);
        return name.empty() ? QStringLiteral("code page %1").arg(codePage)
                            : QString::fromStdString(name);
    }
    }
}
