// The status bar of a comparison window: the applet bar plus a pane with the comparison's
// state (an icon and a text) and, right of it, panes that tell what the two sides are.
#pragma once

#include "ui/app/AppletStatusBar.h"

#include <vector>

class CElidedLabel;
class QLabel;

// Every pane gives way in a narrow window, shortened with an ellipsis rather than cut off.
class CCompareStatusBar : public CAppletStatusBar {
    Q_OBJECT
public:
    explicit CCompareStatusBar(QWidget* parent = nullptr);

    void SetState(const QIcon& icon, const QString& text);
    QString StateText() const;
    // One pane per text after the state pane (the sides' sizes and times); none hides them.
    void SetSideTexts(const QStringList& texts);
    QStringList SideTexts() const;

private:
    QLabel* m_stateIcon;
    CElidedLabel* m_stateText;
    std::vector<CElidedLabel*> m_sideTexts;
};
