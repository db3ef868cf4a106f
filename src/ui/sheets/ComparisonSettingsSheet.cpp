/*
 * Builds a sheet's window as either a QWizard whose page order the sheet decides, or a tabbed
 * dialog with OK and Cancel, and keeps the pages in a map keyed by id. Both windows send
 * acceptance through CanClose, which runs Check on each shown page of the kind and keeps the
 * window open at the first refusal. Once the window reports accepted, the sheet saves the shown
 * pages, calls Finished and emits Accepted. Run and Accept both use that path. The program-wide
 * partner look-up lives in a function-local static, which SetProgramPartnerLookup replaces and
 * ProgramSheetServices hands to each sheet's services.
 */
#include "ui/sheets/ComparisonSettingsSheet.h"

#include "store/settings/AppSettings.h"
#include "ui/sheets/ComparisonPage.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWizard>

namespace {

std::function<std::string(ObjectsKind, const std::string&)>& PartnerLookup()
{
    // Created on first use and shared by every sheet; it stays empty until SetProgramPartnerLookup
    // registers a look-up.
    static std::function<std::string(ObjectsKind, const std::string&)> lookup;
    return lookup;
}

} // namespace

SHEET_SERVICES ProgramSheetServices(IDesktopServices& desktop, IPrompt* prompt)
{
    // AutoPick is read from the application settings each time services are built.
    return {.desktop = desktop,
            .prompt = prompt,
            .partnerOf = PartnerLookup(),
            .autoPick = CAppSettings::Instance().m_autoPick};
}

void SetProgramPartnerLookup(std::function<std::string(ObjectsKind, const std::string&)> lookup)
{
    PartnerLookup() = std::move(lookup);
}

class CComparisonSettingsSheet::CSheetWizard : public QWizard {
public:
    CSheetWizard(CComparisonSettingsSheet& sheet, QWidget* parent) : QWizard(parent), m_sheet(sheet)
    {
    }

    // Next follows the sheet's NextPage rather than QWizard's id order, so subclasses can branch
    // or skip; -1 tells QWizard there is no next page.
    int nextId() const override { return m_sheet.NextPage(currentId()); }
    bool validateCurrentPage() override
    {
        auto* page = dynamic_cast<CComparisonPage*>(currentPage());
        // Pages that are not CComparisonPage pass; a comparison page refuses through its own
        // Check, which tells the user why.
        return page == nullptr || page->Check(m_sheet.m_services.prompt);
    }
    void accept() override
    {
        // Finish closes only when the current page and every shown page of the kind pass. Only
        // then does QWizard::accept emit accepted, which starts the write-back.
        if (validateCurrentPage() && m_sheet.CanClose())
            QWizard::accept();
    }

private:
    CComparisonSettingsSheet& m_sheet;
};

class CComparisonSettingsSheet::CSheetDialog : public QDialog {
public:
    CSheetDialog(CComparisonSettingsSheet& sheet, QWidget* parent) : QDialog(parent), m_sheet(sheet)
    {
    }

    void accept() override
    {
        // OK closes only when CanClose passes, so a failing shown tab keeps the dialog open.
        if (m_sheet.CanClose())
            QDialog::accept();
    }

private:
    CComparisonSettingsSheet& m_sheet;
};

