// "Compare Contents": the one content method the selected pairs are compared with again;
// OK stores its code into the operation.
#pragma once

#include <QDialog>

#include <vector>

class CCompareContents;
class QRadioButton;

class CCompareContentsDialog : public QDialog {
    Q_OBJECT
public:
    // `operation` must outlive the dialog.
    explicit CCompareContentsDialog(CCompareContents& operation, QWidget* parent = nullptr);

    void accept() override;

private:
    CCompareContents& m_operation;
    std::vector<std::pair<QRadioButton*, int>> m_methods;
};
