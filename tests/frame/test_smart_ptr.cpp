/*
 * Checks a smart pointer whose co-owners are linked in a ring, where the last one to leave deletes
 * the object. Objects count their deletions in variables of the test, so both a missing and a
 * double deletion show up. Holders made with false as the second argument only refer to an object,
 * and so do their copies. An owned object is deleted as the type it was created with, whichever
 * base type the last holder has.
 */
#include "frame/smart_ptr.h"

#include <gtest/gtest.h>

namespace {

struct Counted {
    explicit Counted(int* deletions) : deletions(deletions) {}
    virtual ~Counted() { ++*deletions; }
    // Points outside the object, so the count can still be read after the deletion.
    int* deletions;
};

struct Derived : Counted {
    Derived(int* deletions, int* derivedDeletions) : Counted(deletions), derivedDeletions(derivedDeletions) {}
    // The base destructor runs after this one, so a full deletion raises both counters.
    ~Derived() override { ++*derivedDeletions; }
    int* derivedDeletions;
};

// No virtual destructor: the ring must still delete it as the type it was created with.
struct PlainBase {
    int x = 0;
};
struct PlainDerived : PlainBase {
    explicit PlainDerived(int* deletions) : deletions(deletions) {}
    // Not virtual: a delete through PlainBase* would be undefined behaviour, so the count depends
    // on the holder remembering PlainDerived.
    ~PlainDerived() { ++*deletions; }
    int* deletions;
};

TEST(SmartPtr, LastCoOwnerDeletesExactlyOnce) {
    int deleted = 0;
    // The holders are on the heap so that the test can end them in an order of its choice.
    auto* first = new smart_ptr<Counted>(new Counted(&deleted));
    auto* second = new smart_ptr<Counted>(*first);
    auto* third = new smart_ptr<Counted>(*second);
    EXPECT_EQ(first->Get(), third->Get());
    EXPECT_TRUE(third->IsOwner());
    delete second;  // from the middle of the ring
    delete first;
    EXPECT_EQ(deleted, 0);
    EXPECT_NE(third->Get(), nullptr);
    delete third;
    EXPECT_EQ(deleted, 1);
}

TEST(SmartPtr, PlainReferencesNeverDelete) {
    int deleted = 0;
    // Lives on the stack, so any delete by a holder would be an error.
    Counted obj(&deleted);
    {
        smart_ptr<Counted> ref(&obj, false);
        smart_ptr<Counted> copy(ref);
        smart_ptr<Counted> assigned;
        assigned = copy;
        EXPECT_EQ(assigned.Get(), &obj);
        EXPECT_FALSE(assigned.IsOwner());
    }
    EXPECT_EQ(deleted, 0);
}

TEST(SmartPtr, SelfAssignmentAndRingChange) {
    int deletedA = 0, deletedB = 0;
    smart_ptr<Counted> a(new Counted(&deletedA));
    smart_ptr<Counted>& alias = a;
    // Leaving the ring before looking at the source would delete the object here, as a is its only
    // owner.
    a = alias;
    EXPECT_EQ(deletedA, 0);
    EXPECT_NE(a.Get(), nullptr);

    smart_ptr<Counted> b(new Counted(&deletedB));
    smart_ptr<Counted> b2(b);
    // The first object goes at once, and a joins b and b2 as third owner of the second, which
    // lasts until all three have let go.
    a = b;  // a was the last member of its ring
    EXPECT_EQ(deletedA, 1);
    EXPECT_EQ(a.Get(), b.Get());
    b.Release();
    b2.Release();
    EXPECT_EQ(deletedB, 0);
    EXPECT_EQ(b.Get(), nullptr);
    a.Release();
    EXPECT_EQ(deletedB, 1);

    // Assigning from a member of the same ring keeps the object.
    int deletedC = 0;
    smart_ptr<Counted> c(new Counted(&deletedC));
    smart_ptr<Counted> c2(c);
    c = c2;
    c2.Release();
    EXPECT_EQ(deletedC, 0);
    c.Release();
    EXPECT_EQ(deletedC, 1);
}

TEST(SmartPtr, BaseHoldersDeleteAsTheCreatedType) {
    int base = 0, derived = 0;
    {
        smart_ptr<Derived> d(new Derived(&base, &derived));
        // Joins the ring of d across types; the object then outlives d, and the base holders
        // delete it.
        smart_ptr<Counted> b(d);
        smart_ptr<Counted> b2;
        b2 = d;
        d.Release();
        EXPECT_EQ(base, 0);
    }
    EXPECT_EQ(base, 1);
    EXPECT_EQ(derived, 1);

    int plain = 0;
    { smart_ptr<PlainBase> p(new PlainDerived(&plain)); }
    EXPECT_EQ(plain, 1);
}

TEST(SmartPtr, OwnedNullAndDefault) {
    smart_ptr<Counted> none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(none.IsOwner());
    // The cast picks the pointer constructor. Owning null must work like any other value,
    // including the copy and both destructors.
    smart_ptr<Counted> ownedNull(static_cast<Counted*>(nullptr));
    smart_ptr<Counted> copy(ownedNull);
    EXPECT_TRUE(copy == nullptr);
}

}  // namespace
