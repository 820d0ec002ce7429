#pragma once
#include <type_traits>

// Polymorphic base of every smart_ptr. It also carries the ring of co-owners: co-owning
// pointers form a circular doubly linked ring through links A and B; a pointer with null links
// only refers and never deletes. The ring remembers the object as it was created together with
// a deleter for that type, so the last owner deletes it correctly even when it holds the object
// through a base class.
class smart_obj {
public:
    virtual ~smart_obj() = default;

protected:
    smart_obj() = default;
    smart_obj(const smart_obj&) {}
    // Copies leave the ring links alone: each pointer joins or leaves a ring by itself.
    smart_obj& operator=(const smart_obj&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

    using Deleter = void (*)(void*);

    // Starts a ring of one.
    static void StartRing(smart_obj& self, void* obj, Deleter del) {
        self.a_ = &self;
        self.b_ = &self;
        self.obj_ = obj;
        self.del_ = del;
    }
    // Joins the source's ring next to it; a copy of a plain reference stays a plain reference.
    static void JoinRing(smart_obj& self, const smart_obj& src) {
        if (src.a_ == nullptr) return;
        smart_obj& s = const_cast<smart_obj&>(src);
        self.a_ = &s;
        self.b_ = s.b_;
        s.b_->a_ = &self;
        s.b_ = &self;
        self.obj_ = s.obj_;
        self.del_ = s.del_;
    }
    // Leaves the ring; deletes the object when this was the last member.
    static void LeaveRing(smart_obj& self) {
        smart_obj* a = self.a_;
        smart_obj* b = self.b_;
        void* obj = self.obj_;
        Deleter del = self.del_;
        self.a_ = self.b_ = nullptr;
        self.obj_ = nullptr;
        self.del_ = nullptr;
        if (a == nullptr) return;
        if (a == &self) {
            if (obj != nullptr && del != nullptr) del(obj);
            return;
        }
        a->b_ = b;
        b->a_ = a;
    }
    static bool InRing(const smart_obj& self) { return self.a_ != nullptr; }

private:
    smart_obj* a_ = nullptr;
    smart_obj* b_ = nullptr;
    void* obj_ = nullptr;
    Deleter del_ = nullptr;
};

// Shared owning pointer whose co-owners form a ring instead of sharing a count.
template <class T>
class smart_ptr : public smart_obj {
    template <class U>
    friend class smart_ptr;

public:
    smart_ptr() = default;

    // owner true starts a ring of one around p; owner false makes a plain reference.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    explicit smart_ptr(U* p, bool owner = true) : p_(p) {
        if (owner) StartRing(*this, const_cast<std::remove_cv_t<U>*>(p), &DeleteAs<U>);
    }

    smart_ptr(const smart_ptr& src) : smart_obj(), p_(src.p_) { JoinRing(*this, src); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    smart_ptr(const smart_ptr<U>& src) : p_(src.p_) {
        JoinRing(*this, src);
    }

    smart_ptr& operator=(const smart_ptr& src) {
        if (this != &src) Assign(src);
        return *this;
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    smart_ptr& operator=(const smart_ptr<U>& src) {
        return Assign(src);
    }

    ~smart_ptr() override { smart_ptr::Release(); }

    // Leaves the ring (deleting the object when this was the last owner) and forgets the pointer.
    virtual void Release() {
        p_ = nullptr;
        LeaveRing(*this);
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool IsNull() const { return p_ == nullptr; }
    // True when this pointer co-owns its object (it is in a ring).
    bool IsOwner() const { return InRing(*this); }

    template <class U>
    bool operator==(const smart_ptr<U>& o) const { return p_ == o.p_; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

private:
    // Nothing for the same object; else leave the own ring, then join the source's.
    template <class U>
    smart_ptr& Assign(const smart_ptr<U>& src) {
        if (static_cast<const void*>(this) == static_cast<const void*>(&src)) return *this;
        T* p = src.p_;
        Release();
        p_ = p;
        JoinRing(*this, src);
        return *this;
    }

    template <class U>
    static void DeleteAs(void* p) {
        delete static_cast<U*>(p);
    }

    T* p_ = nullptr;
};
