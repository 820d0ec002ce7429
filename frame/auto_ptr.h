#pragma once

// Single-owner holder with an explicit reset: an owns flag and a pointer.
// Deliberately a global name; never bring namespace std into scope next to it.
template <class T>
class auto_ptr {
public:
    auto_ptr() = default;
    explicit auto_ptr(T* p, bool owns = true) : owns_(owns && p != nullptr), p_(p) {}
    ~auto_ptr() { Reset(); }

    auto_ptr(const auto_ptr&) = delete;
    auto_ptr& operator=(const auto_ptr&) = delete;

    // Deletes the held object when owned (through its destructor) and forgets the pointer.
    void Reset() {
        T* p = p_;
        const bool owned = owns_;
        owns_ = false;
        p_ = nullptr;
        if (owned) delete p;
    }

    // Replaces the held object (the old one is deleted when owned).
    void Set(T* p, bool owns = true) {
        Reset();
        p_ = p;
        owns_ = owns && p != nullptr;
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool IsOwner() const { return owns_; }

private:
    bool owns_ = false;
    T* p_ = nullptr;
};
