#pragma once
// Whole-file access to the data tree and the path functions every file name goes through.
#include <cstdint>
#include <string>

class CFile {
public:
    // --- Startup directory and path names -------------------------------------------------
    // Every relative name is taken relative to the startup directory, which always ends with a
    // separator. Texts are Shift-JIS byte strings; '\' and '/' are both separators.

    // Takes the current directory of the process as the startup directory (adding '/' unless
    // it already ends with '\' or '/'); an empty current directory changes nothing.
    static void SetStartupDirectory();
    // Sets the startup directory to `dir` (same separator rule); an empty text changes nothing.
    static void SetStartupDirectory(const std::string& dir);
    // The startup directory; sets it from the current directory first while it is still empty.
    static std::string GetStartupDirectory();

    // The name as an absolute path. A UNC name (two leading backslashes) or a name holding ':'
    // is returned unchanged; otherwise leading "./", "\" or "/" are dropped and leading "../"
    // never climbs above the startup directory, and the rest is appended to it as written.
    static std::string MakeFullName(const std::string& name);
    // Cuts a path to its folder, keeping the trailing separator: 0 done, 1 nothing to cut.
    static int GetParentDirectory(std::string& path);
    // The text after the last separator that is not the trail byte of a double-byte character.
    static std::string GetPureFileName(const std::string& path);
    // The text after the last '.' of the file name, without the dot; empty when there is none.
    static std::string GetSuffix(const std::string& path);
    // ASCII 'A'-'Z' to lower case; a byte 0x80-0xA0 or 0xE0-0xFF and the byte after it stay.
    static void ToLower(std::string& text);
    static void ToLower(char* text);
};
