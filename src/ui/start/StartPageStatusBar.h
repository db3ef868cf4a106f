// The start page's status bar: the prompts of its commands, and how many records the history
// holds and how many of them are selected.
#pragma once

#include "ui/app/AppletStatusBar.h"

class QLabel;

class CStartPageStatusBar : public CAppletStatusBar {
    Q_OBJECT
public:
    explicit CStartPageStatusBar(QWidget* parent = nullptr);

    void SetCounts(int records, int selected);
    QString CountText() const;

private:
    QLabel* m_counts;
};
