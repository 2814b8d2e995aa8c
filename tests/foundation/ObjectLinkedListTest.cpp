/*
 * Checks ObjectLinkedList, a doubly linked list of named nodes that owns its objects. Alongside
 * the nodes it keeps order, an int list of node positions that the sort functions rearrange while
 * the nodes stay in insertion order. addLast appends a node, names it by its position unless a
 * name is given, and records the old count in order, so order starts as 0, 1, 2. A counting type,
 * reset before each test, shows that held objects are deleted once on destruction or
 * removeAllObjects, including those inside nested lists.
 */
#include "foundation/ObjectLinkedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Counts its destructions, so a test can tell that every held object was
// deleted exactly once (a second delete is a double free under ASan).
struct Counted {
    static int destroyed;
    int id;
    explicit Counted(int id) : id(id) {}
    ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

class ObjectLinkedListTest : public ::testing::Test {
protected:
    void SetUp() override { Counted::destroyed = 0; }
};

// Copies order's entries out, one node position per sorted place.
std::vector<int> orderOf(ObjectLinkedList<Counted>& list) {
    std::vector<int> values;
    for (int i = 0; i < list.order->count; ++i) values.push_back(list.order->getInt(i));
    return values;
}

// Shows a node's name, or '<null>' when the name holds a null pointer, so null and empty names
// print differently.
std::string nameOf(ObjectElement<Counted>* node) { return node->name->data != nullptr ? node->name->data : "<null>"; }

static_assert(!std::is_copy_constructible<ObjectLinkedList<Counted>>::value, "a copy would double-delete");
static_assert(!std::is_copy_assignable<ObjectLinkedList<Counted>>::value, "a copy would double-delete");

TEST_F(ObjectLinkedListTest, DestroyingDeletesEveryHeldObjectOnce) {
    // Each pattern: 'o' an object, '_' a null object.
    struct Case {
        const char* pattern;
        int held;
    };
    const Case cases[] = {{"", 0}, {"o", 1}, {"ooo", 3}, {"o_o", 2}, {"___", 0}};
    for (const Case& c : cases) {
        // Reset per case, since SetUp runs only once for the whole loop of patterns.
        Counted::destroyed = 0;
        {
            ObjectLinkedList<Counted> list;
            // A null object still makes a node, but only the non-null ones count toward held.
            for (const char* p = c.pattern; *p != 0; ++p) list.addLast(*p == 'o' ? new Counted(0) : nullptr);
        }
        EXPECT_EQ(Counted::destroyed, c.held) << c.pattern;
    }
}

TEST_F(ObjectLinkedListTest, RemoveAllObjectsEmptiesAndTheListStartsAfresh) {
    ObjectLinkedList<Counted> list;
    list.removeAllObjects();  // nothing to do on an empty list
    for (int i = 0; i < 3; ++i) list.addLast(new Counted(i));
    list.removeAllObjects();
    EXPECT_EQ(Counted::destroyed, 3);
    // Both count and order must be emptied, so the append that follows records 0 in order, as on a
    // new list.
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.order->count, 0);
    EXPECT_EQ(list.getObject(0), nullptr);
    EXPECT_EQ(list.getObject(String("0")), nullptr);

    Counted* q = new Counted(9);
    EXPECT_EQ(list.addLast(q, String("k")), q);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(orderOf(list), std::vector<int>({0}));
    EXPECT_EQ(list.getObject(String("k")), q);
    EXPECT_EQ(list.getObject(0), q);
    EXPECT_EQ(Counted::destroyed, 3);
}

TEST_F(ObjectLinkedListTest, ListsOfListsDeleteTheInnerObjects) {
    {
        ObjectLinkedList<ObjectLinkedList<Counted>> outer;
        for (int i = 0; i < 2; ++i) {
            ObjectLinkedList<Counted>* inner = outer.addLast(new ObjectLinkedList<Counted>());
            for (int k = 0; k < 3; ++k) inner->addLast(new Counted(k));
        }
    }
    // Two inner lists of three: the outer list deletes each inner list, which in turn deletes its
    // three objects.
    EXPECT_EQ(Counted::destroyed, 6);
}

