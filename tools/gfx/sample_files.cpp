/*
 * Reads and writes the text lists and pictures of a sample tree; every write goes through
 * MakeFolder first, so a missing parent folder is no obstacle. WriteList and WriteZpx turn their
 * data into bytes and hand them to WriteBytes, while both BMP overloads end in
 * platform::SaveBmp24. To change one entry of a list, ReadList, SetEntry and WriteList are
 * chained; dropping the CR on reading keeps that round trip from doubling it. No state is kept
 * between calls.
 */
#include "sample_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "graphics/zpx.h"
#include "platform/picture.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace sample_files {

bool MakeFolder(const fs::path& p) {
    std::error_code ec;
    // create_directories also returns false for a folder that already exists, so ec decides and
    // not the return value.
    fs::create_directories(p.parent_path(), ec);
    return !ec;
}

bool WriteBytes(const fs::path& p, const std::string& bytes) {
    if (!MakeFolder(p)) return false;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

bool WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    return WriteBytes(p, std::string(bytes.begin(), bytes.end()));
}

bool WriteList(const fs::path& p, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return WriteBytes(p, text);
}

std::vector<std::string> ReadList(const fs::path& p) {
    std::vector<std::string> lines;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// n counts from 0. With the lines "// x" and "a" and n = 3, the loop ends with count 1, entries 1
// and 2 become spare and name is appended as entry 3. spare must itself count as an entry, or
// later calls would number the list differently.
void SetEntry(std::vector<std::string>& lines, int n, const std::string& name, const std::string& spare) {
    int count = 0;
    for (std::string& l : lines) {
        if (l.rfind("//", 0) == 0 || l.empty()) continue;
        if (count++ == n) {
            l = name;
            return;
        }
    }
    for (; count < n; ++count) lines.push_back(spare);
    lines.push_back(name);
}

bool WriteBmp(const fs::path& p, const uint32_t* px, int w, int h) {
    return MakeFolder(p) && platform::SaveBmp24(p.c_str(), px, w, h) == 0;
}

bool WriteBmp(const fs::path& p, const sample_painter::Image& img) {
    std::vector<uint32_t> px(img.px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        const uint32_t s = img.px[i];
        px[i] = (s >> 24) < 128 ? 0x00FF00u : (s & 0xFFFFFFu);
    }
    return WriteBmp(p, px.data(), img.w, img.h);
}

bool WriteZpx(const fs::path& p, const sample_painter::Image& img) {
    return WriteBytes(p, EncodeZpx(img.px.data(), img.w, img.h, true));
}

sample_painter::Image ReadPicture(const fs::path& p) {
    using sample_painter::Image;
    std::ifstream in(p, std::ios::binary);
    const std::string bytes = in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    platform::Picture pic;
    if (p.extension() == ".zpx") {
        SZpxHeader h;
        const auto* d = reinterpret_cast<const uint8_t*>(bytes.data());
        if (bytes.empty() || ReadZpxHeader(d, bytes.size(), &h) != 0) return Image(0, 0, {0, 0, 0});
        Image img(h.width, h.height, {0, 0, 0}, 0);
        if (UnpackZpx(d, bytes.size(), h, img.px.data()) != 0) return Image(0, 0, {0, 0, 0});
        return img;
    }
    if (bytes.empty() || platform::DecodeBmp(bytes.data(), bytes.size(), pic) != 0) return Image(0, 0, {0, 0, 0});
    Image img(pic.width, pic.height, {0, 0, 0});
    // Alpha is forced to 255, so key-green pixels from WriteBmp come back as opaque green, not as
    // transparent ones.
    for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = 0xFF000000u | (pic.pixels[i] & 0xFFFFFFu);
    return img;
}

}  // namespace sample_files
