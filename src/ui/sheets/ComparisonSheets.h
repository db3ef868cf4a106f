// The sheets over the comparison pages: one per kind of comparison (in wizard mode for a new
// one, in dialog mode for the settings of an open one), the new-comparison wizard that first
// asks for the kind, and the file wizard that asks whether to compare files as text or bytes.
#pragma once

#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"
#include "ui/sheets/ComparisonPage.h"
#include "ui/sheets/ComparisonSettingsSheet.h"

#include <memory>

class CComparisonObjectsPage;
class CComparisonTextRulesPage;

// The first page of the new-comparison wizard: which kind of comparison to set up.
class CComparisonStartPage : public CComparisonPage {
    Q_OBJECT
public:
    explicit CComparisonStartPage(QWidget* parent = nullptr);
    void Save() override {}

signals:
    // The session type chosen: 100 folders, 120 text, 130 hex.
    void KindChosen(int type);
};

class CFolderComparisonSettingsSheet : public CComparisonSettingsSheet {
    Q_OBJECT
public:
    // `preset`, when given, is copied into the sheet's session.
    CFolderComparisonSettingsSheet(Mode mode, const CFolderCompareSession* preset,
                                   const QString& dialogTitle, const SHEET_SERVICES& services,
                                   QWidget* parent = nullptr);
    const CFolderCompareSession& Session() const { return m_session; }

private:
    CFolderCompareSession m_session;
};

class CTextComparisonSettingsSheet : public CComparisonSettingsSheet {
    Q_OBJECT
public:
    CTextComparisonSettingsSheet(Mode mode, const CTextCompareSession* preset,
                                 const QString& dialogTitle, const SHEET_SERVICES& services,
                                 QWidget* parent = nullptr);
    const CTextCompareSession& Session() const { return m_session; }

protected:
    void Finished(int lastPage) override;

private:
    CTextCompareSession m_session;
};

class CHexComparisonSettingsSheet : public CComparisonSettingsSheet {
    Q_OBJECT
public:
    CHexComparisonSettingsSheet(Mode mode, const CHexCompareSession* preset,
                                const QString& dialogTitle, const SHEET_SERVICES& services,
                                QWidget* parent = nullptr);
    const CHexCompareSession& Session() const { return m_session; }

private:
    CHexCompareSession m_session;
};

// Always a wizard: page 0 asks for the kind and jumps to its first page (1 folders, 4 text,
// 6 bytes); Back from there returns to page 0.
class CComboComparisonWizard : public CComparisonSettingsSheet {
    Q_OBJECT
public:
    // `preset`, of any kind, is copied into the session of its kind.
    CComboComparisonWizard(const CCompareSession* preset, const SHEET_SERVICES& services,
                           QWidget* parent = nullptr);
    // The session of the kind chosen on page 0; null before a kind was chosen.
    const CCompareSession* Session() const;

protected:
    int NextPage(int id) const override;
    std::vector<int> KindPages() const override;
    void Finished(int lastPage) override;
    void PageEntered(int id) override;

private:
    CFolderCompareSession m_folder;
    CTextCompareSession m_text;
    CHexCompareSession m_hex;
    int m_type = 0;
};

// Always a wizard: two files and whether to compare them as text (then the rules follow) or
// as bytes.
class CFileComparisonWizard : public CComparisonSettingsSheet {
    Q_OBJECT
public:
    // `preset`, a text or hex session, is copied into the session of its kind; `hex` is the
    // kind chosen at first.
    CFileComparisonWizard(const CCompareSession* preset, bool hex, const SHEET_SERVICES& services,
                          QWidget* parent = nullptr);
    // The session of the chosen kind.
    const CCompareSession& Session() const;

protected:
    int NextPage(int id) const override;
    std::vector<int> KindPages() const override;
    void Finished(int lastPage) override;

private:
    bool IsHex() const;

    CTextCompareSession m_text;
    CHexCompareSession m_hex;
    CComparisonObjectsPage* m_objects = nullptr;
};

// Runs the sheet of `preset`'s kind as a wizard preset with it: the session it finished with,
// or null when it was cancelled.
std::unique_ptr<CCompareSession>
RunComparisonWizard(const CCompareSession& preset, const SHEET_SERVICES& services, QWidget* parent);
// Runs the file wizard preset with `preset`'s paths, the kind starting at hex with `hex`.
std::unique_ptr<CCompareSession> RunFileComparisonWizard(const CCompareSession& preset, bool hex,
                                                         const SHEET_SERVICES& services,
                                                         QWidget* parent);

// The settings dialog of a stored comparison (a history record): the sheet of its kind in
// dialog mode, titled "<Kind> Comparison Settings - " and the session's title; OK copies the
// edited session into `session`. True when it did.
bool EditSessionSettings(CCompareSession& session, const SHEET_SERVICES& services, QWidget* parent);
