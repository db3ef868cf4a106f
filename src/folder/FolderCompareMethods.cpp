/*
 * Runs the comparison methods a session asks for on one left/right node pair and records each
 * verdict in a CFolderCompareItemState. Apply is the entry point. For a pair where both sides
 * exist, it tries time and attributes, then for file pairs type, size, version and the content
 * methods in the order CRC32, binary, text. Every verdict goes through Record, so a later run of a
 * method replaces that method's earlier verdict. A side that cannot be read goes through
 * MarkUnreadable, which keeps the first reason it is given. A content method that sees the stop
 * flag answers TASK_STOPPED, and Apply returns at once.
 */
#include "FolderCompareMethods.h"

#include "ContentCompare.h"
#include "FileType.h"
#include "FolderItem.h"
#include "platform/FileSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

// The evaluated bit is only ever set, while the differing bit follows the latest verdict: a method
// that differed before and now matches has its differing bit cleared.
void Record(CFolderCompareItemState& state, uint32_t method, bool differs)
{
    state.evaluatedMethods |= method;
    if (differs)
        state.differingMethods |= method;
    else
        state.differingMethods &= ~method;
}

// The first reason wins. If CRC32 fails on both sides, the reason names the left file. An empty
// reason leaves the state as it was.
void MarkUnreadable(CFolderCompareItemState& state, const std::string& reason)
{
    if (state.unreadableReason.empty())
        state.unreadableReason = reason;
}

bool IsSpecialFile(const CFolderItem& node)
{
    return !node.IsFolder() && node.HasAttribute(FILE_ATTRIBUTE_SYSTEM);
}

// Records the verdict of a content method on a pair with a special file, where no file is
// opened; false when both sides are regular files and must be read.
bool SettleSpecialFiles(CFolderCompareItemState& state, uint32_t method, const CFolderItem& left,
                        const CFolderItem& right)
{
    if (!IsSpecialFile(left) && !IsSpecialFile(right))
        return false;
    // The pair differs for this method only when exactly one side is special. Two special files
    // count as equal, and a special file with a regular one counts as different, without reading
    // either.
    Record(state, method, IsSpecialFile(left) != IsSpecialFile(right));
    return true;
}

// Seconds of local wall-clock time, so that the tolerance is measured as the user reads the
// times.
int64_t LocalSeconds(uint64_t fileTime)
{
    const time_t utc = FileTimeToTime(fileTime);
    struct tm local = {};
    if (!localtime_r(&utc, &local))
        return utc;
    // tm_gmtoff is the zone's offset in seconds, so at UTC+2 a time gains 7200. When localtime_r
    // fails, the UTC seconds are used as they are.
    return static_cast<int64_t>(utc) + local.tm_gmtoff;
}

// Why `path` cannot be read, or "" when it can.
std::string ProbeUnreadable(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return UnreadableReason(path, errno);
    char byte;
    const ssize_t read = ReadFull(fd, &byte, 1);
    // errno is saved before close, because close may overwrite it. A read of 0 bytes (an empty
    // file) is not negative and counts as readable.
    const int error = errno;
    ::close(fd);
    return read < 0 ? UnreadableReason(path, error) : std::string();
}

} // namespace

void CFolderCompareMethods::CompareTime(CFolderCompareItemState& state, const CFolderItem& left,
                                        const CFolderItem& right, int smallTimeToIgnore)
{
    // For a folder on either side nothing is recorded, so the FCM_TIME bits keep their earlier
    // values.
    if (left.IsFolder() || right.IsFolder())
        return;
    const uint64_t leftTime = left.GetLastWriteFileTime();
    const uint64_t rightTime = right.GetLastWriteFileTime();
    state.timeRelation = Relation(leftTime, rightTime);
    // With a tolerance of 5, times 3 seconds apart become RESULT_SIMILAR, and IsDifferentResult
    // then decides whether that counts as a difference.
    if (state.timeRelation != RESULT_IDENTICAL && smallTimeToIgnore > 0 &&
        std::llabs(LocalSeconds(leftTime) - LocalSeconds(rightTime)) <= smallTimeToIgnore)
        state.timeRelation = RESULT_SIMILAR;
    Record(state, FCM_TIME, IsDifferentResult(state.timeRelation));
}

