#pragma once
// A scratch tree that reads the built sample tree where it is: its kelo/ and common/ entries are
// links, their data folders copies (so that saves stay in the scratch tree), the rest copied.
#include <filesystem>
#include <string>

// Fills `root` from build/sample; false when the sample tree has not been built.
inline bool MirrorSampleTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(NUPIRA_BINARY_DIR) / "sample";
    if (!fs::exists(sample / "chara/001/id.csv")) return false;
    fs::remove_all(root / "kelo");
    fs::remove_all(root / "common");
    for (const fs::directory_entry& top : fs::directory_iterator(sample)) {
        const std::string name = top.path().filename().string();
        if (name != "kelo" && name != "common") {
            fs::copy(top.path(), root / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            continue;
        }
        fs::create_directories(root / name);
        for (const fs::directory_entry& e : fs::directory_iterator(top.path())) {
            const fs::path to = root / name / e.path().filename();
            if (e.path().filename() == "data") fs::copy(e.path(), to, fs::copy_options::recursive);
            else fs::create_directory_symlink(e.path(), to);
        }
    }
    return true;
}
