/* A picture-decoder plug-in of our own for tests: the made-up "qqz" format.
 * File: "QQZ1", width (u32), height (u32), then width x height pixels of B, G, R (rows top-down),
 * padded with zeros to at least 2,048 bytes. GetPicture answers a 24-bit bottom-up DIB.
 * Faulty variants: "QQZ2" answers a bits block of 16 bytes, whatever its header needs, "QQZ3"
 * a header one pixel wider than GetPictureInfo said, "QQZ4" an info block of 20 bytes. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#pragma pack(push, 1)
struct PictureInfo {
    int32_t left, top, width, height;
    uint16_t x_density, y_density;
    int16_t color_depth;
    void* text_info;
};
#pragma pack(pop)

static uint32_t rd32(const unsigned char* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
static void wr32(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)v; p[1] = (unsigned char)(v >> 8); p[2] = (unsigned char)(v >> 16); p[3] = (unsigned char)(v >> 24);
}

/* Every call is noted as one byte appended to the file named by NUPIRA_QQZ_LOG, if set. */
int IsSupported(const char* name, const void* data) {
    const char* log = getenv("NUPIRA_QQZ_LOG");
    (void)name;
    if (log) {
        FILE* f = fopen(log, "ab");
        if (f) { fputc('c', f); fclose(f); }
    }
    return data && memcmp(data, "QQZ", 3) == 0 && ((const char*)data)[3] >= '1' && ((const char*)data)[3] <= '4';
}

static int header(const char* buf, intptr_t len, uint32_t* w, uint32_t* h) {
    const unsigned char* p = (const unsigned char*)buf;
    if (!buf || len < 12 || memcmp(p, "QQZ", 3) != 0 || p[3] < '1' || p[3] > '4') return 1;
    *w = rd32(p + 4);
    *h = rd32(p + 8);
    if (*w == 0 || *h == 0 || *w > 4096 || *h > 4096) return 1;
    if ((uint64_t)len < 12 + (uint64_t)*w * *h * 3) return 1;
    return 0;
}

int GetPictureInfo(const char* buf, intptr_t len, unsigned int flags, struct PictureInfo* info) {
    uint32_t w, h;
    (void)flags;
    if (header(buf, len, &w, &h)) return 2;
    memset(info, 0, sizeof *info);
    info->width = (int32_t)w;
    info->height = (int32_t)h;
    info->color_depth = 24;
    return 0;
}

int GetPicture(const char* buf, intptr_t len, unsigned int flags, void** info_block, void** bits_block,
               int (*progress)(int, int, intptr_t), intptr_t user) {
    uint32_t w, h, stride, x, y, dib_w;
    unsigned char *bi, *bits;
    const char variant = buf ? buf[3] : 0;
    const unsigned char* px = (const unsigned char*)buf + 12;
    (void)flags; (void)progress; (void)user;
    if (header(buf, len, &w, &h)) return 2;
    dib_w = variant == '3' ? w + 1 : w;
    stride = ((dib_w * 24 + 31) / 32) * 4;
    bi = (unsigned char*)calloc(1, variant == '4' ? 20 : 40);
    bits = (unsigned char*)calloc(1, variant == '2' ? 16 : (size_t)stride * h);
    if (!bi || !bits) { free(bi); free(bits); return 4; }
    /* The short block of '4' names a 124-byte header: more than the allocator can hand out for
       20 bytes (malloc_usable_size may reach 40), so the refusal does not depend on the heap. */
    wr32(bi, variant == '4' ? 124 : 40);
    wr32(bi + 4, dib_w);
    wr32(bi + 8, h);
    bi[12] = 1;
    bi[14] = 24;
    for (y = 0; y < h && variant != '2'; ++y)
        for (x = 0; x < w; ++x)
            memcpy(bits + (size_t)(h - 1 - y) * stride + x * 3, px + ((size_t)y * w + x) * 3, 3);
    *info_block = bi;
    *bits_block = bits;
    return 0;
}
