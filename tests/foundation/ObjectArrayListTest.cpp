/*
 * Checks ObjectArrayList, an array of named slots that owns the objects put into it. Slots come
 * from the size given to the constructor, or from addLast, which grows the array by one. setObject
 * fills a slot and names it by its index, and lookups by name return the raw array index of the
 * first match. A counting type, reset before each test, shows that replaced and destroyed objects
 * are deleted exactly once, and that objects handed back by removeObject are left to the caller.
 */
#include "foundation/ObjectArrayList.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// Counts its destructions, so a test can tell that every held object was
// deleted exactly once (a second delete is a double free under ASan).
struct Slotted {
    static int destroyed;
    int id;
    explicit Slotted(int id) : id(id) {}
    ~Slotted() { ++destroyed; }
};
int Slotted::destroyed = 0;

using List = ObjectArrayList<Slotted>;

static_assert(!std::is_copy_constructible<List>::value, "a copy would double-delete");
static_assert(!std::is_copy_assignable<List>::value, "a copy would double-delete");

class ObjectArrayListTest : public ::testing::Test {
protected:
    void SetUp() override { Slotted::destroyed = 0; }
};

// Reads slot i's name as text. It tells a slot with no element ('<empty>') from one whose name
// holds a null pointer ('<null>'), and the caller must keep i below size.
std::string slotName(List& list, int i) {
    if (list.elements[i] == nullptr) return "<empty>";
    return list.elements[i]->name->data != nullptr ? list.elements[i]->name->data : "<null>";
}

TEST_F(ObjectArrayListTest, ConstructionGivesEmptySlotsOrNoArray) {
    List four(4);
    ASSERT_NE(four.elements, nullptr);
    EXPECT_EQ(four.size, 4);
    for (int i : {-1, 0, 1, 2, 3, 4}) EXPECT_EQ(four.getObject(i), nullptr) << i;

    // A zero or negative size allocates no array and leaves size at 0, so every lookup misses.
    for (int n : {0, -3}) {
        List none(n);
        EXPECT_EQ(none.elements, nullptr) << n;
        EXPECT_EQ(none.size, 0) << n;
        EXPECT_EQ(none.getObject(0), nullptr);
        EXPECT_EQ(none.getObjectIndexByName(String("0")), -1);
    }
    List plain;
    EXPECT_EQ(plain.elements, nullptr);
    EXPECT_EQ(plain.size, 0);
    EXPECT_EQ(plain.spare1, 0);
}

TEST_F(ObjectArrayListTest, SetObjectReplacesOwnsAndNamesTheSlot) {
    List list(4);
    Slotted* p = new Slotted(1);
    Slotted* q = new Slotted(2);

    list.setObject(p, 2);
    EXPECT_EQ(list.getObject(2), p);
    EXPECT_EQ(slotName(list, 2), "2");

    list.setObject(q, 2);  // replaces p, which the list deletes
    EXPECT_EQ(Slotted::destroyed, 1);
    EXPECT_EQ(list.getObject(2), q);
    EXPECT_EQ(slotName(list, 2), "2");

    list.setObject(q, 2);  // the object the slot already holds: nothing is deleted
    EXPECT_EQ(Slotted::destroyed, 1);
    EXPECT_EQ(list.getObject(2)->id, 2);

    list.setObject(nullptr, 2);  // emptying the object deletes q, the slot stays
    EXPECT_EQ(Slotted::destroyed, 2);
    EXPECT_EQ(list.getObject(2), nullptr);
    // The slot keeps its name after its object is emptied, so lookup by name still finds index 2.
    EXPECT_EQ(list.getObjectIndexByName(String("2")), 2);
}

TEST_F(ObjectArrayListTest, SetObjectOutsideTheSlotsTakesNothing) {
    Slotted kept(7);  // stays the caller's: deleting it would be a bad free under ASan
    List four(4);
    List none;
    // Indices -1, 4 and 100 miss the four slots, and an array-less list has no slot 0. In every
    // case the list must not take kept, which lives on the stack.
    for (int i : {-1, 4, 100}) four.setObject(&kept, i);
    none.setObject(&kept, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(four.getObject(i), nullptr) << i;
    EXPECT_EQ(none.size, 0);
    EXPECT_EQ(Slotted::destroyed, 0);
}

TEST_F(ObjectArrayListTest, SetObjectRenamesASlotAddedUnderAName) {
    List list;
    list.addLast(new Slotted(1), String("group"));
    // setObject renames the slot by its index, so the name given to addLast is lost and 'group'
    // finds nothing.
    list.setObject(new Slotted(2), 0);
    EXPECT_EQ(Slotted::destroyed, 1);
    EXPECT_EQ(slotName(list, 0), "0");
    EXPECT_EQ(list.getObjectIndexByName(String("group")), -1);
}

TEST_F(ObjectArrayListTest, AddLastGrowsByOneNamedSlot) {
    List list;
    Slotted* a = new Slotted(0);
    list.addLast(a);
    list.addLast(new Slotted(1));
    list.addLast(new Slotted(2));
    EXPECT_EQ(list.size, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slotName(list, i), std::to_string(i));
        EXPECT_EQ(list.getObject(i)->id, i);
    }
    Slotted* p = new Slotted(3);
    list.addLast(p, String("n"));
    EXPECT_EQ(list.size, 4);
    EXPECT_EQ(slotName(list, 3), "n");
    EXPECT_EQ(list.getObjectIndexByName(String("n")), 3);
    EXPECT_EQ(list.getObject(String("n")), p);
    EXPECT_EQ(list.getObject(0), a);

    List sized(2);  // appending after pre-sized empty slots names by the index
    sized.addLast(new Slotted(9));
    EXPECT_EQ(slotName(sized, 2), "2");
}

