// List files of the resource caches: the table read, and every entry loaded and released.
#include <cstdint>

#include "frame/load_cache.h"
#include "fuzz/fuzz_support.h"

namespace {

class CCountingCache : public CLoadCache {
protected:
    void InnerRelease(int) override {}
    int InnerLoad(int i) override { return GetName(i) ? 0 : 1; }
    void OnResize() override {}
    void InnerReleaseAll() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch::Dir();
    fuzz::WriteFile("list.txt", data, size);
    CCountingCache cache;
    if (cache.Set("list.txt") != 0) return 0;
    for (int i = 0; i < cache.GetCount(); ++i) {
        cache.Load(i, cache.GetEntry(i)->number);
        cache.GetName(i);
    }
    cache.AgeAll();
    cache.ReleaseAged(1);
    cache.ReleaseAll(0x7FFFFFFF);
    // A second list over the first.
    cache.Set("list.txt");
    return 0;
}
