/*
 * Builds the concrete sheets. Each per-kind sheet copies an optional preset into its own session
 * and adds pages over that session, so Cancel leaves the caller's session untouched. The combo
 * wizard holds one session per kind. It branches from a start page through NextPage and limits
 * checking and saving to the chosen kind through KindPages. The file wizard shares one objects
 * page between a text and a hex session, and that page's current kind decides which one counts.
 * The free functions run a sheet modally; on acceptance they return a fresh copy of the resulting
 * session, or copy it into the edited one.
 */
#include "ui/sheets/ComparisonSheets.h"

#include "platform/XdgFolders.h"
#include "store/persist/FilterHistory.h"
#include "store/session/SessionFactory.h"
#include "store/session/SessionFlags.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/ComparisonFileFiltersPage.h"
#include "ui/sheets/ComparisonMethodsPage.h"
#include "ui/sheets/ComparisonObjectsPage.h"
#include "ui/sheets/ComparisonTextRulesPage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizard>

namespace {

// Page numbers of the new-comparison wizard.
enum ComboPage { START = 0, FOLDERS = 1, FILTERS = 2, METHODS = 3, TEXTS = 4, RULES = 5, HEX = 6 };

template <class Session> void CopyPreset(Session& to, const CCompareSession* preset)
{
    // A null preset, or one of another kind, leaves `to` at its defaults. For example, the combo
    // wizard given a text preset fills only its text session.
    if (auto* same = dynamic_cast<const Session*>(preset))
        to.CopyFrom(*same);
}

// The Filters page, its pick buttons looking in the folders `objects` shows.
CComparisonFileFiltersPage* MakeFiltersPage(CFolderCompareSession& session,
                                            const CComparisonObjectsPage* objects)
{
    CFilterHistory& history = CFilterHistory::Instance();
    // The page gets the shared history's four filter lists and the folder-compare settings.
    auto* page =
        new CComparisonFileFiltersPage(session,
                                       {history.FileIncludes(), history.FileExcludes(),
                                        history.FolderIncludes(), history.FolderExcludes()},
                                       CFolderCompareSettings::Instance());
    // The lambda reads the objects page on every call, so picks look in the folders typed now
    // rather than those the session held. `objects` belongs to the same sheet as the filters page.
    page->SetPathSource([objects] {
        const OBJECTS_PAGE shown = objects->Shown();
        std::string paths[2];
        for (int side = 0; side < 2; ++side)
            ResolveTypedPath(shown.paths[side], true, GetHomeFolder(), paths[side]);
        return std::make_pair(paths[0], paths[1]);
    });
    return page;
}

CComparisonTextRulesPage* MakeRulesPage(CTextCompareSession& session)
{
    auto* page = new CComparisonTextRulesPage(session, CFilterHistory::Instance().LineFilters(),
                                              CTextCompareSettings::Instance().m_presetLineFilters);
    page->SetWizardCaption(QObject::tr("Compare Files in Text"));
    return page;
}

} // namespace

CComparisonStartPage::CComparisonStartPage(QWidget* parent)
    : CComparisonPage(QString(), QString(), QString(), parent)
{
    // The start page has no title, subtitle or tab caption; only its wizard caption names the
    // window.
    SetWizardCaption(tr("Compare Wizard"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("What do you want to do now?"), this));
    const std::pair<QString, int> choices[] = {{tr("Compare Folders"), ST_FOLDER_COMPARE},
                                               {tr("Compare Files in Text"), ST_TEXT_COMPARE},
                                               {tr("Compare Files in Hex"), ST_HEX_COMPARE}};
    for (const auto& [text, type] : choices) {
        auto* button = new QPushButton(text, this);
        // Each button carries its own session type, which the combo wizard stores before moving
        // on.
        connect(button, &QPushButton::clicked, this, [this, type] { emit KindChosen(type); });
        layout->addWidget(button);
    }
    layout->addStretch();
}

