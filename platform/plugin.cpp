#include "platform/plugin.h"

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// The sizes plug-ins asked for, by block. The allocator's usable size may be larger than what
// was asked (a chunk is not split when the rest would be too small), and those spare bytes were
// never written by the plug-in.
std::mutex g_blocks_lock;
std::unordered_map<uintptr_t, size_t>& Blocks() {
    static auto* blocks = new std::unordered_map<uintptr_t, size_t>;  // plug-in blocks may outlive statics
    return *blocks;
}

void Note(uintptr_t p, size_t n) {
    if (p == 0) return;
    std::lock_guard<std::mutex> g(g_blocks_lock);
    Blocks()[p] = n;
}

// The noted size (0 when none) of a block that is going; it is noted no longer.
size_t Forget(uintptr_t p) {
    if (p == 0) return 0;
    std::lock_guard<std::mutex> g(g_blocks_lock);
    auto it = Blocks().find(p);
    if (it == Blocks().end()) return 0;
    const size_t n = it->second;
    Blocks().erase(it);
    return n;
}

void* PluginMalloc(size_t n) {
    void* p = std::malloc(n);
    Note(uintptr_t(p), n);
    return p;
}

void* PluginCalloc(size_t count, size_t n) {
    void* p = std::calloc(count, n);  // null when count × n overflows
    Note(uintptr_t(p), count * n);
    return p;
}

void* PluginRealloc(void* old, size_t n) {
    const uintptr_t key = uintptr_t(old);
    const size_t was = Forget(key);
    void* p = std::realloc(old, n);
    if (p) Note(uintptr_t(p), n);
    else if (n != 0 && was != 0) Note(key, was);  // failed: the old block stays
    return p;
}

void PluginFree(void* p) {
    Forget(uintptr_t(p));
    std::free(p);
}

#if defined(__x86_64__)
constexpr uint32_t kJumpSlot = R_X86_64_JUMP_SLOT;
constexpr uint32_t kGlobDat = R_X86_64_GLOB_DAT;
#define NUPIRA_ROUTE_PLUGIN_ALLOCATOR 1
#elif defined(__aarch64__)
constexpr uint32_t kJumpSlot = R_AARCH64_JUMP_SLOT;
constexpr uint32_t kGlobDat = R_AARCH64_GLOB_DAT;
#define NUPIRA_ROUTE_PLUGIN_ALLOCATOR 1
#endif

#ifdef NUPIRA_ROUTE_PLUGIN_ALLOCATOR
struct Relro {
    ElfW(Addr) base = 0;
    uintptr_t begin = 0;
    uintptr_t end = 0;
};

int FindRelro(dl_phdr_info* info, size_t, void* data) {
    auto* r = static_cast<Relro*>(data);
    if (info->dlpi_addr != r->base) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_GNU_RELRO) continue;
        r->begin = uintptr_t(info->dlpi_addr + ph.p_vaddr);
        r->end = r->begin + ph.p_memsz;
    }
    return 1;
}

// Points the plug-in's own references to malloc, calloc, realloc and free at the noting
// allocator, so that the size of every block it returns is the size it asked for.
void RouteAllocator(void* handle) {
    link_map* lm = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &lm) != 0 || !lm || !lm->l_ld) return;
    const ElfW(Addr) base = lm->l_addr;
    // The loader may or may not have moved these entries by the load address.
    auto at = [base](ElfW(Addr) p) { return p < base ? p + base : p; };
    const ElfW(Sym)* symtab = nullptr;
    const char* strtab = nullptr;
    const ElfW(Rela)* tables[2] = {nullptr, nullptr};
    size_t sizes[2] = {0, 0};
    bool rela_plt = true;
    for (const ElfW(Dyn)* d = lm->l_ld; d->d_tag != DT_NULL; ++d) {
        switch (d->d_tag) {
            case DT_SYMTAB: symtab = reinterpret_cast<const ElfW(Sym)*>(at(d->d_un.d_ptr)); break;
            case DT_STRTAB: strtab = reinterpret_cast<const char*>(at(d->d_un.d_ptr)); break;
            case DT_JMPREL: tables[0] = reinterpret_cast<const ElfW(Rela)*>(at(d->d_un.d_ptr)); break;
            case DT_PLTRELSZ: sizes[0] = d->d_un.d_val; break;
            case DT_PLTREL: rela_plt = d->d_un.d_val == DT_RELA; break;
            case DT_RELA: tables[1] = reinterpret_cast<const ElfW(Rela)*>(at(d->d_un.d_ptr)); break;
            case DT_RELASZ: sizes[1] = d->d_un.d_val; break;
            default: break;
        }
    }
    if (!symtab || !strtab || !rela_plt) return;
    Relro relro;
    relro.base = base;
    dl_iterate_phdr(&FindRelro, &relro);
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    for (int t = 0; t < 2; ++t) {
        if (!tables[t]) continue;
        for (size_t i = 0; i < sizes[t] / sizeof(ElfW(Rela)); ++i) {
            const ElfW(Rela)& r = tables[t][i];
            const uint32_t type = uint32_t(ELF64_R_TYPE(r.r_info));
            if (type != kJumpSlot && type != kGlobDat) continue;
            const char* name = strtab + symtab[ELF64_R_SYM(r.r_info)].st_name;
            void* to = nullptr;
            if (std::strcmp(name, "malloc") == 0) to = reinterpret_cast<void*>(&PluginMalloc);
            else if (std::strcmp(name, "calloc") == 0) to = reinterpret_cast<void*>(&PluginCalloc);
            else if (std::strcmp(name, "realloc") == 0) to = reinterpret_cast<void*>(&PluginRealloc);
            else if (std::strcmp(name, "free") == 0) to = reinterpret_cast<void*>(&PluginFree);
            if (!to) continue;
            const uintptr_t slot = uintptr_t(base + r.r_offset);
            const bool read_only = slot >= relro.begin && slot < relro.end;
            void* first = reinterpret_cast<void*>(slot & ~(page - 1));
            const size_t span = ((slot + sizeof(void*) + page - 1) & ~(page - 1)) - uintptr_t(first);
            if (read_only && mprotect(first, span, PROT_READ | PROT_WRITE) != 0) continue;
            std::memcpy(reinterpret_cast<void*>(slot), &to, sizeof to);
            if (read_only) mprotect(first, span, PROT_READ);
        }
    }
}
#else
void RouteAllocator(void*) {}
#endif

}  // namespace

struct Plugin {
    void* handle = nullptr;
    PluginIsSupportedFn is_supported = nullptr;
    PluginGetPictureInfoFn get_picture_info = nullptr;
    PluginGetPictureFn get_picture = nullptr;
};

Plugin* LoadPlugin(const char* path) {
    if (!path || !*path) return nullptr;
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
        UnloadPlugin(p);
        return nullptr;
    }
    RouteAllocator(handle);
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
    return plugin->get_picture(static_cast<const char*>(data), intptr_t(length), flags, bitmap_info, bits, nullptr,
                               0);
}

void FreePluginBlock(void* block) {
    Forget(uintptr_t(block));
    std::free(block);
}

size_t PluginBlockSize(const void* block) {
    if (!block) return 0;
    {
        std::lock_guard<std::mutex> g(g_blocks_lock);
        auto it = Blocks().find(uintptr_t(block));
        if (it != Blocks().end()) return it->second;
    }
    return malloc_usable_size(const_cast<void*>(block));
}

}  // namespace platform
