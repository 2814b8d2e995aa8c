/*
 * Tests the doubly linked lists of ints, floats and Strings, plus their element types. IntLists
 * and FloatLists map one set of generic names onto each list's type-specific methods, so the typed
 * suite runs once for ints and once for floats. The contents helper reads a list by position and
 * then walks the previous links back from the tail to check that both directions agree. The tests
 * fix the list rules: a read outside the list gives a fixed value (-1, -1.0f or the text "0"),
 * setters take the value before the position, removals report 1 or 0, and clone copies into an
 * array list.
 */
#include "foundation/FloatArrayList.h"
#include "foundation/FloatLinkedList.h"
#include "foundation/IntArrayList.h"
#include "foundation/IntLinkedList.h"
#include "foundation/ObjectLinkElement.h"
#include "foundation/StringElement.h"
#include "foundation/StringLinkedList.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The int and float lists have the same shape under different names; these
// adapters let one set of tests run over both.
struct IntLists {
    using List = IntLinkedList;
    using Value = int;
    // get returns this value for any index outside the list, and it can also be stored, so a read
    // alone cannot tell a miss from a real -1.
    static constexpr int outside = -1;
    static Value get(List& l, int i) { return l.getInt(i); }
    static void set(List& l, Value v, int i) { l.setInt(v, i); }
    static int remove(List& l, int i) { return l.removeInt(i); }
    static void removeAll(List& l) { l.removeAllInts(); }
    static Value cloneAt(List& l, int i) {
        // clone hands back a new IntArrayList, and the unique_ptr deletes it after one value is
        // read.
        std::unique_ptr<IntArrayList> copy(l.clone());
        return copy->getInt(i);
    }
    static int cloneSize(List& l) {
        std::unique_ptr<IntArrayList> copy(l.clone());
        return copy->size;
    }
};

struct FloatLists {
    using List = FloatLinkedList;
    using Value = float;
    static constexpr float outside = -1.0f;
    static Value get(List& l, int i) { return l.getFloat(i); }
    static void set(List& l, Value v, int i) { l.setFloat(v, i); }
    static int remove(List& l, int i) { return l.removeFloat(i); }
    static void removeAll(List& l) { l.removeAllFloats(); }
    static Value cloneAt(List& l, int i) {
        std::unique_ptr<FloatArrayList> copy(l.clone());
        return copy->getFloat(i);
    }
    static int cloneSize(List& l) {
        std::unique_ptr<FloatArrayList> copy(l.clone());
        return copy->size;
    }
};

// Fixture parameterised by an adapter, so each test body names lists and values only through T.
template <typename T>
class NumberLinkedListTest : public ::testing::Test {
protected:
    using List = typename T::List;
    using Value = typename T::Value;

    void fill(List& l, std::vector<Value> values) {
        // Appends in order, so {1, 2, 3} reads back as positions 0, 1 and 2.
        for (Value v : values) l.addLast(v);
    }

    // Reads the list by position and checks that the links agree with it in
    // both directions, with null links at both ends.
    std::vector<Value> contents(List& l) {
        std::vector<Value> out;
        for (int i = 0; i < l.count; ++i) out.push_back(T::get(l, i));
        if (l.count > 0) {
            EXPECT_EQ(l.head->previous, nullptr);
            EXPECT_EQ(l.tail->next, nullptr);
            // Walks count elements back from the tail; a wrong or missing previous link shows up
            // as a mismatch against the value read by position.
            auto* e = l.tail;
            for (int i = l.count - 1; i >= 0; --i) {
                EXPECT_EQ(e->value, out[i]) << "backward link at " << i;
                e = e->previous;
            }
        }
        return out;
    }
};

using NumberLists = ::testing::Types<IntLists, FloatLists>;
// Registers the suite for both adapters, so every TYPED_TEST runs twice.
TYPED_TEST_SUITE(NumberLinkedListTest, NumberLists);

