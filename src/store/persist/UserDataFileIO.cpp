// The "UserData" document: UserData / Compare / FolderCompare / RecentFolderPairs / Pair.
#include "UserDataFileIO.h"

#include "store/internal/XmlFile.h"

#include <algorithm>

namespace {

// Element names from the root down to the element whose Pair children hold the folder pairs.
const char* const kPairPath[] = {"Compare", "FolderCompare", "RecentFolderPairs"};

} // namespace

int CUserDataFileIO::Read(const std::string& path, CRecentPathPairList& folderPairs,
                          std::string* errorText)
{
    pugi::xml_document document;
    // On failure LoadXmlRoot gives a null node, and Read returns -1 before touching the list.
    pugi::xml_node node = LoadXmlRoot(path, document, "UserData", "user data file", errorText);
    if (!node)
        return -1;
    // The version is not checked: every version so far has had the same pairs.
    for (const char* name : kPairPath)
        node = node.child(name);
    // If any element along kPairPath is missing, child() yields a null node whose children() range
    // is empty, so no pairs are added and Read still returns 0.
    for (pugi::xml_node pair : node.children("Pair")) {
        // A missing, unparsable or non-positive LastAccessTime is stored as 0; e.g. "-5" becomes
        // 0.
        long long time = pair.attribute("LastAccessTime").as_llong(0);
        folderPairs.Append({pair.attribute("Path1").as_string(),
                            pair.attribute("Path2").as_string(), time > 0 ? time : 0});
    }
    return 0;
}

int CUserDataFileIO::Write(const std::string& path, const CRecentPathPairList& folderPairs,
                           std::string* errorText)
{
    pugi::xml_document document;
    // The path elements are appended below the root that StartXmlDocument returns.
    pugi::xml_node node = StartXmlDocument(document, "UserData", FILE_VERSION);
    for (const char* name : kPairPath)
        node = node.append_child(name);
    // Only the first GetMaximumCount pairs are written, so pairs that Read appended past the
    // maximum are dropped at the next save: 15 pairs with maximum 10 write 10.
    int count = std::min(folderPairs.GetCount(), folderPairs.GetMaximumCount());
    // A failed append_child gives a null node; `complete` then stops the loop and is handed to
    // SaveXmlFile.
    bool complete = static_cast<bool>(node);
    for (int i = 0; complete && i < count; ++i) {
        const CPathPair& pair = folderPairs.GetAt(i);
        pugi::xml_node element = node.append_child("Pair");
        complete = static_cast<bool>(element);
        // In pugixml, setting attributes on a null element does nothing, so these lines need no
        // guard after a failed append.
        element.append_attribute("Path1") = pair.path1.c_str();
        element.append_attribute("Path2") = pair.path2.c_str();
        element.append_attribute("LastAccessTime") = static_cast<long long>(pair.lastAccessTime);
    }
    return SaveXmlFile(document, complete, path, errorText);
}
