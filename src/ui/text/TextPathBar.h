// The bar above a text comparison pane: the side's path, editable, with the side's recent
// files, and buttons that open the typed path, choose another file and show the file's
// properties. A typed path that names no file is marked until the text is edited again.
#pragma once

#include <QWidget>

class CRecentFileList;
class CRecentPathBox;
class QLineEdit;
class QToolButton;

class CTextPathBar : public QWidget {
    Q_OBJECT
public:
    // `recent` (the side's recent files) must outlive the bar.
    explicit CTextPathBar(const CRecentFileList& recent, QWidget* parent = nullptr);

    // Shows the side's path ("" for none) and takes any mark away.
    void SetPath(const QString& path);
    QString TypedPath() const;
    // Marks the typed path as refused, `reason` in its tool tip.
    void MarkRefused(const QString& reason);
    bool IsMarkedRefused() const;
    QLineEdit* Edit() const;
    CRecentPathBox* Box() const { return m_box; }
    void SetPropertiesEnabled(bool enabled);

signals:
    void GoRequested();
    void ChangeRequested();
    void PropertiesRequested();

private:
    CRecentPathBox* m_box;
    QToolButton* m_properties;
};
