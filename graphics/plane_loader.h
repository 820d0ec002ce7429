#pragma once
// Numbered picture sets named by a list file: picture i is loaded on first use, kept until the
// cache rules release it, and may get one colour key for the whole set.
#include <cstdio>
#include <vector>

#include "frame/load_cache.h"
#include "graphics/dib32.h"

// The interface users hold.
class CPlaneLoaderBasePre : public CLoadCache {
public:
    // Picture i (loaded on first use, its age reset); null for a number outside the set.
    virtual CDIB32* GetPlane(int i) = 0;
    // The key of every picture loaded afterwards.
    virtual void SetColorKey(int r, int g, int b) = 0;
};

template <class T>
class CPlaneLoaderBase : public CPlaneLoaderBasePre {
public:
    CPlaneLoaderBase() = default;
    ~CPlaneLoaderBase() override {
        ReleaseAll(0x7FFFFFFF);
        DeleteAll();
    }

    T* GetPlane(int i) override {
        smart_ptr<CLoadCacheListener> listener = GetListener();
        if (listener.Get()) listener->TranslateIndex(&i);
        if (!IsValidIndex(i) || size_t(i) >= planes_.size()) return nullptr;
        Load(i, -1);
        SetAge(i, 0);
        return planes_[size_t(i)].plane;
    }

    void SetColorKey(int r, int g, int b) override {
        key_set_ = true;
        key_r_ = r;
        key_g_ = g;
        key_b_ = b;
    }

protected:
    void InnerRelease(int i) override {
        if (i >= 0 && size_t(i) < planes_.size()) Delete(planes_[size_t(i)]);
    }

    int InnerLoad(int i) override {
        if (i < 0 || size_t(i) >= planes_.size()) return 1;
        Entry& e = planes_[size_t(i)];
        Delete(e);
        e.plane = new T;
        e.owns = true;
        const char* name = GetName(i);
        const int result = e.plane->Load(name ? name : "", false);
        if (result != 0) {
            char text[512];
            std::snprintf(text, sizeof text, "fail,CPlaneLoaderBase::InnerLoad(%d,%s)", i, name ? name : "");
            ErrorLog(text);
        }
        if (key_set_) e.plane->SetColorKey(key_r_, key_g_, key_b_);
        return result;
    }

    void OnResize() override {
        const size_t n = size_t(GetCount() > 0 ? GetCount() : 0);
        while (planes_.size() > n) {
            Delete(planes_.back());
            planes_.pop_back();
        }
        planes_.resize(n);
    }

    void InnerReleaseAll() override {
        ReleaseAll(0x7FFFFFFF);
        DeleteAll();
    }

private:
    struct Entry {
        bool owns = false;
        T* plane = nullptr;
    };
    static void Delete(Entry& e) {
        if (e.owns) delete e.plane;
        e.plane = nullptr;
        e.owns = false;
    }
    void DeleteAll() {
        for (Entry& e : planes_) Delete(e);
        planes_.clear();
    }
    static void ErrorLog(const char*) {}

    std::vector<Entry> planes_;
    bool key_set_ = false;
    int key_r_ = 0;
    int key_g_ = 0;
    int key_b_ = 0;
};

// The picture set of the system.
using CPlaneLoader = CPlaneLoaderBase<CDIB32>;
