// The base of the sheets that set up a new comparison (wizard mode: one page after another,
// Finish on every page) or change an open one (dialog mode: the pages as tabs, OK and Cancel).
// The sheet holds its own copies of the sessions; only the pages the user has seen write
// back into them, and only when the sheet ends with Finish or OK.
#pragma once

#include "ui/sheets/ComparisonObjectsPage.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <map>
#include <vector>

class CComparisonPage;
class QTabWidget;
class QWizard;

// What the program offers every sheet: the AutoPick setting and the partner look-up that the
// application registered (none in a program without one).
SHEET_SERVICES ProgramSheetServices(IDesktopServices& desktop, IPrompt* prompt);
// Registers the look-up of the path last compared with a left path, for every sheet.
void SetProgramPartnerLookup(std::function<std::string(ObjectsKind, const std::string&)> lookup);

class CComparisonSettingsSheet : public QObject {
    Q_OBJECT
public:
    enum class Mode { Wizard, Dialog };

    // `dialogTitle` heads the sheet in dialog mode; a wizard is titled by its pages.
    CComparisonSettingsSheet(Mode mode, const QString& dialogTitle, const SHEET_SERVICES& services,
                             QWidget* parent);
    ~CComparisonSettingsSheet() override;

    Mode GetMode() const { return m_mode; }
    // The sheet's window: the wizard, or the tabbed dialog.
    QDialog* Window() const;
    // Null in dialog mode.
    QWizard* Wizard() const { return m_wizard; }
    // Shows the sheet until it is closed. True when it ended with Finish or OK, the shown
    // pages of the chosen kind having then written back.
    bool Run();
    // Ends a sheet that was shown without Run as Finish or OK would (tests, and callers that
    // show the sheet themselves); true when it closed.
    bool Accept();

signals:
    void Accepted();

protected:
    // Adds a page under `id` (the wizard's page number; the order of tabs in dialog mode).
    void AddPage(int id, CComparisonPage* page);
    CComparisonPage* Page(int id) const;
    // The page a wizard's Next goes to from `id`, or -1 for none: by default the next added.
    virtual int NextPage(int id) const;
    // The pages that edit the session the sheet ends with.
    virtual std::vector<int> KindPages() const;
    // Called once the sheet ended with Finish or OK and the pages wrote back; `lastPage` is
    // the wizard's current page (-1 in dialog mode).
    virtual void Finished(int lastPage);
    // The wizard's page changed to `id`.
    virtual void PageEntered(int id);

    const SHEET_SERVICES m_services;

private:
    class CSheetWizard;
    class CSheetDialog;
    friend class CSheetWizard;
    friend class CSheetDialog;

    // Whether every shown page of the kind can be used; shows the first that cannot.
    bool CanClose();
    void WriteBack();
    void WatchWindow();

    Mode m_mode;
    QWizard* m_wizard = nullptr;
    QDialog* m_dialog = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPointer<QDialog> m_window;
    std::map<int, CComparisonPage*> m_pages;
    bool m_accepted = false;
};
