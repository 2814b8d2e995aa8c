/*
 * Tests the int, float and string array lists through their public fields and methods. Reads
 * outside size give 0 or null, writes outside size are dropped, and setters take the value before
 * the index. Two helpers flatten a list into a std::vector so that its whole contents compare in
 * one assertion. The tests cover the cursor used by index-less getters and setters, appending and
 * removing, cloning, sorting and how string slots hold their text. Sizes at or below zero, and a
 * size whose byte count overflows 32 bits, must give either an empty list or a whole allocation.
 */
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/String.h"
#include "foundation/StringArrayList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads slots 0 to size - 1 through getInt, so the vector follows the size field as it stands,
// including a size lowered by hand.
std::vector<int> ints(const IntArrayList& l) {
    std::vector<int> out;
    for (int i = 0; i < l.size; ++i) out.push_back(l.getInt(i));
    return out;
}

// Maps an empty slot, where getString gives null, to the marker "<empty>" so empty and filled
// slots fit in one vector; building a std::string from a null pointer is undefined.
std::vector<std::string> texts(const StringArrayList& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.size; ++i) {
        const char* t = l.getString(i);
        out.push_back(t != nullptr ? t : "<empty>");
    }
    return out;
}

TEST(IntArrayListTest, SizedListReadsZerosAndIgnoresOutside) {
    IntArrayList l(3);
    EXPECT_EQ(ints(l), (std::vector<int>{0, 0, 0}));
    // Index 3 is one past the end of a 3-slot list, so none of these writes may land, as the later
    // {2, 0, 5} check confirms.
    l.setInt(9, 3);
    l.setInt(9, -1);
    l.setInt(9, INT_MIN);
    for (int index : {3, -1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(l.getInt(index), 0) << "index " << index;
    }
    // The value comes first: 5 lands at position 2, 2 at position 0.
    l.setInt(5, 2);
    l.setInt(2, 0);
    EXPECT_EQ(ints(l), (std::vector<int>{2, 0, 5}));
    // clearBuffer fills every slot with the given value rather than with zero.
    l.clearBuffer(-4);
    EXPECT_EQ(ints(l), (std::vector<int>{-4, -4, -4}));
}

TEST(FloatArrayListTest, SizedListReadsZerosAndIgnoresOutside) {
    FloatArrayList l(2);
    EXPECT_EQ(l.getFloat(0), 0.0f);
    EXPECT_EQ(l.getFloat(1), 0.0f);
    EXPECT_EQ(l.getFloat(5), 0.0f);
    EXPECT_EQ(l.getFloat(-1), 0.0f);
    l.setFloat(1.5f, 1);
    // Position 2 is outside a 2-slot list, so 7.0f is dropped and getFloat(2) below still reads 0.
    l.setFloat(7.0f, 2);
    EXPECT_EQ(l.getFloat(1), 1.5f);
    EXPECT_EQ(l.getFloat(0), 0.0f);
    EXPECT_EQ(l.getFloat(2), 0.0f);
    l.clearBuffer(0.25f);
    EXPECT_EQ(l.getFloat(0), 0.25f);
    EXPECT_EQ(l.getFloat(1), 0.25f);
}

// Sizes read from cache files may be negative or far beyond memory; they
// must never lead to a short allocation that is then written past.
TEST(ArrayListSizeTest, NonPositiveSizesGiveEmptyLists) {
    // INT_MIN is included because negating or scaling it overflows; each value must leave size 0
    // and data null.
    for (int n : {0, -1, -5, INT_MIN}) {
        IntArrayList i(n);
        FloatArrayList f(n);
        StringArrayList s(n);
        EXPECT_EQ(i.size, 0) << n;
        EXPECT_EQ(i.data, nullptr) << n;
        EXPECT_EQ(f.size, 0) << n;
        EXPECT_EQ(f.data, nullptr) << n;
        EXPECT_EQ(s.size, 0) << n;
        EXPECT_EQ(s.data, nullptr) << n;

        // On the empty list each write, fill and remove must do nothing, and each read, including
        // the cursor forms without an index, gives 0 or null.
        i.clearBuffer(1);
        f.clearBuffer(1.0f);
        i.setInt(1, 0);
        f.setFloat(1.0f, 0);
        s.setString("a", 0);
        EXPECT_EQ(i.getInt(0), 0);
        EXPECT_EQ(i.getInt(), 0);
        EXPECT_EQ(f.getFloat(0), 0.0f);
        EXPECT_EQ(s.getString(0), nullptr);
        EXPECT_EQ(s.getString(), nullptr);
        i.removeInt(0);
        f.removeFloat(0);
        s.removeString(0);
        EXPECT_EQ(i.size, 0);
    }
}

// A size whose byte count wraps a 32-bit int (n * 4 = 2^32 + 4) is either
// allocated whole or refused; either way every slot inside size is real.
TEST(ArrayListSizeTest, HugeSizeIsAllocatedWholeOrNotAtAll) {
    const int n = 0x40000001;
    {
        IntArrayList l(n);
        // A refused allocation must also set size to 0, so no index below n can reach a null
        // buffer.
        if (l.data == nullptr) {
            EXPECT_EQ(l.size, 0);
        } else {
            ASSERT_EQ(l.size, n);
            // Reading and writing the last slot shows that the buffer really spans n slots and not
            // a wrapped byte count.
            EXPECT_EQ(l.getInt(n - 1), 0);
            l.setInt(7, n - 1);
            EXPECT_EQ(l.getInt(n - 1), 7);
        }
        // Index n is one past the end in both branches and reads 0.
        EXPECT_EQ(l.getInt(n), 0);
    }
    {
        FloatArrayList l(n);
        if (l.data == nullptr) {
            EXPECT_EQ(l.size, 0);
        } else {
            ASSERT_EQ(l.size, n);
            EXPECT_EQ(l.getFloat(n - 1), 0.0f);
            l.setFloat(7.0f, n - 1);
            EXPECT_EQ(l.getFloat(n - 1), 7.0f);
        }
        EXPECT_EQ(l.getFloat(n), 0.0f);
    }
}

TEST(IntArrayListTest, CursorStopsAtTheLastSlot) {
    IntArrayList l(3);
    // A new list's cursor starts at 0, so setInt with only a value writes slot 0.
    EXPECT_EQ(l.getInternIndex(), 0);
    l.setInt(4);
    l.internIndexForward();
    l.setInt(5);
    l.internIndexForward();
    l.setInt(6);
    EXPECT_EQ(l.getInternIndex(), 2);
    // Moving forward from the last slot leaves the cursor at 2; it never passes size - 1.
    l.internIndexForward();
    EXPECT_EQ(l.getInternIndex(), 2);
    EXPECT_EQ(l.getInt(), 6);
    EXPECT_EQ(ints(l), (std::vector<int>{4, 5, 6}));
    l.resetInternIndex();
    EXPECT_EQ(l.getInt(), 4);

    // A cursor outside the list reads 0, writes nothing and does not move.
    l.internIndex = -1;
    EXPECT_EQ(l.getInt(), 0);
    l.setInt(9);
    l.internIndexForward();
    EXPECT_EQ(l.getInternIndex(), -1);
    EXPECT_EQ(ints(l), (std::vector<int>{4, 5, 6}));

    // On a list with no slots the cursor stays at 0.
    IntArrayList empty;
    empty.internIndexForward();
    EXPECT_EQ(empty.getInternIndex(), 0);
}

TEST(FloatArrayListTest, CursorReadsAndWrites) {
    FloatArrayList l(2);
    l.setFloat(1.5f);
    l.internIndexForward();
    // The second forward does nothing on a 2-slot list, so 2.5f lands in slot 1.
    l.internIndexForward();
    l.setFloat(2.5f);
    EXPECT_EQ(l.getInternIndex(), 1);
    EXPECT_EQ(l.getFloat(), 2.5f);
    l.resetInternIndex();
    EXPECT_EQ(l.getFloat(), 1.5f);
}

TEST(IntArrayListTest, AddLastAndRemove) {
    IntArrayList empty;
    // addLast grows a default-constructed list to one slot and leaves the cursor at 0.
    empty.addLast(7);
    EXPECT_EQ(ints(empty), (std::vector<int>{7}));
    EXPECT_EQ(empty.getInternIndex(), 0);

    IntArrayList l(2);
    l.setInt(1, 0);
    l.setInt(2, 1);
    l.internIndexForward();
    // Appending keeps the cursor at 1 rather than moving it to the new slot.
    l.addLast(7);
    EXPECT_EQ(ints(l), (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(l.getInternIndex(), 1);

    struct Case {
        int index;
        std::vector<int> after;
    } cases[] = {{0, {5, 6}}, {1, {4, 6}}, {2, {4, 5}}, {3, {4, 5, 6}}, {-1, {4, 5, 6}}};
    for (const Case& c : cases) {
        IntArrayList r;
        r.addLast(4);
        r.addLast(5);
        r.addLast(6);
        r.removeInt(c.index);
        EXPECT_EQ(ints(r), c.after) << "index " << c.index;
        // After a real remove the size is 2, so the old third slot reads 0.
        if (c.after.size() == 2) {
            EXPECT_EQ(r.getInt(2), 0);
        }
    }
}

TEST(FloatArrayListTest, AddLastAndRemove) {
    FloatArrayList l;
    l.addLast(1.0f);
    l.addLast(2.0f);
    l.addLast(3.0f);
    l.removeFloat(0);
    ASSERT_EQ(l.size, 2);
    EXPECT_EQ(l.getFloat(0), 2.0f);
    EXPECT_EQ(l.getFloat(1), 3.0f);
    EXPECT_EQ(l.getFloat(2), 0.0f);
}

// The importer fills a pre-sized list and then lowers size directly; the
// lowered size bounds every later read, write and append.
TEST(IntArrayListTest, LoweredSizeBoundsTheList) {
    IntArrayList l(5);
    l.clearBuffer(3);
    l.size = 2;
    EXPECT_EQ(l.getInt(2), 0);
    // Slot 3 is still allocated but lies above the lowered size of 2, so this write is dropped.
    l.setInt(9, 3);
    // addLast appends right after slot 1, not after the five allocated slots.
    l.addLast(8);
    EXPECT_EQ(ints(l), (std::vector<int>{3, 3, 8}));
    std::unique_ptr<IntArrayList> copy(l.clone());
    EXPECT_EQ(ints(*copy), (std::vector<int>{3, 3, 8}));
}

TEST(ArrayListCloneTest, CopiesValuesWithACursorAtZero) {
    IntArrayList i(3);
    i.setInt(1, 0);
    i.setInt(2, 2);
    i.internIndexForward();
    // The clone gets its own buffer and a cursor at 0, even though the source's cursor is at 1.
    std::unique_ptr<IntArrayList> ic(i.clone());
    EXPECT_EQ(ints(*ic), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(ic->getInternIndex(), 0);
    EXPECT_NE(ic->data, i.data);

    FloatArrayList f(2);
    f.setFloat(0.5f, 1);
    std::unique_ptr<FloatArrayList> fc(f.clone());
    EXPECT_EQ(fc->size, 2);
    EXPECT_EQ(fc->getFloat(1), 0.5f);

    IntArrayList empty;
    std::unique_ptr<IntArrayList> ec(empty.clone());
    EXPECT_EQ(ec->size, 0);
}

TEST(ArrayListSortTest, IntListsSortAndFloatListsStayPut) {
    IntArrayList i;
    i.addLast(3);
    i.addLast(1);
    i.sortSmallestOrder();
    EXPECT_EQ(ints(i), (std::vector<int>{1, 3}));
    i.sortLargestOrder();
    EXPECT_EQ(ints(i), (std::vector<int>{3, 1}));

    FloatArrayList f;
    f.addLast(3.0f);
    f.addLast(1.0f);
    // Sorting a float list leaves its order unchanged in both directions, while int and string
    // lists reorder.
    f.sortSmallestOrder();
    EXPECT_EQ(f.getFloat(0), 3.0f);
    EXPECT_EQ(f.getFloat(1), 1.0f);
    f.sortLargestOrder();
    EXPECT_EQ(f.getFloat(0), 3.0f);

    IntArrayList empty;
    // Sorting an empty list must leave it empty without touching its null buffer.
    empty.sortSmallestOrder();
    EXPECT_EQ(empty.size, 0);
}

TEST(StringArrayListTest, SlotsStartEmptyAndHandOutTheirOwnText) {
    StringArrayList l(2);
    ASSERT_EQ(l.size, 2);
    EXPECT_EQ(l.getString(0), nullptr);
    EXPECT_EQ(l.getString(1), nullptr);
    // Indexes outside the two slots give null, just as an empty slot does.
    EXPECT_EQ(l.getString(2), nullptr);
    EXPECT_EQ(l.getString(-1), nullptr);

    l.setString("ab", 0);
    ASSERT_NE(l.getString(0), nullptr);
    EXPECT_STREQ(l.getString(0), "ab");
    // Not a copy: the pointer is the slot's own text.
    EXPECT_EQ(l.getString(0), l.data[0]->data);

    // Both writes are outside the list and are dropped, so slot 1 stays empty.
    l.setString("x", 2);
    l.setString("x", -1);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"ab", "<empty>"}));
}

TEST(StringArrayListTest, EverySetterForm) {
    StringArrayList l(3);
    String a("a");
    l.setString(a, 0);
    l.setString(&a, 1);
    l.setString("c", 2);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "a", "c"}));

    l.setString(static_cast<const String*>(nullptr), 0);  // ignored
    l.setString(static_cast<const char*>(nullptr), 1);    // empties the slot
    l.setString(String(), 2);                              // empties the slot
    EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "<empty>", "<empty>"}));

    // At the cursor.
    l.internIndexForward();
    // After one forward the cursor is at 1, so "x" goes to slot 1 and then "y" to slot 2.
    l.setString("x");
    l.internIndexForward();
    l.setString(String("y"));
    EXPECT_STREQ(l.getString(), "y");
    String z("z");
    l.resetInternIndex();
    l.setString(&z);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"z", "x", "y"}));
    // Three forwards from 0 stop at the last slot, 2.
    l.internIndexForward();
    l.internIndexForward();
    l.internIndexForward();
    EXPECT_EQ(l.getInternIndex(), 2);
}

