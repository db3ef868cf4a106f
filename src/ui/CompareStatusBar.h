// The status bar of a comparison window: the applet bar plus a pane with the comparison's
// state (an icon and a text) at its right end.
#pragma once

#include "AppletStatusBar.h"

class QLabel;

class CCompareStatusBar : public CAppletStatusBar {
    Q_OBJECT
public:
    explicit CCompareStatusBar(QWidget* parent = nullptr);

    void SetState(const QIcon& icon, const QString& text);
    QString StateText() const;

private:
    QLabel* m_stateIcon;
    QLabel* m_stateText;
};
