// The text comparison pipeline: loads two sides as the program loads them, prepares and
// compares them under a session's rules and line filter, builds the difference sections and
// answers what the comparison found. The text comparison window, quorvane-cli diff and the
// text method of the folder comparison all compare through it.
#pragma once

#include "TextComparisonRun.h"
#include "TextDiffSectionList.h"
#include "TextHunk.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTextCompareObjectBuffer;
struct COMPARISON_FILE;

// One side to load: the file, how messages name it, and the code page for a file without a
// byte-order mark.
struct TEXT_COMPARISON_SIDE {
    std::string path;
    std::string name;
    int codePage = 0;
};

// Where the sides come from. Files named on a command line may be FIFOs, devices or the
// kernel's pseudo-files, read as streams to their end; the folder comparison and the window
// open regular files only.
enum class TextSource { Files, CommandLine };

// What the comparison is for. A listing keeps the engine's hunks and builds no sections, and
// may leave out the identical lines at both ends of the files (all but `context` of them) so
// that they are never split into lines; a document builds the sections into the buffers.
enum class TextComparisonUse { Listing, Document };

// What the comparison found. Binary: the sides were compared as bytes (one is binary, or too
// large to load as text) and differ; identical bytes give Identical.
enum class TextVerdict { Identical, LineEndingsOnly, Different, Binary };

// Why the sides were compared as bytes, if they were: a binary file, a file too large to load
// as text, or texts that read the same only because characters could not be decoded.
enum class ByteComparisonReason { None, BinaryFile, TooLargeForText, UndecodableText };

// Set the rules, Load, Compare, then read the verdict, the hunks or the sections. The buffers
// belong to the caller and must outlive this object. One thread at a time.
class CTextComparison : private ITextMergeObserver {
public:
    CTextComparison(CTextCompareObjectBuffer& left, CTextCompareObjectBuffer& right,
                    TextComparisonUse use);
    CTextComparison(const CTextComparison&) = delete;
    CTextComparison& operator=(const CTextComparison&) = delete;

    // Errors of loading and comparing, and the merge's messages, are told through `prompt`.
    void SetPrompt(IPrompt* prompt);
    // The rules (TCR_ flags) and the line filter, used only with the filter rule.
    void SetRules(uint32_t rules, std::string lineFilter);
    // For a listing: the identical lines kept on each side of the differing middle.
    void SetListingContext(int lines) { m_context = lines; }

    // Reads both sides. 0 when both are loaded or were compared as bytes (the verdict is
    // then known), -1 when a side cannot be read (told through the prompt), TASK_STOPPED.
    int Load(const TEXT_COMPARISON_SIDE sides[2], TextSource source, const CProgress& progress);
    // Compares the buffers (loaded by Load or by the caller; again after edits) under the
    // rules; nothing when Load compared the files as bytes. 0, -1 when the line
    // filter does not compile (told through the prompt), TASK_STOPPED with the sections,
    // hunks and buffers left as they were.
    int Compare(const CProgress& progress = {});
    // Compare in two halves, for a comparison that runs elsewhere while the buffers stay in
    // use: MakeRun answers as Compare does before the engine runs (0 with `run` null when the
    // files were compared as bytes, -1 for a line filter that does not compile) and, with 0,
    // the run to do; ApplyRun takes the result of a run that ended with 0 into the buffers
    // and sections: 0, or -1 with nothing changed when the buffers changed since the run was
    // made.
    int MakeRun(RunLines lines, std::shared_ptr<CTextComparisonRun>& run);
    int ApplyRun(const CTextComparisonRun& run);

    TextVerdict GetVerdict() const { return m_verdict; }
    ByteComparisonReason GetByteComparisonReason() const { return m_byteReason; }
    // With TooLargeForText: whether this side is the one too large.
    bool IsTooLargeForText(int side) const { return m_tooLarge[side]; }
    // The last comparison's hunks, numbered as the buffers' real lines (add GetLinesBefore
    // for lines of the files); the verdict alone tells whether they count.
    const std::vector<TEXT_HUNK>& GetHunks() const { return m_hunks; }
    // Lines of the files that come before the buffers' first line (a listing's trimmed start).
    int GetLinesBefore() const { return m_linesBefore; }
    CTextDiffSectionList& Sections() { return m_sections; }
    CTextCompareObjectBuffer& Buffer(int side) const { return *m_buffers[side]; }

private:
    void OnMerged() override;
    int LoadAsText(const TEXT_COMPARISON_SIDE sides[2], const COMPARISON_FILE* files,
                   const CProgress& progress);
    int CompareAsBytes(const COMPARISON_FILE* files, ByteComparisonReason reason);
    int LoadMiddles(const TEXT_COMPARISON_SIDE sides[2], const COMPARISON_FILE* files,
                    COMPARISON_FILE* parts);
    bool MayTrimEnds(const TEXT_COMPARISON_SIDE sides[2], const COMPARISON_FILE* files) const;
    int Fail(const std::string& message);
    TextVerdict VerdictOfHunks(int leftCount, int rightCount) const;

    CTextCompareObjectBuffer* m_buffers[2];
    TextComparisonUse m_use;
    CTextDiffSectionList m_sections;
    IPrompt* m_prompt = nullptr;
    uint32_t m_rules = 0;
    std::string m_lineFilter;
    int m_context = 0;
    int m_linesBefore = 0;
    bool m_trimmedTerminatorsDiffer = false; // in the lines a listing left out
    std::vector<TEXT_HUNK> m_hunks;
    TextVerdict m_verdict = TextVerdict::Identical;
    ByteComparisonReason m_byteReason = ByteComparisonReason::None;
    bool m_tooLarge[2] = {false, false};
    // Loaded with characters lost, and the files' bytes differ: text that compares equal
    // does not make the files identical.
    bool m_lossHidesDifference = false;
};
