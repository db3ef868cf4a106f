/*
 * Builds the texts shown when a hex edit buffer cannot open, create or write a file. Reason turns
 * an error number into one reason line, worded differently for an open and for a create in some
 * cases, and for a refused access it hands over to AccessReason, which looks at what the path
 * names. The three public functions put the path and their own heading around that line;
 * WriteFailureMessage names only a few write causes and otherwise gives the bare heading.
 */
#include "internal/HexFileMessages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

enum class FailedStep { Open, Create };

// The reason for a refused access, told by what the path names.
std::string AccessReason(const std::string& path, FailedStep step)
{
    struct stat info;
    // When even stat fails the path is taken as missing: an open says "does not exist", a create
    // says "cannot be created".
    if (stat(path.c_str(), &info) != 0)
        return step == FailedStep::Open ? "\ndoes not exist" : "\ncannot be created";
    if (S_ISDIR(info.st_mode))
        return "\nis a directory";
    if (!S_ISREG(info.st_mode))
        return "\nis a special file";
    // The owner-write check only applies to a create; a refused open of a regular file falls
    // through to "reason unknown".
    if (step == FailedStep::Create && (info.st_mode & S_IWUSR) == 0)
        return "\nis a read only file";
    return "\ncannot be used (reason unknown)";
}

std::string Reason(const std::string& path, int error, FailedStep step)
{
    const bool open = step == FailedStep::Open;
    switch (error) {
    case ENOENT:
        return open ? "\ndoes not exist" : "\ncould not be opened (reason unknown)";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return open ? "\nis an invalid file name or the drive/path does not exist"
                    : "\nis an invalid file name";
    case EMFILE:
    case ENFILE:
        return "\n- too many files already open";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return AccessReason(path, step);
    case ENOSPC:
    case EDQUOT:
        // Running out of space only explains a create; for an open it is worded as an unknown
        // reason.
        return open ? "\ncould not be opened (reason unknown)" : "\n- directory is full";
    case EIO:
        return "\n- hardware error";
    case ETXTBSY:
    case EBUSY:
        return "\nis in use";
    default:
        return "\ncould not be opened (reason unknown)";
    }
}

} // namespace

std::string OpenFailureMessage(const std::string& path, int error)
{
    return path + Reason(path, error, FailedStep::Open);
}

std::string CreateFailureMessage(const std::string& path, int error)
{
    return "File \"" + path + "\"" + Reason(path, error, FailedStep::Create);
}

std::string WriteFailureMessage(const std::string& path, int error)
{
    std::string message = "Error writing file";
    // Causes not listed give only the heading and the path: ENOSPC on "a" gives "Error writing
    // file\n- disk full\n\"a\"", EACCES gives "Error writing file\n\"a\"".
    if (error == EIO)
        message += "\n- hardware error";
    else if (error == ENOSPC || error == EDQUOT)
        message += "\n- disk full";
    else if (error == EFBIG)
        message += "\n- file too large";
    return message + "\n\"" + path + "\"";
}
