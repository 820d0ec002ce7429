/*
 * Opens a picture-decoder shared object, resolves its three entry points once and forwards later
 * calls through the stored pointers. LoadPlugin hands out a Plugin only when all three are set, so
 * the forwarding functions check their arguments but not the pointers. Blocks returned by a decode
 * belong to the caller and outlive no rule but free.
 */
#include "platform/plugin.h"

#include <dlfcn.h>
#include <malloc.h>

#include <cstdlib>

namespace platform {

struct Plugin {
    void* handle = nullptr;
    PluginIsSupportedFn is_supported = nullptr;
    PluginGetPictureInfoFn get_picture_info = nullptr;
    PluginGetPictureFn get_picture = nullptr;
};

Plugin* LoadPlugin(const char* path) {
    if (!path || !*path) return nullptr;
    // RTLD_NOW makes a library with unresolved functions fail here, not in the middle of a decode.
    // RTLD_LOCAL keeps apart plug-ins that all export the same names.
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    auto* p = new Plugin;
    if (!p) {
        dlclose(handle);
        return nullptr;
    }
    p->handle = handle;
    p->is_supported = reinterpret_cast<PluginIsSupportedFn>(dlsym(handle, "IsSupported"));
    p->get_picture_info = reinterpret_cast<PluginGetPictureInfoFn>(dlsym(handle, "GetPictureInfo"));
    p->get_picture = reinterpret_cast<PluginGetPictureFn>(dlsym(handle, "GetPicture"));
    if (!p->is_supported || !p->get_picture_info || !p->get_picture) {
        // Works on a partly filled Plugin too, because unloading uses only the handle.
        UnloadPlugin(p);
        return nullptr;
    }
    return p;
}

void UnloadPlugin(Plugin* plugin) {
    if (!plugin) return;
    if (plugin->handle) dlclose(plugin->handle);
    delete plugin;
}

int PluginIsSupported(Plugin* plugin, const char* file_name, const void* data) {
    if (!plugin) return 0;
    return plugin->is_supported(file_name, data);
}

int PluginGetPictureInfo(Plugin* plugin, const void* data, size_t length, unsigned int flags,
                         PluginPictureInfo* info) {
    if (!plugin || !info) return -1;
    return plugin->get_picture_info(static_cast<const char*>(data), intptr_t(length), flags, info);
}

int PluginGetPicture(Plugin* plugin, const void* data, size_t length, unsigned int flags, void** bitmap_info,
                     void** bits) {
    if (!plugin || !bitmap_info || !bits) return -1;
    *bitmap_info = nullptr;
    *bits = nullptr;
    // Both outputs are null by now, so a plug-in that fails without writing them leaves values
    // FreePluginBlock accepts. The null argument means no progress callback.
    return plugin->get_picture(static_cast<const char*>(data), intptr_t(length), flags, bitmap_info, bits, nullptr,
                               0);
}

void FreePluginBlock(void* block) { std::free(block); }

// An upper bound, since malloc may round a request up.
size_t PluginBlockSize(const void* block) { return block ? malloc_usable_size(const_cast<void*>(block)) : 0; }

}  // namespace platform