TEST_F(ObjectLinkedListTest, AppendsNameByPositionAndRecordOldCountInOrder) {
    ObjectLinkedList<Counted> list;
    Counted* objects[3] = {new Counted(0), new Counted(1), new Counted(2)};
    for (Counted* o : objects) EXPECT_EQ(list.addLast(o), o);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(orderOf(list), std::vector<int>({0, 1, 2}));
    ObjectElement<Counted>* node = list.head;
    for (const char* expected : {"0", "1", "2"}) {
        EXPECT_EQ(nameOf(node), expected);
        node = node->next;
    }
    EXPECT_EQ(list.tail->object, objects[2]);
    EXPECT_EQ(list.head->previous, nullptr);
    EXPECT_EQ(list.tail->next, nullptr);
    EXPECT_EQ(list.tail->previous->object, objects[1]);

    Counted* p = new Counted(3);
    EXPECT_EQ(list.addLast(p, String("k")), p);
    EXPECT_EQ(orderOf(list), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(list.getObject(String("3")), nullptr);  // named "k", not by its position
}

TEST_F(ObjectLinkedListTest, LookupByNameIsExactAndTheFirstMatchWins) {
    ObjectLinkedList<Counted> list;
    EXPECT_EQ(list.getObject(String("a")), nullptr);
    EXPECT_EQ(list.getObject(String()), nullptr);

    Counted* first = list.addLast(new Counted(1), String("Tex"));
    Counted* second = list.addLast(new Counted(2), String("Tex"));
    Counted* nullNamed = list.addLast(new Counted(3), String());
    list.addLast(new Counted(4), String(""));  // never reached: the null-named node comes first
    list.addLast(nullptr, String("hole"));

    struct Case {
        String key;
        Counted* expected;
    };
    // Matching is exact: a lower-case, trailing-space or shorter key misses. A node with a null
    // object yields nullptr even though its name matches.
    const Case cases[] = {
        {String("Tex"), first},     {String("tex"), nullptr},       {String("Tex "), nullptr},
        // The two empty forms are one name: either finds the first node
        // named by either.
        {String("Te"), nullptr},    {String(), nullNamed},          {String(""), nullNamed},
        {String("hole"), nullptr},  {String("missing"), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.getObject(c.key), c.expected) << (c.key.data != nullptr ? c.key.data : "<null>");
    }
    EXPECT_NE(first, second);
}

TEST_F(ObjectLinkedListTest, LookupByPositionAndTheCursorWalkAgree) {
    ObjectLinkedList<Counted> list;
    for (int i = 0; i < 4; ++i) list.addLast(new Counted(i));
    // Positions below 0, or at count and above, give nullptr.
    for (int i : {-1, 4, 1000}) EXPECT_EQ(list.getObject(i), nullptr) << i;

    // The cursor is set by hand and advanced through next, so each step must land on the object
    // that getObject finds by position.
    list.cursor = list.head;
    for (int i = 0; i < list.count; ++i) {
        EXPECT_EQ(list.cursor->object, list.getObject(i));
        EXPECT_EQ(list.cursor->object->id, i);
        list.cursor = list.cursor->next;
    }
}

// Reads the list in sorted order: the names of the nodes order points at.
std::vector<std::string> sortedNames(ObjectLinkedList<Counted>& list) {
    std::vector<std::string> names;
    for (int k = 0; k < list.order->count; ++k) {
        // Each order entry is a position counted from head, so the node is reached by following
        // that many next links.
        int position = list.order->getInt(k);
        ObjectElement<Counted>* node = list.head;
        for (int i = 0; i < position; ++i) node = node->next;
        names.push_back(nameOf(node));
    }
    return names;
}

void fill(ObjectLinkedList<Counted>& list, const std::vector<std::string>& names) {
    // Each node's id is its insertion index, so tests can check that the nodes themselves stayed
    // in place.
    for (size_t i = 0; i < names.size(); ++i) list.addLast(new Counted(static_cast<int>(i)), String(names[i].c_str()));
}

TEST_F(ObjectLinkedListTest, NoMoveSortOrdersByValueWithoutMovingNodes) {
    struct Case {
        std::vector<std::string> names;
        int flag;
        std::vector<int> order;
    };
    // Names compare by length first, then byte by byte. For 10, 9, 100 with flag 1, the lengths 2,
    // 1, 3 give 9 (position 1), 10 (0), 100 (2), so order is {1, 0, 2}, and flag 0 reverses it.
    // For b, ab, abc, a, the name a comes before b at length one, giving {3, 0, 1, 2}.
    const Case cases[] = {
        {{"10", "9", "100"}, 1, {1, 0, 2}},
        {{"10", "9", "100"}, 0, {2, 0, 1}},
        {{"10", "9", "100"}, -5, {1, 0, 2}},  // any non-zero flag is smallest first
        {{"b", "ab", "abc", "a"}, 1, {3, 0, 1, 2}},  // shorter first, then by bytes
        {{"7"}, 1, {0}},
        {{}, 1, {}},
    };
    for (const Case& c : cases) {
        ObjectLinkedList<Counted> list;
        fill(list, c.names);
        // The bounds are the first and last places in order, so the empty list passes 0 and -1 and
        // must leave order empty.
        list.sortLargestValueOrderNoMove(0, list.count - 1, c.flag);
        EXPECT_EQ(orderOf(list), c.order) << c.names.size() << " names, flag " << c.flag;
        for (int i = 0; i < list.count; ++i) EXPECT_EQ(list.getObject(i)->id, i);  // nodes in insertion order
    }
}

TEST_F(ObjectLinkedListTest, NoMoveSortKeepsEqualNamesTogether) {
    ObjectLinkedList<Counted> list;
    fill(list, {"2", "1", "2", "", "1", "2"});
    list.sortLargestValueOrderNoMove(0, list.count - 1, 1);
    // The empty name is the shortest, so it sorts first.
    EXPECT_EQ(sortedNames(list), std::vector<std::string>({"", "1", "1", "2", "2", "2"}));
    std::vector<int> positions = orderOf(list);
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, std::vector<int>({0, 1, 2, 3, 4, 5}));  // still a permutation
}

