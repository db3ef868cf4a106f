// A page of the sheets that set up or change a comparison. It is loaded from its sheet's
// session when it is made and writes back into that session only once the user has seen it,
// so that closing a sheet never changes what a page the user did not open shows.
#pragma once

#include <QWizardPage>

class CComparisonPage : public QWizardPage {
    Q_OBJECT
public:
    // `title` and `subTitle` head the page in a wizard; `tabCaption` names its tab in a dialog.
    CComparisonPage(const QString& title, const QString& subTitle, const QString& tabCaption,
                    QWidget* parent = nullptr);

    const QString& TabCaption() const { return m_tabCaption; }
    void SetTabCaption(const QString& caption) { m_tabCaption = caption; }
    // The window title of a wizard while the page is current.
    const QString& WizardCaption() const { return m_wizardCaption; }
    void SetWizardCaption(const QString& caption) { m_wizardCaption = caption; }
    bool WasShown() const { return m_shown; }
    // Writes what the page shows into its session.
    virtual void Save() = 0;
    // Whether what the page shows can be used; when not, the user is told why through
    // `prompt` and the sheet stays open.
    virtual bool Check(class IPrompt* prompt);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_tabCaption;
    QString m_wizardCaption;
    bool m_shown = false;
};