CFolderComparisonSettingsSheet::CFolderComparisonSettingsSheet(Mode mode,
                                                               const CFolderCompareSession* preset,
                                                               const QString& dialogTitle,
                                                               const SHEET_SERVICES& services,
                                                               QWidget* parent)
    : CComparisonSettingsSheet(mode, dialogTitle, services, parent)
{
    CopyPreset(m_session, preset);
    auto* objects = new CComparisonObjectsPage(ObjectsKind::Folders, m_session, m_services);
    // Ids 0, 1 and 2 make the default NextPage walk objects, filters and methods in that order.
    AddPage(0, objects);
    for (auto [id, page] :
         {std::pair<int, CComparisonPage*>{1, MakeFiltersPage(m_session, objects)},
          {2, new CComparisonMethodsPage(m_session)}}) {
        // The caption is set before AddPage so that it can title the wizard when no earlier page
        // has one.
        page->SetWizardCaption(tr("Compare Folders"));
        AddPage(id, page);
    }
}

CTextComparisonSettingsSheet::CTextComparisonSettingsSheet(Mode mode,
                                                           const CTextCompareSession* preset,
                                                           const QString& dialogTitle,
                                                           const SHEET_SERVICES& services,
                                                           QWidget* parent)
    : CComparisonSettingsSheet(mode, dialogTitle, services, parent)
{
    CopyPreset(m_session, preset);
    AddPage(0, new CComparisonObjectsPage(ObjectsKind::Text, m_session, m_services));
    AddPage(1, MakeRulesPage(m_session));
}

void CTextComparisonSettingsSheet::Finished(int lastPage)
{
    // Dialog mode passes -1, so OK always records the filter; a wizard records it only when Finish
    // is pressed on the rules page.
    if (lastPage == -1 || lastPage == 1)
        static_cast<CComparisonTextRulesPage*>(Page(1))->RememberLineFilter();
}

CHexComparisonSettingsSheet::CHexComparisonSettingsSheet(Mode mode,
                                                         const CHexCompareSession* preset,
                                                         const QString& dialogTitle,
                                                         const SHEET_SERVICES& services,
                                                         QWidget* parent)
    : CComparisonSettingsSheet(mode, dialogTitle, services, parent)
{
    CopyPreset(m_session, preset);
    // The hex sheet has a single page, so its wizard has nothing after the objects page.
    AddPage(0, new CComparisonObjectsPage(ObjectsKind::Hex, m_session, m_services));
}

CComboComparisonWizard::CComboComparisonWizard(const CCompareSession* preset,
                                               const SHEET_SERVICES& services, QWidget* parent)
    : CComparisonSettingsSheet(Mode::Wizard, QString(), services, parent)
{
    // Only the session of the preset's own kind receives it; the other two keep their defaults.
    CopyPreset(m_folder, preset);
    CopyPreset(m_text, preset);
    CopyPreset(m_hex, preset);
    auto* start = new CComparisonStartPage;
    connect(start, &CComparisonStartPage::KindChosen, this, [this](int type) {
        // next() then asks NextPage(START), which lands on the chosen kind's first page. Before
        // any choice m_type is 0, so NextPage(START) is -1 and KindPages is empty.
        m_type = type;
        Wizard()->next();
    });
    AddPage(START, start);
    auto* folders = new CComparisonObjectsPage(ObjectsKind::Folders, m_folder, m_services);
    AddPage(FOLDERS, folders);
    CComparisonPage* filters = MakeFiltersPage(m_folder, folders);
    CComparisonPage* methods = new CComparisonMethodsPage(m_folder);
    filters->SetWizardCaption(tr("Compare Folders"));
    methods->SetWizardCaption(tr("Compare Folders"));
    AddPage(FILTERS, filters);
    AddPage(METHODS, methods);
    AddPage(TEXTS, new CComparisonObjectsPage(ObjectsKind::Text, m_text, m_services));
    AddPage(RULES, MakeRulesPage(m_text));
    AddPage(HEX, new CComparisonObjectsPage(ObjectsKind::Hex, m_hex, m_services));
    // Sets the start page's button bar right away instead of waiting for a page change.
    PageEntered(START);
}

