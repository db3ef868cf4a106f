/*
 * Edits the external file-comparison tools as a CEntryList. Each entry holds four fields in a
 * fixed order: name, extensions, command and arguments, and only the first two appear as columns.
 * The constructor copies the stored tools into string lists in that order. ToolProblem checks an
 * entry before the list accepts it, and Save rebuilds the tool list from the entries.
 */
#include "ui/settings/SettingsFileComparePage.h"

#include "store/settings/FileCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/settings/EntryList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Arguments that cannot be split into words would keep the tool from ever starting.
QString ToolProblem(const QStringList& values)
{
    // Only the arguments are set on a scratch tool, and splitting is tried with two empty file
    // names. Index 3 is the "A&rguments:" field in the field order below.
    CExternalTool tool;
    tool.m_arguments = ToUtf8(values[3]);
    std::vector<std::string> argv;
    // A zero result means the arguments split into words, so there is no problem to report.
    if (tool.MakeArguments({}, {}, argv) == 0)
        return {};
    return QObject::tr("The arguments \"%1\" hold a quote that is not closed or end in a "
                       "backslash. Close the quote or remove it.")
        .arg(values[3]);
}

} // namespace

CSettingsFileComparePage::CSettingsFileComparePage(CFileCompareSettings& settings,
                                                   IDesktopServices& desktop, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_tools(new CEntryList(
          {{tr("Name"), 150}, {tr("File Types"), 220}},
          {.title = tr("External Tool"),
           .fields = {{.label = tr("&Tool Name:")},
                      {.label = tr("&Associated With: (Example: .cpp;.h)")},
                      {.label = tr("&Command:"), .browseLabel = tr("&Browse...")},
                      {.label = tr("A&rguments:"), .hint = tr("%1 = file1, %2=file2")}},
           .required = {0, 1, 2, 3},
           .check = ToolProblem},
          &desktop, this))
{
    std::vector<QStringList> tools;
    for (const CExternalTool& tool : settings.m_externalTools.m_tools)
        tools.push_back({ToQString(tool.m_name), ToQString(tool.m_extensions),
                         ToQString(tool.m_command), ToQString(tool.m_arguments)});
    m_tools->SetEntries(tools);
    auto* label =
        new QLabel(tr("&External file comparison tools to compare specified file types:"), this);
    // Lets the label's "&E" mnemonic move focus to the list.
    label->setBuddy(m_tools->List());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_tools, 1);
}

void CSettingsFileComparePage::Save()
{
    std::vector<CExternalTool> tools;
    for (const QStringList& entry : m_tools->Entries()) {
        CExternalTool tool;
        // The indices follow the field order given to the CEntryList in the constructor.
        tool.m_name = ToUtf8(entry[0]);
        tool.m_extensions = ToUtf8(entry[1]);
        tool.m_command = ToUtf8(entry[2]);
        tool.m_arguments = ToUtf8(entry[3]);
        tools.push_back(std::move(tool));
    }
    // The whole list is replaced, so a removed entry disappears and the saved order is the list's
    // order.
    m_settings.m_externalTools.m_tools = std::move(tools);
}
