// Times an HTML report against the comparison it reports, in one process, with the settings
// and the defaults quorvane-cli report uses: "folder LEFT RIGHT OUT.html" compares two trees
// (listing them afresh) and writes the folder report of every item; "text LEFT RIGHT OUT.html"
// loads and compares two files and writes the text report with line numbers, syntax colours
// and inline differences. Each is the best of three runs; the output of the previous run is
// removed before each (untimed), so that a run does not pay for dropping the last one's
// pages. Prints the seconds of both and the ratio report / comparison.
#include "folder/FolderCompareDoc.h"
#include "report/FolderCompareReport.h"
#include "report/TextCompareReport.h"
#include "store/session/SessionDefaults.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/TextCompareDoc.h"
#include "text/TextFileSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int kRuns = 3;

double Seconds(const std::function<bool()>& work, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = work() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One run: the comparison, then the report of it. Both false on a failure.
struct RUN_STEPS {
    std::function<bool()> compare;
    std::function<bool()> report;
};

int Measure(const char* what, const std::function<RUN_STEPS()>& makeRun)
{
    double compare = 1e30;
    double report = 1e30;
    bool ok = true;
    for (int run = 0; run < kRuns && ok; ++run) {
        RUN_STEPS steps = makeRun();
        compare = std::min(compare, Seconds(steps.compare, ok));
        report = std::min(report, Seconds(steps.report, ok));
    }
    if (!ok) {
        std::fprintf(stderr, "report-bench: the %s comparison or its report failed\n", what);
        return 1;
    }
    std::printf("%s: comparison %.3f s, report %.3f s, report / comparison %.2f\n", what, compare,
                report, report / compare);
    return 0;
}

int BenchFolders(const std::string& left, const std::string& right, const std::string& out)
{
    CFolderCompareSession session;
    ApplyStoredDefaults(session);
    session.objects[0].path = left;
    session.objects[1].path = right;
    session.options |= FCO_AUTO_SCAN_SUBFOLDERS;
    return Measure("folder", [&] {
        std::remove(out.c_str());
        auto doc = std::make_shared<CFolderCompareDoc>();
        auto report = std::make_shared<CFolderCompareReport>(CFolderCompareSettings::Instance());
        report->m_justVisible = false;
        return RUN_STEPS{[doc, &session] {
                             return doc->OpenComparison(session) == 0 && doc->GetRoot() &&
                                    doc->Compare(ListingMode::Rescan) == 0;
                         },
                         [doc, report, &out] {
                             std::string error;
                             return report->WriteToFile(out, *doc, CProgress(), error) == 0;
                         }};
    });
}

int BenchTexts(const std::string& left, const std::string& right, const std::string& out)
{
    SetDefaultCodePage(CSwiftTextEditSettings::Instance().m_defaultCodePage);
    CTextCompareSession session;
    ApplyStoredDefaults(session);
    session.objects[0].path = left;
    session.objects[1].path = right;
    static CFileCompareColors colors;
    return Measure("text", [&] {
        std::remove(out.c_str());
        auto doc = std::make_shared<CTextCompareDoc>();
        auto report =
            std::make_shared<CTextCompareReport>(colors, CSwiftTextEditSettings::Instance());
        return RUN_STEPS{[doc, &session] {
                             doc->OpenComparison(session);
                             return doc->GetState().GetPhase() == PHASE_COMPARED;
                         },
                         [doc, report, &out] {
                             std::string error;
                             return report->WriteToFile(out, *doc, CProgress(), error) == 0;
                         }};
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || (std::strcmp(argv[1], "folder") != 0 && std::strcmp(argv[1], "text") != 0)) {
        std::fputs("Usage: report-bench folder|text LEFT RIGHT OUT.html\n", stderr);
        return 2;
    }
    InstallLanguageFilePresets();
    CSettingsStore& store = CSettingsStore::User();
    CFolderCompareSettings::Instance().Load(store);
    CTextCompareSettings::Instance().Load(store);
    CSwiftTextEditSettings::Instance().Load(store);
    return std::strcmp(argv[1], "folder") == 0 ? BenchFolders(argv[2], argv[3], argv[4])
                                               : BenchTexts(argv[2], argv[3], argv[4]);
}
