/*
 * Keeps the current directory, as it was at the last successful call, in one shared string.
 */
#include "frame/startup_dir.h"

#include <filesystem>
#include <system_error>

namespace {
std::string g_dir;
}

void SetStartupDirectoryFromCwd() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    // On failure the earlier value stays.
    if (ec || cwd.empty()) return;
    if (cwd.back() != '/' && cwd.back() != '\\') cwd += '/';
    g_dir = cwd;
}

const std::string& StartupDirectoryStandIn() { return g_dir; }
