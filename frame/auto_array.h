#pragma once
#include <cstddef>

// Owns one heap array; assignment hands ownership over. The source keeps its pointer but no
// longer owns it.
template <class T>
class auto_array {
public:
    auto_array() = default;
    explicit auto_array(T* p, bool owns = true) : p_(p), owns_(owns && p != nullptr) {}
    explicit auto_array(size_t n) { Allocate(n); }
    auto_array(auto_array& src) : p_(src.p_), owns_(src.owns_) { src.owns_ = false; }
    virtual ~auto_array() { Release(); }

    auto_array& operator=(auto_array& src) {
        if (this == &src) return *this;
        Release();
        p_ = src.p_;
        owns_ = src.owns_;
        src.owns_ = false;
        return *this;
    }

    // Deletes the array when owned and forgets it.
    void Release() {
        T* p = p_;
        const bool owned = owns_;
        p_ = nullptr;
        owns_ = false;
        if (owned) delete[] p;
    }

    // A new owned array of n elements replaces the old one.
    void Allocate(size_t n) {
        T* p = new T[n];
        Release();
        p_ = p;
        owns_ = true;
    }

    T* Get() const { return p_; }
    T& operator[](size_t i) const { return p_[i]; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool IsOwner() const { return owns_; }

private:
    T* p_ = nullptr;
    bool owns_ = false;
};
