/*
 * Builds the page that picks the two paths of a folder, text or hex comparison. Each side gets a
 * label, a recent-path box, a Browse button and a read-only box. File pages add Swap, and a
 * Text/Hex choice appears when a hex session is given. SetKind rebuilds both path boxes against
 * the new kind's recent lists while keeping their text. Check resolves the typed paths and refuses
 * unusable ones; Save resolves them again and writes to the session of the current kind.
 */
#include "ui/sheets/ComparisonObjectsPage.h"

#include "platform/Prompt.h"
#include "platform/XdgFolders.h"
#include "store/persist/RecentPathLists.h"
#include "store/session/CompareSession.h"
#include "syntax/SyntaxParserFactory.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/widgets/RecentPathBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The languages' file types as the chooser reads them, then all supported and all files.
QString TextFileFilter()
{
    // The filters are joined with ";;", the separator Qt file dialogs use between filters.
    return ChooserFilters(CSyntaxParserFactory::Instance().FilterString()).join(";;");
}

// The first local path of a drag, or an empty text.
QString DraggedPath(const QMimeData* data)
{
    // Null data, or a drag without URLs, yields the empty text, which eventFilter treats as a drag
    // it does not take.
    if (data == nullptr || !data->hasUrls())
        return QString();
    // Non-local URLs are skipped; only the first local one counts.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

} // namespace

CComparisonObjectsPage::CComparisonObjectsPage(ObjectsKind kind, CCompareSession& session,
                                               const SHEET_SERVICES& services,
                                               CCompareSession* hexSession, QWidget* parent)
    : CComparisonPage(QString(), QString(), QString(), parent), m_kind(kind), m_session(session),
      m_hexSession(hexSession), m_services(services)
{
    // A page with a hex session that starts as Hex loads its rows from that session; every other
    // page loads from `session`.
    const OBJECTS_PAGE loaded =
        LoadObjectsPage(kind == ObjectsKind::Hex && hexSession ? *hexSession : session);
    auto* layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    layout->addLayout(m_grid);
    // Side 0 uses grid rows 0 and 1, side 1 rows 2 and 3: the label spans columns 0 and 1 above,
    // and below it the path box, Browse and the read-only box fill columns 0, 1 and 2.
    for (int side = 0; side < 2; ++side) {
        const int row = side * 2;
        m_labels[side] = new QLabel(this);
        m_grid->addWidget(m_labels[side], row, 0, 1, 2);
        // The label must exist first, because MakePathBox makes it the box's buddy.
        MakePathBox(side);
        m_paths[side]->SetPath(PathToQString(loaded.paths[side]));
        auto* browse = new QPushButton(tr("&Browse..."), this);
        connect(browse, &QPushButton::clicked, this, [this, side] { Browse(side); });
        m_grid->addWidget(browse, row + 1, 1);
        m_readOnly[side] = new QCheckBox(tr("Compare as read-&only"), this);
        m_readOnly[side]->setChecked(loaded.readOnly[side]);
        m_grid->addWidget(m_readOnly[side], row + 1, 2);
    }
    // The path boxes sit in column 0, so they take the spare width.
    m_grid->setColumnStretch(0, 1);

    if (kind != ObjectsKind::Folders) {
        auto* swap = new QPushButton(tr("S&wap"), this);
        // Only the two path texts change places; the read-only boxes stay with their rows.
        connect(swap, &QPushButton::clicked, this, [this] {
            const QString first = m_paths[0]->currentText();
            m_paths[0]->SetPath(m_paths[1]->currentText());
            m_paths[1]->SetPath(first);
        });
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(swap);
        layout->addLayout(row);
    }
    if (hexSession != nullptr) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(tr("Compare in:"), this));
        m_text = new QRadioButton(tr("&Text"), this);
        m_hex = new QRadioButton(tr("&Hex"), this);
        (kind == ObjectsKind::Hex ? m_hex : m_text)->setChecked(true);
        auto* group = new QButtonGroup(this);
        group->addButton(m_text);
        group->addButton(m_hex);
        // Only m_text is watched: in the exclusive group, checking either button toggles m_text,
        // so one handler covers both.
        connect(m_text, &QRadioButton::toggled, this,
                [this](bool text) { SetKind(text ? ObjectsKind::Text : ObjectsKind::Hex); });
        row->addWidget(m_text);
        row->addWidget(m_hex);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
    UpdateTitles();
}

