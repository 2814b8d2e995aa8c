/*
 * Checks that TextureTable maps each list position to that SGI. update rebuilds the table from
 * whichever list it is given, and a null list empties it. at returns nullptr for any position
 * outside 0 to size() - 1.
 */
#include "assets/TextureTable.h"

#include <gtest/gtest.h>

#include "assets/SGI.h"

namespace {

TEST(TextureTable, FindsEveryTextureByItsPositionAndFollowsTheListAsItGrows) {
    ObjectLinkedList<SGI> list;
    TextureTable table;
    table.update(&list);
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.at(0), nullptr);

    SGI* first = list.addLast(new SGI(), String("first"));
    SGI* second = list.addLast(new SGI(), String("second"));
    table.update(&list);
    EXPECT_EQ(table.at(0), first);
    EXPECT_EQ(table.at(1), second);

    // Past the sixteen entries the table starts with.
    for (int i = 2; i < 40; ++i) list.addLast(new SGI(), String(i));
    table.update(&list);
    EXPECT_EQ(table.size(), 40);
    // The expected pointer comes from the list itself, so position 39 must match the list's own
    // order after the table grows.
    EXPECT_EQ(table.at(39), list.getObject(39));
    EXPECT_EQ(table.at(1), second);

    // The most negative int is written as -2147483647 - 1 because 2147483648 does not fit in an
    // int literal.
    for (int index : {-1, 40, -2147483647 - 1}) EXPECT_EQ(table.at(index), nullptr) << index;
}

TEST(TextureTable, IsRebuiltForAnotherListAndEmptiedWithoutOne) {
    ObjectLinkedList<SGI> a;
    ObjectLinkedList<SGI> b;
    a.addLast(new SGI(), String("a"));
    SGI* onlyB = b.addLast(new SGI(), String("b"));
    TextureTable table;
    table.update(&a);
    table.update(&b);
    EXPECT_EQ(table.at(0), onlyB);
    table.update(nullptr);
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.at(0), nullptr);
}

}  // namespace
