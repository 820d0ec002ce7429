// Startup directory and path names of CFile.
#include <algorithm>
#include <cstring>

#include "frame/file.h"
#include "platform/fs.h"
#include "platform/fs_sjis.h"

namespace {

std::string& StartupDirectory() {
    static std::string dir;
    return dir;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The lead-byte rule of GetParentDirectory and ToLower.
bool IsWideLead(uint8_t b) { return (b >= 0x80 && b <= 0xA0) || b >= 0xE0; }

bool StartsWith(const std::string& s, size_t pos, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return s.size() - pos >= n && s.compare(pos, n, prefix) == 0;
}

}  // namespace

void CFile::SetStartupDirectory() { SetStartupDirectory(platform::CurrentDirectory()); }

void CFile::SetStartupDirectory(const std::string& dir) {
    if (dir.empty()) return;
    std::string d = dir;
    if (!IsSeparator(d.back())) d += '/';
    StartupDirectory() = std::move(d);
}

std::string CFile::GetStartupDirectory() {
    if (StartupDirectory().empty()) SetStartupDirectory();
    return StartupDirectory();
}

std::string CFile::MakeFullName(const std::string& name) {
    if (StartsWith(name, 0, "\\\\") || name.find(':') != std::string::npos) return name;
    size_t pos = 0;
    for (;;) {
        if (StartsWith(name, pos, "..\\") || StartsWith(name, pos, "../")) {
            pos += 3;  // the startup directory is the top: a name never climbs out of it
        } else if (StartsWith(name, pos, ".\\") || StartsWith(name, pos, "./")) {
            pos += 2;
        } else if (pos < name.size() && IsSeparator(name[pos])) {
            pos += 1;
        } else {
            break;
        }
    }
    return GetStartupDirectory() + name.substr(pos);
}

int CFile::GetParentDirectory(std::string& path) {
    if (path.empty()) return 1;
    size_t i = 0;
    if (StartsWith(path, 0, "\\\\")) {
        i = 2;
        if (i >= path.size()) return 1;
        // The server name is never cut.
        while (i < path.size()) {
            const uint8_t b = uint8_t(path[i]);
            if (IsWideLead(b)) {
                i += 2;
            } else {
                ++i;
                if (IsSeparator(char(b))) break;
            }
        }
    }
    size_t last = std::string::npos, before = std::string::npos;
    bool ends_with_sep = false;
    while (i < path.size()) {
        const uint8_t b = uint8_t(path[i]);
        if (IsWideLead(b)) {
            ends_with_sep = i + 1 >= path.size();  // a lone lead byte at the end
            i += 2;
            continue;
        }
        if (IsSeparator(char(b))) {
            before = last;
            last = i;
            ends_with_sep = i + 1 == path.size();
        } else {
            ends_with_sep = false;
        }
        ++i;
    }
    if (ends_with_sep) {
        if (before == std::string::npos) return 1;
        path.resize(before + 1);
        return 0;
    }
    if (last == std::string::npos) {
        path += '\\';
        return 0;
    }
    path.resize(last + 1);
    return 0;
}

std::string CFile::GetPureFileName(const std::string& path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const uint8_t b = uint8_t(path[i]);
        if (platform::IsCp932LeadByte(b)) {
            ++i;
        } else if (IsSeparator(char(b))) {
            start = i + 1;
        }
    }
    return path.substr(std::min(start, path.size()));
}

std::string CFile::GetSuffix(const std::string& path) {
    const std::string name = GetPureFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void CFile::ToLower(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t b = uint8_t(text[i]);
        if (IsWideLead(b)) {
            ++i;
        } else if (b >= 'A' && b <= 'Z') {
            text[i] = char(b - 'A' + 'a');
        }
    }
}

void CFile::ToLower(char* text) {
    if (!text) return;
    for (char* p = text; *p; ++p) {
        const uint8_t b = uint8_t(*p);
        if (IsWideLead(b)) {
            if (!p[1]) break;
            ++p;
        } else if (b >= 'A' && b <= 'Z') {
            *p = char(b - 'A' + 'a');
        }
    }
}
