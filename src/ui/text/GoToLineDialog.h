// The "Go to Line" dialog of a text editor of its own: a line number, absolute or relative to
// the caret's line, within the range the dialog shows.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QSpinBox;

// Lines are 1-based in the dialog and 0-based in its result.
class CGoToLineDialog : public QDialog {
    Q_OBJECT
public:
    CGoToLineDialog(int lineCount, int currentLine, QWidget* parent = nullptr);

    // The 0-based line chosen.
    int Line() const;
    void SetRelative(bool relative);
    void SetValue(int value);

private:
    // What the number counts from: 0, or the caret's line when it is relative.
    int Offset() const;
    void UpdateRange();

    int m_lineCount;
    int m_currentLine;
    QSpinBox* m_number;
    QLabel* m_range;
    QCheckBox* m_relative;
    bool m_relativeShown = false; // the number in the box is relative
};
