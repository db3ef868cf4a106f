// A one-line status text that gives way to its neighbours: with less room than it needs it is
// shortened in the middle, where an ellipsis stands for what is left out, and it shows the
// whole text as its tool tip; a long text never holds its window wide.
#pragma once

#include <QLabel>

class CElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit CElidedLabel(QWidget* parent = nullptr);

    // The text as it is painted at the label's present width.
    QString ShownText() const;
    // A few characters: the label takes what room is left, its size hint what it wants.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