int CComboComparisonWizard::NextPage(int id) const
{
    switch (id) {
    case START:
        // For example, choosing text gives START to 4, then 5, then -1; folders give 1, 2, 3, then
        // -1.
        return m_type == ST_FOLDER_COMPARE ? FOLDERS
               : m_type == ST_TEXT_COMPARE ? TEXTS
               : m_type == ST_HEX_COMPARE  ? HEX
                                           : -1;
    case FOLDERS:
    case FILTERS:
        return id + 1;
    case TEXTS:
        return RULES;
    default:
        return -1;
    }
}

std::vector<int> CComboComparisonWizard::KindPages() const
{
    // Limits checks and saves to the chosen kind. For example, a user who opened the folder pages,
    // went back and chose text saves only the text pages.
    switch (m_type) {
    case ST_FOLDER_COMPARE:
        return {FOLDERS, FILTERS, METHODS};
    case ST_TEXT_COMPARE:
        return {TEXTS, RULES};
    case ST_HEX_COMPARE:
        return {HEX};
    default:
        return {};
    }
}

void CComboComparisonWizard::PageEntered(int id)
{
    QWizard* wizard = Wizard();
    if (id == START)
        wizard->setButtonLayout({QWizard::Stretch, QWizard::CancelButton});
    else
        wizard->setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton,
                                 QWizard::FinishButton, QWizard::CancelButton});
}

void CComboComparisonWizard::Finished(int lastPage)
{
    // This sheet is always a wizard, so -1 never arrives; the filter is recorded only when Finish
    // is pressed on the rules page.
    if (lastPage == RULES)
        static_cast<CComparisonTextRulesPage*>(Page(RULES))->RememberLineFilter();
}

const CCompareSession* CComboComparisonWizard::Session() const
{
    switch (m_type) {
    case ST_FOLDER_COMPARE:
        return &m_folder;
    case ST_TEXT_COMPARE:
        return &m_text;
    case ST_HEX_COMPARE:
        return &m_hex;
    default:
        return nullptr;
    }
}

CFileComparisonWizard::CFileComparisonWizard(const CCompareSession* preset, bool hex,
                                             const SHEET_SERVICES& services, QWidget* parent)
    : CComparisonSettingsSheet(Mode::Wizard, QString(), services, parent)
{
    CopyPreset(m_text, preset);
    CopyPreset(m_hex, preset);
    // One pair of paths for both kinds, whichever the preset was.
    if (preset != nullptr) {
        // Both sessions get the preset's two paths, so switching the kind on the objects page
        // keeps the same files.
        m_text.objects[0].path = m_hex.objects[0].path = preset->objects[0].path;
        m_text.objects[1].path = m_hex.objects[1].path = preset->objects[1].path;
    }
    // The objects page edits m_text and is also given m_hex; the kind it shows decides which
    // session counts. It starts as hex when `hex` is set.
    m_objects = new CComparisonObjectsPage(hex ? ObjectsKind::Hex : ObjectsKind::Text, m_text,
                                           m_services, &m_hex);
    AddPage(0, m_objects);
    AddPage(1, MakeRulesPage(m_text));
}

bool CFileComparisonWizard::IsHex() const
{
    return m_objects->Kind() == ObjectsKind::Hex;
}

int CFileComparisonWizard::NextPage(int id) const
{
    // From page 0 a text comparison goes on to the rules; a hex comparison ends there.
    return id == 0 && !IsHex() ? 1 : -1;
}

std::vector<int> CFileComparisonWizard::KindPages() const
{
    // In hex mode the rules page is neither checked nor saved, even if it was shown before the
    // kind changed.
    if (IsHex())
        return {0};
    return {0, 1};
}

