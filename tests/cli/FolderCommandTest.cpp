// quorvane-cli folder: which pairs it names, its exit status, the switches of the program's
// command line, the JSON form, and agreement with GNU diff -rq on which files differ.
#include "CliSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

namespace {

// The lines of `text`.
std::vector<std::string> Lines(const std::string& text)
{
    // getline drops each newline and yields no trailing empty entry when the text ends in one;
    // empty text gives an empty vector.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FolderCommand, NamesDifferingAndOneSidedPairsAndAnswersLikeDiff)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/same.txt", "same");
    sandbox.WriteFile("r/same.txt", "same");
    // Equal times keep time from making the pair differ, so same.txt is identical and both
    // summaries show 0 newer.
    sandbox.RunShell("touch -d 2020-01-01 l/same.txt r/same.txt");
    CLI_RESULT same = sandbox.Run({"folder", "l", "r"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "Identical\nLeft: 1 file, 0 newer, 0 orphans\n"
                        "Right: 1 file, 0 newer, 0 orphans\n");

    // Three kinds of difference: sizes of 1 and 2 bytes, a folder only on the left, and a file
    // only on the right.
    sandbox.WriteFile("l/sub/size.txt", "1");
    sandbox.WriteFile("r/sub/size.txt", "22");
    sandbox.WriteFile("l/new/inner.txt", "x");
    sandbox.WriteFile("r/right.txt", "x");
    sandbox.RunShell("touch -d 2020-01-01 l/sub/size.txt r/sub/size.txt");
    CLI_RESULT different = sandbox.Run({"folder", "l", "r"});
    EXPECT_EQ(different.status, 1) << different.err;
    // Four lines but a count of 3 and one left orphan: the file inside the one-sided folder new/
    // is listed but not counted on its own; the identical sub/ is absent.
    EXPECT_EQ(Lines(different.out), (std::vector<std::string>{
                                        "Different  left only                  new/",
                                        "Different  left only                  new/inner.txt",
                                        "Different  right larger               sub/size.txt",
                                        "Different  right only                 right.txt",
                                        "3 differences",
                                        "Left: 3 files, 0 newer, 1 orphan",
                                        "Right: 3 files, 0 newer, 1 orphan",
                                    }));
    // --all adds the identical pairs; the second check holds for the whole output, not only that
    // line.
    CLI_RESULT all = sandbox.Run({"folder", "--all", "l", "r"});
    EXPECT_NE(all.out.find("Identical                             same.txt\n"), std::string::npos)
        << all.out;
    EXPECT_EQ(all.out.find(".."), std::string::npos) << "'..' entries are never printed";
}

TEST(FolderCommand, SwitchesApplyWithoutATypeSwitch)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/a.c", "abc");
    sandbox.WriteFile("r/a.c", "xyz");
    sandbox.WriteFile("l/b.tmp", "1");
    sandbox.RunShell("touch -d 2020-01-01 l/a.c r/a.c");
    // Sizes and times are equal, so the different contents go unnoticed, and b.tmp, only on the
    // left, is excluded by the name filter: status 0.
    CLI_RESULT bySize = sandbox.Run({"folder", "-m:size,time", "-ff:ne=*.tmp", "l", "r"});
    EXPECT_EQ(bySize.status, 0) << bySize.out << bySize.err;
    // Comparing contents finds a.c different, while the excluded b.tmp stays out of the listing.
    CLI_RESULT byContent = sandbox.Run({"folder", "-m:bin", "-ff:ne=*.tmp", "l", "r"});
    EXPECT_EQ(byContent.status, 1);
    EXPECT_NE(byContent.out.find("a.c"), std::string::npos);
    EXPECT_EQ(byContent.out.find("b.tmp"), std::string::npos) << "excluded items are not printed";
}

TEST(FolderCommand, TroubleIsStatusTwo)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/a", "1");
    sandbox.WriteFile("file", "1");
    // Both sides hold a link of the same name to nothing, which only a content comparison has to
    // open.
    sandbox.RunShell("mkdir r && ln -s nowhere l/dangling && ln -s nowhere r/dangling");
    CLI_RESULT notFolder = sandbox.Run({"folder", "l", "file"});
    EXPECT_EQ(notFolder.status, 2);
    EXPECT_NE(notFolder.err.find("'file' is not a folder"), std::string::npos) << notFolder.err;
    EXPECT_EQ(sandbox.Run({"folder", "l"}).status, 2);
    EXPECT_EQ(sandbox.Run({"folder", "--bogus", "l", "r"}).status, 2);
    // A text rule is refused for folders; the check is that the message is not the general one, so
    // it must name the refused switch.
    CLI_RESULT rulesForFolders = sandbox.Run({"folder", "-r:icc", "l", "r"});
    EXPECT_EQ(rulesForFolders.status, 2);
    EXPECT_EQ(rulesForFolders.err.find("the arguments describe no folder comparison"),
              std::string::npos)
        << "the switch that was refused is named: " << rulesForFolders.err;