void CComparisonObjectsPage::MakePathBox(int side)
{
    // On a rebuild, the old box's text is read before the box is replaced; on the first call
    // m_paths[side] is null and the new box starts empty.
    const QString kept = m_paths[side] ? m_paths[side]->currentText() : QString();
    auto* box = new CRecentPathBox(RecentList(side), this);
    // Both the combo box and its line edit accept drops and send their events to this page's
    // eventFilter, so a drop is caught on whichever of the two it lands.
    box->setAcceptDrops(true);
    box->lineEdit()->setAcceptDrops(true);
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
    // Only the first row's drop-down triggers the partner lookup.
    if (side == 0)
        connect(box, &QComboBox::activated, this, &CComparisonObjectsPage::PickedFromFirstRow);
    if (m_paths[side] != nullptr) {
        // The new box takes the old one's grid cell, and the old box is deleted at once.
        m_grid->replaceWidget(m_paths[side], box);
        delete m_paths[side];
    } else {
        m_grid->addWidget(box, side * 2 + 1, 0);
    }
    m_paths[side] = box;
    m_labels[side]->setBuddy(box);
    box->SetPath(kept);
}

const CRecentFileList& CComparisonObjectsPage::RecentList(int side) const
{
    CRecentPathLists& lists = CRecentPathLists::Instance();
    // Hex falls out of the switch, so every path through the function returns a list.
    switch (m_kind) {
    case ObjectsKind::Folders:
        return lists.Folders(side);
    case ObjectsKind::Text:
        return lists.TextFiles(side);
    case ObjectsKind::Hex:
        break;
    }
    return lists.HexFiles(side);
}

void CComparisonObjectsPage::UpdateTitles()
{
    if (IsFolders()) {
        setTitle(tr("Folders to Compare"));
        setSubTitle(tr("Pick the paths of the folders to compare"));
        SetTabCaption(tr("Folders"));
        SetWizardCaption(tr("Compare Folders"));
        m_labels[0]->setText(tr("&First Folder:"));
        m_labels[1]->setText(tr("&Second Folder:"));
        return;
    }
    setTitle(tr("Files to Compare"));
    setSubTitle(tr("Pick the paths of the files to compare"));
    SetTabCaption(tr("Files"));
    // The wizard caption says only "Compare Files" while the user can still choose text or hex;
    // otherwise it names the fixed kind.
    SetWizardCaption(m_hexSession != nullptr       ? tr("Compare Files")
                     : m_kind == ObjectsKind::Text ? tr("Compare Files in Text")
                                                   : tr("Compare Files in Hex"));
    m_labels[0]->setText(tr("&First File:"));
    m_labels[1]->setText(tr("&Second File:"));
}

void CComparisonObjectsPage::SetKind(ObjectsKind kind)
{
    // The call is ignored when the kind is unchanged, when the page has no Text/Hex choice, or
    // when Folders is asked for, which this choice never offers.
    if (kind == m_kind || m_hexSession == nullptr || kind == ObjectsKind::Folders)
        return;
    m_kind = kind;
    {
        // The signals are blocked so that checking a button here does not re-enter SetKind through
        // the toggled handler.
        const QSignalBlocker blockText(m_text);
        const QSignalBlocker blockHex(m_hex);
        (kind == ObjectsKind::Hex ? m_hex : m_text)->setChecked(true);
    }
    // Both boxes are rebuilt so each row offers the new kind's recent list.
    for (int side = 0; side < 2; ++side)
        MakePathBox(side);
    emit KindChanged();
    // Has the wizard ask again where Next leads.
    setFinalPage(isFinalPage());
}

OBJECTS_PAGE CComparisonObjectsPage::Shown() const
{
    OBJECTS_PAGE page;
    for (int side = 0; side < 2; ++side) {
        // TypedPath is the text exactly as typed; resolving waits for Check and Save.
        page.paths[side] = QStringToPath(m_paths[side]->TypedPath());
        page.readOnly[side] = m_readOnly[side]->isChecked();
    }
    return page;
}