TEST_F(ObjectArrayListTest, LookupByNameSkipsEmptySlotsAndCountsRawIndices) {
    List list(3);
    Slotted* found = new Slotted(1);
    list.setObject(found, 2);
    // Slot 2 is already named '2' by setObject, so this later '2' at index 3 is never found.
    list.addLast(new Slotted(2), String("2"));  // a duplicate name after the first
    // A slot with a null object still carries a name and is found by it, at raw index 4.
    list.addLast(nullptr, String("hole"));
    list.addLast(new Slotted(3), String("Name"));
    Slotted* emptyNamed = new Slotted(4);
    list.addLast(emptyNamed, String(""));

    struct Case {
        String key;
        int index;
        Slotted* object;
    };
    // Slots 0 and 1 of the pre-sized list hold no element, so '0' finds nothing. Matching is
    // case-sensitive, so 'name' misses 'Name'.
    const Case cases[] = {
        {String("2"), 2, found},         {String("hole"), 4, nullptr}, {String("Name"), 5, list.getObject(5)},
        {String("name"), -1, nullptr},   {String("0"), -1, nullptr},
        // The two empty forms are one name.
        {String(), 6, emptyNamed},       {String(""), 6, emptyNamed},
    };
    for (const Case& c : cases) {
        const char* shown = c.key.data != nullptr ? c.key.data : "<null>";
        EXPECT_EQ(list.getObjectIndexByName(c.key), c.index) << shown;
        EXPECT_EQ(list.getObject(c.key), c.object) << shown;
    }
}

TEST_F(ObjectArrayListTest, DestroyingDeletesExactlyTheHeldObjects) {
    {
        List list(6);
        list.setObject(new Slotted(0), 0);
        list.setObject(new Slotted(3), 3);
        // Setting nullptr into an empty slot deletes nothing, so only the objects in slots 0, 3
        // and the appended 6 are counted.
        list.setObject(nullptr, 5);
        list.addLast(new Slotted(6));
    }
    EXPECT_EQ(Slotted::destroyed, 3);
}

TEST_F(ObjectArrayListTest, RemoveObjectTakesTheFirstSlotOutAndHandsBackItsObject) {
    List list;
    Slotted* a = new Slotted(0);
    Slotted* b = new Slotted(1);
    Slotted* c = new Slotted(2);
    list.addLast(a, String("a"));
    list.addLast(b, String("b"));
    list.addLast(c, String("a"));

    EXPECT_EQ(list.removeObject(String("missing")), nullptr);
    EXPECT_EQ(list.size, 3);

    // Only the first slot named 'a' goes, and the later slots shift down one. c, also named 'a',
    // then sits at index 1 with its name unchanged.
    Slotted* taken = list.removeObject(String("a"));
    EXPECT_EQ(taken, a);
    EXPECT_EQ(Slotted::destroyed, 0);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.getObject(0), b);
    EXPECT_EQ(list.getObject(1), c);
    EXPECT_EQ(list.getObjectIndexByName(String("a")), 1);
    delete taken;

    delete list.removeObject(String("b"));
    delete list.removeObject(String("a"));
    EXPECT_EQ(list.size, 0);
    // Removing the last slot frees the array, which leaves the same state as a list built with no
    // size.
    EXPECT_EQ(list.elements, nullptr);
    EXPECT_EQ(Slotted::destroyed, 3);

    list.addLast(new Slotted(4));  // usable again
    EXPECT_EQ(list.getObjectIndexByName(String("0")), 0);
}

TEST_F(ObjectArrayListTest, RemoveAllObjectsDeletesEverySlotAndStaysUsable) {
    List list(3);
    list.setObject(new Slotted(0), 1);
    list.addLast(new Slotted(1));
    list.removeAllObjects();
    EXPECT_EQ(Slotted::destroyed, 2);
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(list.elements, nullptr);
    // After removeAllObjects no slot exists, so an old name such as '1' finds nothing.
    EXPECT_EQ(list.getObjectIndexByName(String("1")), -1);

    list.addLast(new Slotted(2));
    EXPECT_EQ(list.size, 1);
    EXPECT_EQ(slotName(list, 0), "0");
}

}  // namespace