// A text handed out by getString is the slot's own buffer; writing it back
// (or a part of it) must copy before the old text is freed.
TEST(StringArrayListTest, WritingASlotsOwnTextBack) {
    StringArrayList l(2);
    l.setString("abc", 0);
    l.setString(l.getString(0), 0);
    EXPECT_STREQ(l.getString(0), "abc");
    // getString(0) + 1 points inside the slot's own buffer, at the "bc" of "abc", and the slot
    // must end up holding that suffix.
    l.setString(l.getString(0) + 1, 0);
    EXPECT_STREQ(l.getString(0), "bc");
    l.setString(*l.data[0], 0);
    EXPECT_STREQ(l.getString(0), "bc");
    l.setString(l.getString(0), 1);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"bc", "bc"}));
}

TEST(StringArrayListTest, AddLastAndRemove) {
    // A negative size gives an empty list that addLast can still grow.
    StringArrayList l(-1);
    l.addLast("a");
    String b("b");
    l.addLast(b);
    l.addLast(&b);
    // A null text is appended as an empty slot, which raises size to 4.
    l.addLast(static_cast<const char*>(nullptr));
    EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "b", "b", "<empty>"}));
    EXPECT_EQ(l.getInternIndex(), 0);
    // Changing b after the append leaves slot 1 at "b", so addLast stored its own String rather
    // than the caller's.
    b = "changed";
    EXPECT_STREQ(l.getString(1), "b");

    l.removeString(1);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "b", "<empty>"}));
    // Index 3 is past the 3-slot list and -1 is below it, so both are ignored; only the removals
    // at 2 and then 0 leave {"b"}.
    l.removeString(3);
    l.removeString(-1);
    l.removeString(2);
    l.removeString(0);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"b"}));
    EXPECT_EQ(l.getString(1), nullptr);
}

