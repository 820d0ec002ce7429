#pragma once
// Picture-decoder plug-ins: shared objects "spi/if<ext>.spi" exporting the three published entry
// points with the C calling convention. The two blocks GetPicture returns are malloc blocks that
// the caller frees with free().
#include <cstddef>
#include <cstdint>

namespace platform {

#pragma pack(push, 1)
// The plug-in's picture description (GetPictureInfo).
struct PluginPictureInfo {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    uint16_t x_density;
    uint16_t y_density;
    int16_t color_depth;
    void* text_info;  // optional text block of the plug-in; never read
};
#pragma pack(pop)

// Entry points as a plug-in exports them (extern "C").
using PluginIsSupportedFn = int (*)(const char* file_name, const void* data);
using PluginGetPictureInfoFn = int (*)(const char* data, intptr_t length, unsigned int flags,
                                       PluginPictureInfo* info);
using PluginProgressFn = int (*)(int num, int denom, intptr_t user);
using PluginGetPictureFn = int (*)(const char* data, intptr_t length, unsigned int flags, void** bitmap_info,
                                   void** bits, PluginProgressFn progress, intptr_t user);

// A loaded plug-in; opaque.
struct Plugin;

// Loads the shared object at `path` (a path on disk) and looks up its three exports. Null when the
// file is missing, not loadable, or lacks any of them.
Plugin* LoadPlugin(const char* path);
// Unloads it; null is ignored.
void UnloadPlugin(Plugin* plugin);

int PluginIsSupported(Plugin* plugin, const char* file_name, const void* data);
int PluginGetPictureInfo(Plugin* plugin, const void* data, size_t length, unsigned int flags,
                         PluginPictureInfo* info);
int PluginGetPicture(Plugin* plugin, const void* data, size_t length, unsigned int flags, void** bitmap_info,
                     void** bits);
// Frees one block a plug-in returned; null is ignored.
void FreePluginBlock(void* block);
// The number of bytes a block the plug-in returned may be read at (the malloc block's usable
// size); 0 for null.
size_t PluginBlockSize(const void* block);

}  // namespace platform