TYPED_TEST(NumberLinkedListTest, ReadsOutsideGiveTheFixedValue) {
    typename TypeParam::List empty;
    typename TypeParam::List three;
    this->fill(three, {1, 2, 3});
    struct Case {
        typename TypeParam::List* list;
        int index;
    } cases[] = {{&empty, 0}, {&empty, -1}, {&three, 3}, {&three, -1},
                 {&three, INT_MAX}, {&three, INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(TypeParam::get(*c.list, c.index), TypeParam::outside) << "index " << c.index;
    }
    // A stored -1 reads the same as a miss.
    three.addLast(TypeParam::outside);
    EXPECT_EQ(TypeParam::get(three, 3), TypeParam::outside);
}

TYPED_TEST(NumberLinkedListTest, SetTakesTheValueFirstAndIgnoresOutside) {
    typename TypeParam::List l;
    this->fill(l, {10, 20, 30});
    TypeParam::set(l, 7, 0);  // value 7 at position 0, not value 0 at 7
    TypeParam::set(l, 2, 1);
    // A position equal to count is outside the list, so set does not append there.
    TypeParam::set(l, 5, 3);  // position == count: ignored
    TypeParam::set(l, 5, -1);
    using V = typename TypeParam::Value;
    EXPECT_EQ(this->contents(l), (std::vector<V>{7, 2, 30}));
}

TYPED_TEST(NumberLinkedListTest, RemoveByPosition) {
    using V = typename TypeParam::Value;
    struct Case {
        int index;
        int result;
        std::vector<V> after;
    } cases[] = {
        {0, 1, {2, 3}},
        {1, 1, {1, 3}},
        {2, 1, {1, 2}},
        {3, 0, {1, 2, 3}},
        {-1, 0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        typename TypeParam::List l;
        this->fill(l, {1, 2, 3});
        // A removal in range returns 1, while an index outside returns 0 and leaves the list as it
        // was.
        EXPECT_EQ(TypeParam::remove(l, c.index), c.result) << "index " << c.index;
        EXPECT_EQ(this->contents(l), c.after) << "index " << c.index;
        // The list keeps working at both ends after the removal.
        l.addLast(9);
        l.addFirst(8);
        std::vector<V> expected = c.after;
        expected.push_back(9);
        expected.insert(expected.begin(), 8);
        EXPECT_EQ(this->contents(l), expected) << "index " << c.index;
    }
}

TYPED_TEST(NumberLinkedListTest, EmptiedListsStartAfresh) {
    using V = typename TypeParam::Value;
    typename TypeParam::List single;
    single.addLast(4);
    // Removing the only element leaves count 0, and a later add starts a new list from nothing.
    EXPECT_EQ(TypeParam::remove(single, 0), 1);
    EXPECT_EQ(single.count, 0);
    EXPECT_EQ(TypeParam::get(single, 0), TypeParam::outside);
    single.addLast(5);
    EXPECT_EQ(this->contents(single), (std::vector<V>{5}));

    typename TypeParam::List l;
    this->fill(l, {1, 2, 3});
    TypeParam::removeAll(l);
    EXPECT_EQ(l.count, 0);
    TypeParam::removeAll(l);  // emptying an empty list does nothing
    l.addLast(7);
    EXPECT_EQ(this->contents(l), (std::vector<V>{7}));

    typename TypeParam::List front;
    // addFirst puts each value in front, so adding 2 and then 1 at the front, then 3 at the back,
    // reads 1, 2, 3.
    front.addFirst(2);
    front.addFirst(1);
    front.addLast(3);
    EXPECT_EQ(this->contents(front), (std::vector<V>{1, 2, 3}));
}

TYPED_TEST(NumberLinkedListTest, CloneKeepsListOrder) {
    typename TypeParam::List empty;
    // An empty list clones to an array of size 0.
    EXPECT_EQ(TypeParam::cloneSize(empty), 0);

    typename TypeParam::List l;
    this->fill(l, {5, -3, 8, 0});
    EXPECT_EQ(TypeParam::cloneSize(l), 4);
    // The clone keeps list order, negative and zero values included.
    EXPECT_EQ(TypeParam::cloneAt(l, 0), 5);
    EXPECT_EQ(TypeParam::cloneAt(l, 1), -3);
    EXPECT_EQ(TypeParam::cloneAt(l, 3), 0);
}

TEST(FloatLinkedListTest, KeepsFractions) {
    FloatLinkedList l;
    l.addLast(0.25f);
    l.addLast(-1.5f);
    EXPECT_EQ(l.getFloat(0), 0.25f);
    EXPECT_EQ(l.getFloat(1), -1.5f);
    // Index 2 is past the two values, so it gives the fixed -1.0f.
    EXPECT_EQ(l.getFloat(2), -1.0f);
}

std::vector<std::string> texts(StringLinkedList& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.count; ++i) {
        String s = l.getString(i);
        // A String with null data shows as "<empty>".
        out.push_back(s.data != nullptr ? s.data : "<empty>");
    }
    return out;
}

TEST(StringLinkedListTest, ReadsOutsideGiveTheTextZero) {
    StringLinkedList l;
    String miss = l.getString(0);
    ASSERT_NE(miss.data, nullptr);
    // A miss returns a String holding "0", not null data.
    EXPECT_STREQ(miss.data, "0");

    l.addLast("a");
    for (int index : {1, -1, INT_MIN, INT_MAX}) {
        EXPECT_STREQ(l.getString(index).data, "0") << "index " << index;
    }
    l.addLast("0");  // a stored "0" reads the same as a miss
    EXPECT_STREQ(l.getString(1).data, "0");
}

TEST(StringLinkedListTest, TextsAreCopiedInAndOut) {
    StringLinkedList l;
    String source("abc");
    // addLast stores a copy, so assigning "xyz" to source later leaves the stored "abc" as it was.
    l.addLast(source);
    l.addLast(String());  // an empty text stays empty
    source = "xyz";
    EXPECT_EQ(texts(l), (std::vector<std::string>{"abc", "<empty>"}));

    String out = l.getString(0);
    out = "changed";
    EXPECT_STREQ(l.getString(0).data, "abc");
    // getString also returns a copy: its data pointer differs from the element's own, so changing
    // the returned String leaves the list as it was.
    EXPECT_NE(l.getString(0).data, l.head->value->data);
}

TEST(StringLinkedListTest, SetTakesTheTextFirstAndIgnoresOutside) {
    StringLinkedList l;
    l.addLast("a");
    l.addLast("b");
    // As with the number lists, the text comes first and the position second, and positions
    // outside the list are ignored.
    l.setString("x", 1);
    l.setString("y", 2);
    l.setString("z", -1);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "x"}));

    // The element's own text written back to it survives.
    l.setString(*l.head->value, 0);
    l.setString(l.getString(0), 1);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "a"}));

    // An empty String stores null data, and it reads back as "<empty>".
    l.setString(String(), 0);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"<empty>", "a"}));
}