TEST(StringArrayListTest, AddStringToArrayLeavesItsInputAlone) {
    StringArrayList l(2);
    String** before = l.data;
    String* extra = new String("e");
    // Returns a new array of size + 1 pointers with extra last and leaves the list's data
    // unchanged; the caller releases the array with free and still owns extra.
    String** grown = l.addStringToArray(l.data, l.size, extra);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(l.data, before);
    EXPECT_EQ(grown[0], l.data[0]);
    EXPECT_EQ(grown[1], l.data[1]);
    EXPECT_EQ(grown[2], extra);
    free(grown);

    // Given a null array and size 0, it builds a one-slot array.
    String** fromNothing = l.addStringToArray(nullptr, 0, extra);
    ASSERT_NE(fromNothing, nullptr);
    EXPECT_EQ(fromNothing[0], extra);
    free(fromNothing);
    delete extra;
}

TEST(StringArrayListTest, SortsByText) {
    StringArrayList l;
    l.addLast("b");
    l.addLast("ab");
    l.addLast("abc");
    // Order follows the text bytes, so the prefix "ab" comes before "abc" and both come before
    // "b".
    l.sortSmallestOrder();
    EXPECT_EQ(texts(l), (std::vector<std::string>{"ab", "abc", "b"}));
    l.sortLargestOrder();
    EXPECT_EQ(texts(l), (std::vector<std::string>{"b", "abc", "ab"}));
}

}  // namespace