void CFolderCompareMethods::CompareAttributes(CFolderCompareItemState& state,
                                              const CFolderItem& left, const CFolderItem& right)
{
    if (left.IsFolder() || right.IsFolder())
        return;
    Record(state, FCM_ATTRIBUTES, left.GetAttributes() != right.GetAttributes());
}

void CFolderCompareMethods::CompareType(CFolderCompareItemState& state, CFolderItem& left,
                                        CFolderItem& right)
{
    Record(state, FCM_TYPE, left.ReadFileType(false) != right.ReadFileType(false));
}

void CFolderCompareMethods::CompareSize(CFolderCompareItemState& state, const CFolderItem& left,
                                        const CFolderItem& right)
{
    state.sizeRelation = Relation(left.GetSize(), right.GetSize());
    Record(state, FCM_SIZE, state.sizeRelation != RESULT_IDENTICAL);
}

void CFolderCompareMethods::CompareVersion(CFolderCompareItemState& state, CFolderItem& left,
                                           CFolderItem& right)
{
    left.ReadVersion(false);
    right.ReadVersion(false);
    uint32_t leftMost, leftLeast, rightMost, rightLeast;
    left.GetVersion(leftMost, leftLeast);
    right.GetVersion(rightMost, rightLeast);
    // The most significant word goes above the least, so 1.9 vs 2.0 compares as (1<<32|9) vs
    // (2<<32|0), and the first word decides before the second is looked at.
    state.versionRelation =
        Relation((uint64_t{leftMost} << 32) | leftLeast, (uint64_t{rightMost} << 32) | rightLeast);
    Record(state, FCM_VERSION, state.versionRelation != RESULT_IDENTICAL);
}

void CFolderCompareMethods::CompareCrc(CFolderCompareItemState& state, CFolderItem& left,
                                       CFolderItem& right, const FOLDER_COMPARE_CONTEXT& context)
{
    if (SettleSpecialFiles(state, FCM_CRC32, left, right))
        return;
    bool readable = true;
    for (const int side : {SIDE_LEFT, SIDE_RIGHT}) {
        CFolderItem* node = side == SIDE_LEFT ? &left : &right;
        // A failed read is probed for its reason. If the probe finds the file readable, the reason
        // stays empty.
        if (node->ReadListedCrc(context.folderFds[side], false) != 0) {
            MarkUnreadable(state, ProbeUnreadable(node->GetPath()));
            readable = false;
        }
    }
    // Only when both sides were read is a verdict recorded; a single failing side leaves the
    // FCM_CRC32 bits as they were.
    if (readable)
        Record(state, FCM_CRC32, left.GetCrc() != right.GetCrc());
}

int CFolderCompareMethods::CompareBinary(CFolderCompareItemState& state, const CFolderItem& left,
                                         const CFolderItem& right,
                                         const FOLDER_COMPARE_CONTEXT& context)
{
    if (SettleSpecialFiles(state, FCM_BINARY, left, right))
        return 0;
    // A length of 0 may only mean the file does not report one (/proc): such a file is read.
    if (left.GetSize() != right.GetSize() && left.GetSize() != 0 && right.GetSize() != 0) {
        // Only the differing bit is set here. CompareText checks for it, so it does not run the
        // binary method a second time.
        state.differingMethods |= FCM_BINARY; // known without reading: not evaluated
        return 0;
    }
    const CONTENT_VERDICT verdict =
        CompareFileContents({left, context.folderFds[SIDE_LEFT]},
                            {right, context.folderFds[SIDE_RIGHT]}, context.progress);
    // A stopped comparison returns before anything is recorded, leaving the binary bits as they
    // were.
    switch (verdict.verdict) {
    case ContentVerdict::Stopped:
        return TASK_STOPPED;
    case ContentVerdict::Unreadable:
        MarkUnreadable(state, verdict.reason);
        break;
    case ContentVerdict::Same:
        Record(state, FCM_BINARY, false);
        break;
    case ContentVerdict::Different:
        Record(state, FCM_BINARY, true);
        break;
    }
    return 0;
}

