// The first page of the synchronisation wizard when no command chose the rule: the five
// rules, each with what it does, the rules that would write to a read-only side disabled.
#pragma once

#include "fileops/SyncPlan.h"

#include <QWizardPage>

class CSyncWizard;
class QButtonGroup;
class QRadioButton;

class CSyncTypePage : public QWizardPage {
    Q_OBJECT
public:
    explicit CSyncTypePage(CSyncWizard& wizard);

    void initializePage() override;
    // Stores the chosen rule in the wizard.
    bool validatePage() override;

    QRadioButton* Choice(SyncType type) const;

private:
    CSyncWizard& m_wizard;
    QButtonGroup* m_choices;
};
