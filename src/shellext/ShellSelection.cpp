/*
 * Checks a file manager's menu request and turns it into a selection of absolute paths. The cases
 * are tried in order: a drop, a background click, one item, then two items.
 */
#include "ShellSelection.h"

#include "platform/FileSystem.h"

#include <cstdlib>
#include <unistd.h>

// A relative path is joined to the current folder, or to "/" when getcwd fails. The buffer that
// getcwd allocates is freed once it has been copied.
std::string MakeAbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char* cwd = getcwd(nullptr, 0);
    std::string folder = cwd ? cwd : "/";
    std::free(cwd);
    return JoinPath(folder, path);
}

int CShellSelection::Initialize(const SHELL_MENU_REQUEST& request,
                                const SHELL_MENU_OPTIONS& options)
{
    *this = CShellSelection();
    const std::vector<std::string>& paths = request.paths;
    if (!request.dropTarget.empty()) {
        // Dragging more than one item onto a folder gets no menu.
        if (paths.size() != 1)
            return -1;
        dropMode = true;
        itemCount = 1;
        firstPath = MakeAbsolutePath(paths[0]);
        secondPath = MakeAbsolutePath(request.dropTarget);
        folderMode = IsExistingFolder(firstPath);
        return 0;
    }
    if (paths.empty()) {
        // Background clicks are served only when the option is on and a folder was named.
        if (!options.background || request.backgroundFolder.empty())
            return -1;
        itemCount = 1;
        folderMode = true;
        secondPath = MakeAbsolutePath(request.backgroundFolder);
        return 0;
    }
    if (paths.size() == 1) {
        itemCount = 1;
        secondPath = MakeAbsolutePath(paths[0]);
        folderMode = IsExistingFolder(secondPath);
        return 0;
    }
    if (paths.size() != 2)
        return -1;
    firstPath = MakeAbsolutePath(paths[0]);
    secondPath = MakeAbsolutePath(paths[1]);
    // The first item sets the mode, and the second must match it. A file paired with a folder
    // clears the partly filled selection again before returning -1.
    folderMode = IsExistingFolder(firstPath);
    if (folderMode != IsExistingFolder(secondPath)) {
        *this = CShellSelection();
        return -1;
    }
    itemCount = 2;
    return 0;
}