int CFolderCompareMethods::CompareText(CFolderCompareItemState& state, CFolderItem& left,
                                       CFolderItem& right, const FOLDER_COMPARE_CONTEXT& context)
{
    const bool bothText =
        left.ReadFileType(false) == FILE_TYPE_TEXT && right.ReadFileType(false) == FILE_TYPE_TEXT;
    // The line engine is used only when both files are text and a text comparer is set; otherwise
    // the binary method decides.
    if (!bothText || !context.textComparer) {
        // The binary method of the same run has already decided it.
        if ((state.evaluatedMethods | state.differingMethods) & FCM_BINARY)
            return 0;
        return CompareBinary(state, left, right, context);
    }
    // Files with the same bytes have the same lines under any rules: only files that differ
    // go through the line engine, which costs far more than reading them. What cannot be
    // read, or changed since the listing, is left to the line engine as well.
    if (left.GetSize() == right.GetSize()) {
        const ContentVerdict bytes =
            CompareFileContents({left, context.folderFds[SIDE_LEFT]},
                                {right, context.folderFds[SIDE_RIGHT]}, context.progress)
                .verdict;
        if (bytes == ContentVerdict::Stopped)
            return TASK_STOPPED;
        if (bytes == ContentVerdict::Same) {
            Record(state, FCM_TEXT, false);
            return 0;
        }
    }
    const int verdict = context.textComparer->CompareFiles(left.GetPath(), right.GetPath(),
                                                           context.settings.textOptions);
    // A negative verdict is a failure. The left file is probed first, then the right. When both
    // probe as readable, a generic reason naming both paths is stored.
    if (verdict < 0) {
        std::string reason = ProbeUnreadable(left.GetPath());
        if (reason.empty())
            reason = ProbeUnreadable(right.GetPath());
        MarkUnreadable(state, reason.empty() ? "Cannot read \"" + left.GetPath() + "\" or \"" +
                                                   right.GetPath() + "\" as text."
                                             : reason);
        return 0;
    }
    // Any non-zero answer from the comparer is recorded as a difference.
    Record(state, FCM_TEXT, verdict != 0);
    return 0;
}

int CFolderCompareMethods::ApplyContentMethod(uint32_t method, CFolderCompareItemState& state,
                                              CFolderItem& left, CFolderItem& right,
                                              const FOLDER_COMPARE_CONTEXT& context)
{
    switch (method) {
    case FCM_CRC32:
        CompareCrc(state, left, right, context);
        return 0;
    case FCM_BINARY:
        return CompareBinary(state, left, right, context);
    case FCM_TEXT:
        return CompareText(state, left, right, context);
    default:
        return -1;
    }
}

int CFolderCompareMethods::Apply(CFolderCompareItemState& state, CFolderItem& left,
                                 CFolderItem& right, const FOLDER_COMPARE_CONTEXT& context)
{
    // If a side is missing, nothing is recorded and the state stays as the caller built it.
    if (!left.Exists() || !right.Exists())
        return 0;
    const uint32_t methods = context.Methods();
    if (methods & FCM_TIME)
        CompareTime(state, left, right, context.settings.smallTimeToIgnore);
    if (methods & FCM_ATTRIBUTES)
        CompareAttributes(state, left, right);
    // Time and attributes already record nothing for a folder, so a pair with a folder records
    // nothing at all.
    if (left.IsFolder() || right.IsFolder())
        return 0;
    if (methods & FCM_TYPE)
        CompareType(state, left, right);
    if (methods & FCM_SIZE)
        CompareSize(state, left, right);
    if (methods & FCM_VERSION)
        CompareVersion(state, left, right);
    // Binary runs before text, so a text request can reuse the binary verdict from the same run.
    // Only TASK_STOPPED can come back here, because every method in this list is handled.
    for (uint32_t method : {FCM_CRC32, FCM_BINARY, FCM_TEXT})
        if ((methods & method) && ApplyContentMethod(method, state, left, right, context) != 0)
            return TASK_STOPPED;
    return 0;
}