void CFileComparisonWizard::Finished(int lastPage)
{
    if (lastPage == 1)
        static_cast<CComparisonTextRulesPage*>(Page(1))->RememberLineFilter();
}

const CCompareSession& CFileComparisonWizard::Session() const
{
    return IsHex() ? static_cast<const CCompareSession&>(m_hex) : m_text;
}

namespace {

std::unique_ptr<CCompareSession> CopyOf(const CCompareSession& session)
{
    // NewSession picks the session class from the type, and CopyFrom fills it. The caller owns the
    // copy, while the sheet's session dies with the sheet.
    std::unique_ptr<CCompareSession> copy = NewSession(session.type);
    copy->CopyFrom(session);
    return copy;
}

template <class Sheet, class Session>
std::unique_ptr<CCompareSession> RunSheet(const CCompareSession& preset,
                                          const SHEET_SERVICES& services, QWidget* parent)
{
    // A preset whose class does not match Session gives null, so the sheet starts from defaults.
    Sheet sheet(CComparisonSettingsSheet::Mode::Wizard, dynamic_cast<const Session*>(&preset),
                QString(), services, parent);
    // The sheet is local, so after Cancel nothing of its session leaves this function.
    return sheet.Run() ? CopyOf(sheet.Session()) : nullptr;
}

} // namespace

std::unique_ptr<CCompareSession>
RunComparisonWizard(const CCompareSession& preset, const SHEET_SERVICES& services, QWidget* parent)
{
    switch (preset.type) {
    case ST_FOLDER_COMPARE:
        return RunSheet<CFolderComparisonSettingsSheet, CFolderCompareSession>(preset, services,
                                                                               parent);
    case ST_TEXT_COMPARE:
        return RunSheet<CTextComparisonSettingsSheet, CTextCompareSession>(preset, services,
                                                                           parent);
    // Any type other than folder or text gets the hex sheet.
    default:
        return RunSheet<CHexComparisonSettingsSheet, CHexCompareSession>(preset, services, parent);
    }
}

std::unique_ptr<CCompareSession> RunFileComparisonWizard(const CCompareSession& preset, bool hex,
                                                         const SHEET_SERVICES& services,
                                                         QWidget* parent)
{
    CFileComparisonWizard wizard(&preset, hex, services, parent);
    // The wizard returns the session of whichever kind its objects page ended on.
    return wizard.Run() ? CopyOf(wizard.Session()) : nullptr;
}

namespace {

template <typename Sheet, typename Session>
bool EditAs(Session& session, const QString& kind, const SHEET_SERVICES& services, QWidget* parent)
{
    // The title is the kind's text followed by the session's title.
    Sheet sheet(CComparisonSettingsSheet::Mode::Dialog, &session,
                kind + PathToQString(session.GetTitle(false)), services, parent);
    if (!sheet.Run())
        return false;
    // Only OK copies back; Cancel leaves `session` as it was.
    session.CopyFrom(sheet.Session());
    return true;
}

} // namespace

bool EditSessionSettings(CCompareSession& session, const SHEET_SERVICES& services, QWidget* parent)
{
    // Tries folder, then text, then hex. A session of any other class gets no dialog and false.
    if (auto* folder = dynamic_cast<CFolderCompareSession*>(&session))
        return EditAs<CFolderComparisonSettingsSheet>(
            *folder, QObject::tr("Folder Comparison Settings - "), services, parent);
    if (auto* text = dynamic_cast<CTextCompareSession*>(&session))
        return EditAs<CTextComparisonSettingsSheet>(
            *text, QObject::tr("Text Comparison Settings - "), services, parent);
    if (auto* hex = dynamic_cast<CHexCompareSession*>(&session))
        return EditAs<CHexComparisonSettingsSheet>(*hex, QObject::tr("Hex Comparison Settings - "),
                                                   services, parent);
    return false;
}