    // Reading the dangling links fails: the link is named on stderr, listed as an error line, and
    // the status is 2.
    CLI_RESULT unreadable = sandbox.Run({"folder", "-m:bin", "l", "r"});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("dangling"), std::string::npos) << unreadable.err;
    EXPECT_NE(unreadable.out.find("Error      cannot read"), std::string::npos) << unreadable.out;
}

// As diff -r does ("diff: l/sub: Permission denied", status 2), a folder that cannot be
// listed is named on stderr and the run is trouble, never an empty folder that makes its pair
// identical; the root too.
TEST(FolderCommand, AFolderThatCannotBeListedIsTrouble)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/sub/a.txt", "1");
    sandbox.WriteFile("r/sub/a.txt", "1");
    // Only the left empty folder loses its modes; the right one stays readable.
    sandbox.RunShell("mkdir r/sub/empty l/sub/empty && touch -d 2020-01-01 l/sub/a.txt r/sub/a.txt "
                     "&& chmod 000 l/sub/empty");
    // Unprivileged, so mode 000 really stops the listing, which it would not for root.
    CLI_RESULT inner = sandbox.RunUnprivileged({"folder", "l", "r"});
    EXPECT_EQ(inner.status, 2) << inner.out << inner.err;
    EXPECT_EQ(sandbox.Anonymise(inner.err),
              "quorvane-cli: Cannot read the folder \"<tmp>/work/l/sub/empty\": "
              "Permission denied.\n");
    // The unreadable folder is an error line with its own summary line, not a difference, and
    // a.txt still counts as identical.
    EXPECT_EQ(Lines(inner.out), (std::vector<std::string>{
                                    "Error      cannot read                sub/empty/",
                                    "1 folder could not be read",
                                    "Left: 1 file, 0 newer, 0 orphans",
                                    "Right: 1 file, 0 newer, 0 orphans",
                                }));
    // The report command meets the same folder, gives the same message on stderr and also answers
    // 2.
    CLI_RESULT report = sandbox.RunUnprivileged({"report", "-o", "report.html", "l", "r"});
    EXPECT_EQ(report.status, 2) << "the report is written, and the run is still trouble";
    EXPECT_EQ(sandbox.Anonymise(report.err),
              "quorvane-cli: Cannot read the folder \"<tmp>/work/l/sub/empty\": "
              "Permission denied.\n");

    // Restores the inner folder and makes the root of the left side unreadable instead.
    sandbox.RunShell("chmod 755 l/sub/empty && chmod 000 l");
    CLI_RESULT root = sandbox.RunUnprivileged({"folder", "l", "r"});
    EXPECT_EQ(root.status, 2) << root.out;
    EXPECT_EQ(sandbox.Anonymise(root.err),
              "quorvane-cli: Cannot read the folder \"<tmp>/work/l\": Permission denied.\n");
    // Leaves l readable again once the root case is checked.
    sandbox.RunShell("chmod 755 l");
}

