// The editable path box of a path bar: the side's path, with a drop-down of the paths lately
// used on that side, newest first. Picking one asks the owner to go there; a typed path the
// owner refuses stays marked until it is edited.
#pragma once

#include <QComboBox>

class CRecentFileList;

// The list is read afresh whenever the drop-down opens, so every window offers what any
// window added. The box never adds to the list itself: the owner adds the paths it opened.
class CRecentPathBox : public QComboBox {
    Q_OBJECT
public:
    // `recent` must outlive the box.
    explicit CRecentPathBox(const CRecentFileList& recent, QWidget* parent = nullptr);

    // Shows `path`, takes any mark away and offers the list as it is now.
    void SetPath(const QString& path);
    QString TypedPath() const;
    // Marks the typed path as refused, `reason` in its tool tip, until it is edited.
    void MarkRefused(const QString& reason);
    bool IsMarkedRefused() const { return m_refused; }
    // The paths the drop-down offers, newest first.
    QStringList Offered() const;

    void showPopup() override;

signals:
    // A path was picked from the drop-down or Enter was pressed in the box.
    void GoRequested();

private:
    void Refill();
    void ClearMark();

    const CRecentFileList& m_recent;
    bool m_refused = false;
};
