// What Rename and New Folder share: a name the user types, refused with a message while it
// is not a plain name (it holds "/" or is "." or ".."), which would move the entry out of its
// folder or act on the parent; the dialog then stays open.
#pragma once

#include <QDialog>

#include <memory>

class CFolderCompareItem;
class CSideBoxes;
class IPrompt;
class QLineEdit;
class QVBoxLayout;

class CEntryNameDialog : public QDialog {
    Q_OBJECT
public:
    ~CEntryNameDialog() override;

protected:
    CEntryNameDialog(IPrompt& prompt, QWidget* parent);

    // The full paths of the item's left and right entries.
    void AddNodePaths(QVBoxLayout* layout, const CFolderCompareItem& item);
    // The labelled name box, then the side boxes checked from `sideMask`.
    void AddNameAndSides(QVBoxLayout* layout, const QString& label, const QString& name,
                         int sideMask);
    // The typed name when it may be used: not empty, not `unchanged`, a plain name (else a
    // message), and at least one side chosen; an empty string otherwise.
    QString AcceptableName(const QString& unchanged) const;
    int SideMask() const;

private:
    IPrompt& m_prompt;
    QLineEdit* m_name = nullptr;
    std::unique_ptr<CSideBoxes> m_sides;
};