TEST(StringLinkedListTest, RemoveByPosition) {
    struct Case {
        int index;
        int result;
        std::vector<std::string> after;
    } cases[] = {
        {0, 1, {"b", "c"}},
        {1, 1, {"a", "c"}},
        {2, 1, {"a", "b"}},
        {3, 0, {"a", "b", "c"}},
        {-1, 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        StringLinkedList l;
        l.addLast("a");
        l.addLast("b");
        l.addLast("c");
        EXPECT_EQ(l.removeString(c.index), c.result) << "index " << c.index;
        EXPECT_EQ(texts(l), c.after) << "index " << c.index;
        // After each removal the end links stay null, and adding "d" lands at the new tail.
        EXPECT_EQ(l.head->previous, nullptr);
        EXPECT_EQ(l.tail->next, nullptr);
        l.addLast("d");
        EXPECT_STREQ(l.getString(l.count - 1).data, "d");
    }

    StringLinkedList single;
    single.addLast("only");
    EXPECT_EQ(single.removeString(0), 1);
    EXPECT_EQ(single.count, 0);
    // Removing the last element resets head and tail to null as well as count.
    EXPECT_EQ(single.head, nullptr);
    EXPECT_EQ(single.tail, nullptr);
    single.addLast("again");
    EXPECT_EQ(texts(single), (std::vector<std::string>{"again"}));
}

// Run under the sanitizer build, this shows that every element and its text
// is freed exactly once.
TEST(StringLinkedListTest, ManyEntriesBuildAndEmpty) {
    StringLinkedList l;
    // String(i) builds the decimal text of i, so entry 9999 reads "9999".
    for (int i = 0; i < 10000; ++i) l.addLast(String(i));
    EXPECT_EQ(l.count, 10000);
    EXPECT_STREQ(l.getString(9999).data, "9999");
    l.removeAllStrings();
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.head, nullptr);
    // A second removeAllStrings on an empty list does nothing, and refilling afterwards works.
    l.removeAllStrings();
    for (int i = 0; i < 10000; ++i) l.addLast(String(i));
    // The destructor frees the second filling.
}

TEST(ElementTest, ElementsStartUnlinkedAndOwnTheirText) {
    // New elements start with both links null.
    IntElement i(3);
    FloatElement f(2.5f);
    EXPECT_EQ(i.value, 3);
    EXPECT_EQ(i.next, nullptr);
    EXPECT_EQ(i.previous, nullptr);
    EXPECT_EQ(f.value, 2.5f);
    EXPECT_EQ(f.next, nullptr);
    EXPECT_EQ(f.previous, nullptr);

    String text("name");
    StringElement s(text);
    ObjectLinkElement o(text);
    // StringElement and ObjectLinkElement each copy the text they are given, so changing the
    // source afterwards does not reach them.
    text = "other";
    EXPECT_STREQ(s.value->data, "name");
    EXPECT_STREQ(o.value->data, "name");
    EXPECT_EQ(s.next, nullptr);
    EXPECT_EQ(s.previous, nullptr);
}

}  // namespace
