#pragma once
// Running a built tool from a test, through the shell so that a crash shows as a status above 128.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// What a tool run gave: its status (-1 when the shell could not run) and its two outputs.
struct ToolRun {
    int rc = -1;
    std::string out, err;
};

// The whole contents of a file ("" when it cannot be read).
inline std::string ReadToolFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs build/tools/TOOL with ARGS in DIR (ending in '/'); the outputs and status pass through
// files in DIR.
inline ToolRun RunBuiltTool(const std::string& tool, const std::string& args, const std::string& dir) {
    const std::string exe = std::string(NUPIRA_BINARY_DIR) + "/tools/" + tool;
    const std::string cmd = "cd '" + dir + "' && '" + exe + "' " + args + " >'" + dir + "out.txt' 2>'" + dir +
                            "err.txt'; echo $? >'" + dir + "rc.txt'";
    ToolRun r;
    if (std::system(cmd.c_str()) == -1) return r;
    r.rc = std::atoi(ReadToolFile(dir + "rc.txt").c_str());
    r.out = ReadToolFile(dir + "out.txt");
    r.err = ReadToolFile(dir + "err.txt");
    return r;
}
