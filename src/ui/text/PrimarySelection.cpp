/*
 * Keeps the last offered text in the system's primary selection, or in a static string where the
 * clipboard has none, and reads it back from the same place.
 */
#include "ui/text/PrimarySelection.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QString& KeptInside()
{
    static QString text;
    return text;
}

} // namespace

namespace PrimarySelection {

void Offer(const QString& text)
{
    if (text.isEmpty())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
    else
        KeptInside() = text;
}

QString Text()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Before any offer, the kept text is empty.
    return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : KeptInside();
}

} // namespace PrimarySelection
