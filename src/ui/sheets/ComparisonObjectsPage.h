// "Objects": the two paths of a comparison and their "Compare as read-only" boxes. Each path
// row offers the side's recent paths, takes dropped files and has a chooser behind
// "Browse..."; the file rows can be swapped, and a wizard that has not chosen between a text
// and a hex comparison yet asks for it here.
#pragma once

#include "app/ComparisonPages.h"
#include "ui/sheets/ComparisonPage.h"

#include <functional>
#include <string>

class CCompareSession;
class CRecentFileList;
class CRecentPathBox;
class IDesktopServices;
class IPrompt;
class QCheckBox;
class QRadioButton;

enum class ObjectsKind { Folders, Text, Hex };

// What the pages of a sheet ask of the program around them.
struct SHEET_SERVICES {
    IDesktopServices& desktop;
    IPrompt* prompt = nullptr;
    // The path last compared with `leftPath` in comparisons of `kind`, or an empty text; asked
    // when a path is picked from the first row's drop-down while AutoPick is on.
    std::function<std::string(ObjectsKind kind, const std::string& leftPath)> partnerOf;
    bool autoPick = true;
};

class CComparisonObjectsPage : public CComparisonPage {
    Q_OBJECT
public:
    // A page of one kind over `session`. With `hexSession` the page edits files whose kind the
    // user chooses ("Compare in:"), starting with `kind` (Text or Hex), and writes into the
    // session of the chosen kind (`session` for text). The sessions and `services` must
    // outlive the page.
    CComparisonObjectsPage(ObjectsKind kind, CCompareSession& session,
                           const SHEET_SERVICES& services, CCompareSession* hexSession = nullptr,
                           QWidget* parent = nullptr);

    ObjectsKind Kind() const { return m_kind; }
    // Changes the kind of a page that offers the choice.
    void SetKind(ObjectsKind kind);
    // The rows as shown, "~/" not yet expanded.
    OBJECTS_PAGE Shown() const;
    // Expands the typed paths; when one cannot be used, tells the user why and returns false.
    bool Check(IPrompt* prompt) override;

    void Save() override;

signals:
    void KindChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsFolders() const { return m_kind == ObjectsKind::Folders; }
    const CRecentFileList& RecentList(int side) const;
    void Browse(int side);
    void PickedFromFirstRow();
    void UpdateTitles();
    // Puts a new path box for the kind's recent list on `side`'s row, keeping its text.
    void MakePathBox(int side);

    ObjectsKind m_kind;
    CCompareSession& m_session;
    CCompareSession* m_hexSession;
    const SHEET_SERVICES& m_services;
    CRecentPathBox* m_paths[2] = {};
    QCheckBox* m_readOnly[2] = {};
    class QLabel* m_labels[2] = {};
    class QGridLayout* m_grid = nullptr;
    QRadioButton* m_text = nullptr;
    QRadioButton* m_hex = nullptr;
};