CComparisonSettingsSheet::CComparisonSettingsSheet(Mode mode, const QString& dialogTitle,
                                                   const SHEET_SERVICES& services, QWidget* parent)
    : QObject(parent), m_services(services), m_mode(mode)
{
    if (mode == Mode::Wizard) {
        m_wizard = new CSheetWizard(*this, parent);
        m_wizard->setWizardStyle(QWizard::ModernStyle);
        // Finish is offered on every page, so a wizard can end before later pages were ever shown;
        // those pages then neither check nor save.
        m_wizard->setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
        // Every page is marked final, so without this option Next would vanish; with it, Next
        // stays on the bar, disabled where NextPage returns -1.
        m_wizard->setOption(QWizard::HaveNextButtonOnLastPage, true);
        m_wizard->setButtonText(QWizard::BackButton, tr("< &Back"));
        m_wizard->setButtonText(QWizard::NextButton, tr("&Next >"));
        m_wizard->setButtonText(QWizard::FinishButton, tr("&Finish"));
        m_wizard->setButtonText(QWizard::CancelButton, tr("Cancel"));
        connect(m_wizard, &QWizard::currentIdChanged, this, [this](int id) {
            // A page without a wizard caption keeps the previous title.
            if (auto* page = Page(id); page != nullptr && !page->WizardCaption().isEmpty())
                m_wizard->setWindowTitle(page->WizardCaption());
            PageEntered(id);
        });
        WatchWindow();
        // Returning here leaves m_dialog and m_tabs null, which AddPage and CanClose test to tell
        // the modes apart.
        return;
    }
    m_dialog = new CSheetDialog(*this, parent);
    m_dialog->setWindowTitle(dialogTitle);
    auto* layout = new QVBoxLayout(m_dialog);
    m_tabs = new QTabWidget(m_dialog);
    layout->addWidget(m_tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    // The sheet's dialog overrides accept, so OK goes through CanClose before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, m_dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    layout->addWidget(buttons);
    WatchWindow();
}

CComparisonSettingsSheet::~CComparisonSettingsSheet()
{
    // m_window is a QPointer, so if the parent already destroyed the window, data() is null and
    // the delete does nothing.
    delete m_window.data();
}

void CComparisonSettingsSheet::WatchWindow()
{
    m_window = Window();
    // accepted is emitted only when QDialog::accept really runs, after the checks passed, so the
    // write-back happens once per accepted close.
    connect(m_window, &QDialog::accepted, this, [this] {
        // Set before WriteBack so that Run reports success once exec returns.
        m_accepted = true;
        WriteBack();
        emit Accepted();
    });
}

QDialog* CComparisonSettingsSheet::Window() const
{
    // QWizard derives from QDialog, so both modes expose one window type.
    return m_wizard != nullptr ? static_cast<QDialog*>(m_wizard) : m_dialog;
}

void CComparisonSettingsSheet::AddPage(int id, CComparisonPage* page)
{
    // The map keeps pages ordered by id, which NextPage and the default KindPages rely on; in
    // dialog mode tabs are appended in call order instead.
    m_pages[id] = page;
    if (m_wizard != nullptr) {
        // Finish ends the wizard from any page.
        page->setFinalPage(true);
        m_wizard->setPage(id, page);
        // The wizard takes the caption of the first page that has one when it is added; captions
        // set later show only through the page-change handler.
        if (m_wizard->windowTitle().isEmpty())
            m_wizard->setWindowTitle(page->WizardCaption());
    } else {
        m_tabs->addTab(page, page->TabCaption());
    }
}

CComparisonPage* CComparisonSettingsSheet::Page(int id) const
{
    const auto found = m_pages.find(id);
    return found == m_pages.end() ? nullptr : found->second;
}

int CComparisonSettingsSheet::NextPage(int id) const
{
    // upper_bound gives the smallest id above `id`. With ids {0, 1, 2}, 1 gives 2 and 2 gives -1;
    // with ids {0, 4}, 0 gives 4.
    const auto found = m_pages.upper_bound(id);
    return found == m_pages.end() ? -1 : found->first;
}

std::vector<int> CComparisonSettingsSheet::KindPages() const
{
    std::vector<int> ids;
    // By default every added page counts, in ascending id order.
    for (const auto& [id, page] : m_pages)
        ids.push_back(id);
    return ids;
}

void CComparisonSettingsSheet::Finished(int)
{
}

void CComparisonSettingsSheet::PageEntered(int)
{
}

bool CComparisonSettingsSheet::CanClose()
{
    for (int id : KindPages()) {
        CComparisonPage* page = Page(id);
        // Unseen pages are skipped, so a value the user never looked at cannot block closing.
        if (page == nullptr || !page->WasShown() || page->Check(m_services.prompt))
            continue;
        if (m_tabs != nullptr)
            m_tabs->setCurrentWidget(page);
        return false;
    }
    return true;
}

void CComparisonSettingsSheet::WriteBack()
{
    // Only shown pages of the kind save, in KindPages order. Finished then learns the wizard's
    // current page, or -1 in dialog mode.
    for (int id : KindPages())
        if (CComparisonPage* page = Page(id); page != nullptr && page->WasShown())
            page->Save();
    Finished(m_wizard != nullptr ? m_wizard->currentId() : -1);
}

bool CComparisonSettingsSheet::Run()
{
    // Reset so that a second Run cannot report an earlier acceptance; the accepted handler sets it
    // while exec is running.
    m_accepted = false;
    Window()->exec();
    return m_accepted;
}

bool CComparisonSettingsSheet::Accept()
{
    // This goes through the sheet's own accept, so the same checks can refuse and leave the window
    // open.
    Window()->accept();
    return Window()->result() == QDialog::Accepted;
}