TEST_F(ObjectLinkedListTest, NoMoveSortMatchesNumericOrderOnDecimalNames) {
    std::mt19937 random(7);
    std::vector<std::string> names;
    // Decimals written without leading zeros compare the same by length-then-bytes as by number,
    // so a numeric std::sort gives the expected names.
    for (int i = 0; i < 200; ++i) names.push_back(std::to_string(random() % 5000));
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });

    ObjectLinkedList<Counted> ascending;
    fill(ascending, names);
    ascending.sortLargestValueOrderNoMove(0, ascending.count - 1, 1);
    EXPECT_EQ(sortedNames(ascending), expected);

    ObjectLinkedList<Counted> descending;
    fill(descending, names);
    descending.sortLargestValueOrderNoMove(0, descending.count - 1, 0);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(sortedNames(descending), expected);
}

TEST_F(ObjectLinkedListTest, PartitionPlacesThePivotAndSplitsAroundIt) {
    ObjectLinkedList<Counted> list;
    fill(list, {"5", "30", "1", "7", "12"});  // pivot: the last entry, "12"
    // The pivot 12 has three smaller names (5, 1, 7) and one larger (30), so it lands at place 3
    // and the call returns 3.
    int k = list.partitionValueOrderNoMove(0, 4, 1);
    EXPECT_EQ(k, 3);
    std::vector<std::string> names = sortedNames(list);
    EXPECT_EQ(names[3], "12");
    for (int i = 0; i < 3; ++i) EXPECT_LT(std::stoi(names[i]), 12) << i;
    EXPECT_EQ(names[4], "30");
}

}  // namespace