bool CComparisonObjectsPage::Check(IPrompt* prompt)
{
    // Each side is resolved against the home folder; when the resolved text differs from the typed
    // one, it is written back into the box.
    const std::string home = GetHomeFolder();
    for (int side = 0; side < 2; ++side) {
        const std::string typed = QStringToPath(m_paths[side]->TypedPath());
        std::string resolved;
        const TypedPathProblem problem = ResolveTypedPath(typed, IsFolders(), home, resolved);
        QString message;
        switch (problem) {
        // continue moves on to the next side; only a problem leaves the loop early.
        case TypedPathProblem::None:
            if (resolved != typed)
                m_paths[side]->SetPath(PathToQString(resolved));
            continue;
        case TypedPathProblem::Relative:
            message = tr("The path \"%1\" is not a full path. Type a path that starts with / or "
                         "~/.");
            break;
        case TypedPathProblem::FileNotFolder:
            message = tr("\"%1\" is a file, not a folder. Choose a folder to compare.");
            break;
        case TypedPathProblem::FolderNotFile:
            message = tr("\"%1\" is a folder, not a file. Choose a file to compare.");
            break;
        }
        // Each message has one %1, filled with the path as typed rather than as resolved.
        message = message.arg(PathToQString(typed));
        // The first refused side is marked and focused, and the check stops there, so the second
        // side is not checked until the first is fixed.
        m_paths[side]->MarkRefused(message);
        m_paths[side]->setFocus();
        ShowError(prompt, ToUtf8(message));
        return false;
    }
    return true;
}

void CComparisonObjectsPage::Save()
{
    CCompareSession& target =
        m_kind == ObjectsKind::Hex && m_hexSession != nullptr ? *m_hexSession : m_session;
    OBJECTS_PAGE shown = Shown();
    const std::string home = GetHomeFolder();
    // Each path is resolved in place, passing a copy as input so it does not alias the output; the
    // returned problem is not looked at here.
    for (std::string& path : shown.paths)
        ResolveTypedPath(std::string(path), IsFolders(), home, path);
    SaveObjectsPage(shown, target);
}

void CComparisonObjectsPage::Browse(int side)
{
    // Browse starts in the row's typed path, or in the other row's when this one is empty.
    QString start = m_paths[side]->TypedPath();
    if (start.isEmpty())
        start = m_paths[1 - side]->TypedPath();
    QString chosen;
    if (IsFolders()) {
        chosen = m_services.desktop.ChooseFolder(this, tr("Select Folder"), start);
    } else {
        // Text comparisons offer the languages' file types, and hex comparisons list all files.
        const QString filter = m_kind == ObjectsKind::Text ? TextFileFilter() : tr("All Files (*)");
        const QStringList files =
            m_services.desktop.ChooseOpenFiles(this, tr("Open"), filter, start);
        // Only the first chosen file is used; a cancelled dialog leaves the row unchanged.
        if (!files.isEmpty())
            chosen = files.front();
    }
    if (!chosen.isEmpty())
        m_paths[side]->SetPath(chosen);
}

void CComparisonObjectsPage::PickedFromFirstRow()
{
    // Nothing happens unless auto-pick is on and a partner lookup is given; an empty partner
    // leaves the second row as it was.
    if (!m_services.autoPick || !m_services.partnerOf)
        return;
    const std::string partner =
        m_services.partnerOf(m_kind, QStringToPath(m_paths[0]->TypedPath()));
    if (!partner.empty())
        m_paths[1]->SetPath(PathToQString(partner));
}

bool CComparisonObjectsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Events other than drag enter, drag move and drop go to the base filter.
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
        event->type() != QEvent::Drop)
        return CComparisonPage::eventFilter(watched, event);
    // The cast holds for all three event types, since QDragEnterEvent and QDragMoveEvent derive
    // from QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DraggedPath(drop->mimeData());
    // Returning false lets the watched widget handle a drag that carries no local file itself.
    if (path.isEmpty())
        return false;
    // Enter and move are accepted as copies so the drop is allowed; only the Drop itself sets the
    // path of the row whose box or line edit received it.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop)
        for (int side = 0; side < 2; ++side)
            if (watched == m_paths[side] || watched == m_paths[side]->lineEdit())
                m_paths[side]->SetPath(path);
    // Returning true keeps the box and its line edit from also handling the drop themselves.
    return true;
}
