// The bar above a text comparison pane: the side's path, editable, with buttons that open
// the typed path, choose another file and show the file's properties. A typed path that
// names no file is marked until the text is edited again.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class CTextPathBar : public QWidget {
    Q_OBJECT
public:
    explicit CTextPathBar(QWidget* parent = nullptr);

    // Shows the side's path ("" for none) and takes any mark away.
    void SetPath(const QString& path);
    QString TypedPath() const;
    // Marks the typed path as refused, `reason` in its tool tip.
    void MarkRefused(const QString& reason);
    bool IsMarkedRefused() const { return m_refused; }
    QLineEdit* Edit() const { return m_edit; }
    void SetPropertiesEnabled(bool enabled);

signals:
    void GoRequested();
    void ChangeRequested();
    void PropertiesRequested();

private:
    void ClearMark();

    QLineEdit* m_edit;
    QToolButton* m_properties;
    bool m_refused = false;
};
