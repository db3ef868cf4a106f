// The view of a comparison kind whose own view is not in the program yet: it shows the
// window's title and the two paths and says plainly that the comparison itself is not shown.
#pragma once

#include "ui/app/ComparisonView.h"

class QLabel;

class CPlaceholderView : public CComparisonView {
    Q_OBJECT
public:
    explicit CPlaceholderView(QWidget* parent = nullptr);

    int OpenComparison(const CCompareSession& session) override;
    QString StateText() const override;

private:
    QLabel* m_title;
    QLabel* m_paths[2];
    QLabel* m_notice;
};
