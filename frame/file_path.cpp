// Startup directory and path names of CFile.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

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
bool IsWideLead(uint8_t b) { return platform::IsCp932LeadByteOrUndefined(b); }

bool StartsWith(const std::string& s, size_t pos, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return s.size() - pos >= n && s.compare(pos, n, prefix) == 0;
}

bool IsDrive(const std::string& s) {
    return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// One component of a name and the separator written after it (none at the end).
struct Component {
    std::string_view text;
    char separator;
};

// Splits the name where the file system will: at every '/' and at every '\' that is not the
// trail byte of a double-byte character (the path boundary turns exactly those into '/').
std::vector<Component> SplitComponents(std::string_view name) {
    std::vector<Component> out;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const uint8_t b = uint8_t(name[i]);
        if (platform::IsCp932LeadByte(b) && i + 1 < name.size()) {
            ++i;
            if (name[i] != '/') continue;  // a trail '/' still divides names on this file system
        } else if (!IsSeparator(char(b))) {
            continue;
        }
        out.push_back({name.substr(start, i - start), name[i]});
        start = i + 1;
    }
    if (start < name.size()) out.push_back({name.substr(start), '\0'});
    return out;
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
    const std::string base = GetStartupDirectory();
    size_t pos = 0;
    if (name.size() >= base.size() && name.compare(0, base.size(), base) == 0) {
        pos = base.size();  // already a full name of the tree
    } else if (IsDrive(name)) {
        pos = 2;  // another drive's names are taken inside the tree like any other
    }
    // Leading separators (a UNC or absolute name included) are dropped; "." and empty components
    // go; ".." takes back the component before it and stops at the startup directory.
    std::vector<Component> kept;
    for (const Component& c : SplitComponents(std::string_view(name).substr(pos))) {
        if (c.text.empty() || c.text == ".") continue;
        if (c.text == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(c);
    }
    std::string full = base;
    for (const Component& c : kept) {
        full += c.text;
        if (c.separator) full += c.separator;
    }
    return full;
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
            ends_with_sep = false;  // a lone lead byte at the end is a byte of the name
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

bool CFile::SplitArchiveName(const std::string& full, SArchiveMember& out) {
    std::string folder = full;
    if (GetParentDirectory(folder) != 0 || folder.size() >= full.size()) return false;
    // The archive lies in the tree: its folder is one below the startup directory or deeper.
    const std::string base = GetStartupDirectory();
    if (folder.size() <= base.size() || folder.compare(0, base.size(), base) != 0) return false;
    std::string member = full.substr(folder.size());
    // A name ending in a separator names a folder, which no archive holds.
    for (size_t i = 0; i < member.size(); ++i) {
        if (IsWideLead(uint8_t(member[i]))) {
            ++i;
        } else if (IsSeparator(member[i])) {
            return false;
        }
    }
    out.archive = folder;
    out.archive.back() = '.';
    out.archive += "dat";
    out.member = std::move(member);
    return true;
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