// The program's own temporary files, such as the partial copy of a run that was killed, are
// no comparison items: a mirror neither copies them into the target nor deletes them there. A
// user's file that merely starts like them is compared and copied.
TEST(FolderCommand, OwnTemporaryFilesAreNeitherComparedNorSynced)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/a.txt", "1");
    sandbox.WriteFile("r/a.txt", "1");
    // One name of the program's own temporaries on each side and one in a subfolder, next to a
    // user's file that starts with the same two characters.
    sandbox.WriteFile("l/.~QaZ09xY", "partial copy");
    sandbox.WriteFile("r/~Qb1c2d3", "partial save");
    sandbox.WriteFile("l/sub/~Qe4f5g6.tmp", "temporary");
    sandbox.WriteFile("l/~Quarterly.txt", "the user's");
    sandbox.RunShell("mkdir r/sub && touch -d 2020-01-01 l/a.txt r/a.txt");
    // sub/ is identical because its only left entry is a temporary, and the file counts skip the
    // temporaries: 2 on the left, 1 on the right.
    const CLI_RESULT listed = sandbox.Run({"folder", "--all", "l", "r"});
    EXPECT_EQ(listed.status, 1) << listed.err;
    EXPECT_EQ(Lines(listed.out), (std::vector<std::string>{
                                     "Identical                             sub/",
                                     "Identical                             a.txt",
                                     "Different  left only                  ~Quarterly.txt",
                                     "1 differences",
                                     "Left: 2 files, 0 newer, 1 orphan",
                                     "Right: 1 file, 0 newer, 0 orphans",
                                 }));

    // The mirror copies ~Quarterly.txt but neither copies the left temporaries nor deletes
    // r/~Qb1c2d3, which the sorted find listing shows.
    const CLI_RESULT run = sandbox.Run({"sync", "--rule=mirror-right", "--no-trash", "l", "r"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(sandbox.RunShell("cd r && find . | sort").out,
              ".\n./a.txt\n./sub\n./~Qb1c2d3\n./~Quarterly.txt\n");
}

TEST(FolderCommand, JsonHoldsEveryFieldAndEscapesNames)
{
    CCliSandbox sandbox;
    // A name with a newline and a backslash, and a name with a byte of no character; r stays
    // empty, so both are left-only.
    sandbox.WriteFile("l/line\nbreak\\", "1");
    sandbox.WriteFile("l/bad\xff", "1");
    // The glob reaches the file with the odd byte without spelling that byte in the shell.
    sandbox.RunShell("mkdir r && touch -d '2020-01-01 12:00:00' 'l/bad'*");
    CLI_RESULT json = sandbox.Run({"folder", "--json", "l", "r"});
    EXPECT_EQ(json.status, 1);
    // The odd byte is written as \xFF in the path, and the left time is matched only up to its
    // seconds; the other fields must be as printed here.
    EXPECT_NE(json.out.find(R"({"path": "bad\\xFF", "kind": "file", "result": 311, )"
                            R"("state": "Different", "time": 0, "size": 0, "version": 0, )"
                            R"("left": {"size": 1, "mtime": "2020-01-01T12:00:00)"),
              std::string::npos)
        << json.out;
    // The name is first escaped as in the text listing, newline as \n and backslash doubled, and
    // JSON then doubles each of those backslashes again.
    EXPECT_NE(json.out.find(R"("path": "line\\nbreak\\\\")"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(R"("right": null})"), std::string::npos);
    // The whole output is one JSON array followed by a newline.
    EXPECT_EQ(json.out.front(), '[');
    EXPECT_EQ(json.out.substr(json.out.size() - 2), "]\n");
    CLI_RESULT text = sandbox.Run({"folder", "l", "r"});
    EXPECT_NE(text.out.find("line\\nbreak\\\\\n"), std::string::npos) << text.out;

    // Empties l and leaves one pair "same" whose copy keeps its time, so nothing differs.
    sandbox.RunShell("rm -rf l/* && touch -d 2020-01-01 l/same r/same 2>/dev/null; "
                     "cp -p l/same r/same");
    // Identical pairs are left out without --all, so the array is empty.
    EXPECT_EQ(sandbox.Run({"folder", "--json", "l", "r"}).out, "[]\n");
}

// The files diff -rq names as differing or one-sided; a one-sided folder stands for the files
// in it.
std::set<std::string> DiffRqFiles(const CCliSandbox& sandbox)
{
    // sed keeps the path of each differing pair and turns "Only in l: only-left" into "l
    // only-left"; find then lists every file below l/only-left and cut drops "l/", giving
    // only-left/deeper/file. The second diff run adds the differing paths again.
    const CLI_RESULT diff = sandbox.RunShell(
        "diff -rq l r | sed -n 's|^Files l/\\(.*\\) and r/.* differ$|\\1|p; "
        "s|^Only in \\([lr]\\)\\(/\\{0,1\\}\\)\\(.*\\): \\(.*\\)$|\\1 \\3\\2\\4|p' | "
        "while read side path; do find \"$side/$path\" -type f | cut -c3-; done; "
        "diff -rq l r | sed -n 's|^Files l/\\(.*\\) and r/.* differ$|\\1|p'");
    std::set<std::string> files;
    for (const std::string& line : Lines(diff.out))
        files.insert(line);
    return files;
}

TEST(FolderCommand, AgreesWithDiffOnWhichFilesDiffer)
{
    CCliSandbox sandbox;
    // A fixed seed builds the same tree on every run.
    std::mt19937 random(7);
    for (int folder = 0; folder < 12; ++folder) {
        for (int file = 0; file < 25; ++file) {
            const std::string name = "d" + std::to_string(folder) + "/s" +
                                     std::to_string(file % 3) + "/f" + std::to_string(file);
            // One letter per folder, 0 to 2999 bytes; case 2 appends x and y so even empty
            // contents differ, and cases 3 to 5 write equal files.
            const std::string bytes(random() % 3000, static_cast<char>('a' + folder));
            switch (random() % 6) {
            case 0:
                sandbox.WriteFile("l/" + name, bytes);
                break;
            case 1:
                sandbox.WriteFile("r/" + name, bytes);
                break;
            case 2:
                sandbox.WriteFile("l/" + name, bytes + "x");
                sandbox.WriteFile("r/" + name, bytes + "y");
                break;
            default:
                sandbox.WriteFile("l/" + name, bytes);
                sandbox.WriteFile("r/" + name, bytes);
            }
        }
    }
    // A left-only folder two levels deep, which must stand for the one file inside it; mkdir also
    // makes sure r exists.
    sandbox.RunShell("mkdir -p l/only-left/deeper r && echo 1 > l/only-left/deeper/file");
    const CLI_RESULT ours = sandbox.Run({"folder", "-m:bin", "l", "r"});
    ASSERT_EQ(ours.status, 1) << ours.err;
    std::set<std::string> files;
    // Keeps the Different lines that name files, not folders, and cuts at column 38, where the
    // path column starts: 11 for "Different  ", 9 for the kind, 18 spaces.
    for (const std::string& line : Lines(ours.out))
        if (line.rfind("Different ", 0) == 0 && line.back() != '/')
            files.insert(line.substr(38));
    const std::set<std::string> theirs = DiffRqFiles(sandbox);
    // More than 50 files must be named, so an empty or broken diff listing cannot pass as
    // agreement.
    EXPECT_GT(theirs.size(), 50u);
    EXPECT_EQ(files, theirs);
}

} // namespace
