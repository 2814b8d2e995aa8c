#pragma once

// The sample demo under data/ copied into a test's folder: the player
// writes caches beside its inputs, so the tests play a copy, and without the
// caches a run in the source tree may have left there.

#include <filesystem>
#include <string>

inline void copySampleDemo(const std::string& targetFolder) {
    namespace fs = std::filesystem;
    const fs::path source = DEMOPLAYER_SAMPLE_DATA;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        fs::path relative = fs::relative(entry.path(), source);
        std::string ext = entry.path().extension().string();
        if (ext == ".ch" || ext == ".bin" || ext == ".vertbin") continue;
        fs::path target = fs::path(targetFolder) / "data" / relative;
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target);
        }
    }
}
