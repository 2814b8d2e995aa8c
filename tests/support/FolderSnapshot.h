#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// What a folder holds: every file and folder under it (relative name) with
// the file's bytes, so a test can show that a run created, removed or
// changed nothing there.
typedef std::map<std::string, std::string> FolderSnapshot;

inline FolderSnapshot snapshotOfFolder(const std::string& top) {
    FolderSnapshot entries;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(top)) {
        std::string relative = std::filesystem::relative(entry.path(), top).string();
        if (entry.is_directory()) {
            entries[relative] = "<folder>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        entries[relative] = bytes.str();
    }
    return entries;
}

// The names that were added, removed or changed between two snapshots.
inline std::vector<std::string> changedEntries(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::vector<std::string> changed;
    for (const auto& entry : after) {
        auto old = before.find(entry.first);
        if (old == before.end() || old->second != entry.second) changed.push_back(entry.first);
    }
    for (const auto& entry : before) {
        if (after.find(entry.first) == after.end()) changed.push_back(entry.first + " (removed)");
    }
    return changed;
}
