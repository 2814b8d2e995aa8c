/*
 * Exercises the polygon grouping nodes and blocks: fresh defaults, comparisons between linked
 * chains of nodes (including cyclic ones), and the text that printPolygons appends to a file. The
 * Chain helper builds each list from pointers into one vector, so every probe walks real next
 * links. ChainChecks runs one table of expected answers through both comparison methods, so each
 * pairing is checked in both directions. The print tests write into the temporary folder given by
 * TempDirTest and compare the whole file text.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "items/PointListObject.h"
#include "items/PolygonBlock.h"
#include "items/PolygonNode.h"
#include "support/TempDirTest.h"

namespace {

// A chain of fresh nodes holding the polygon numbers in order; all share
// keyIndex.
struct Chain {
    std::vector<PolygonNode> nodes;
    // The vector is sized once, before any pointer is taken; growing it later would move the nodes
    // and leave the next links dangling.
    Chain(std::initializer_list<int> polygons, int key = 0) : nodes(polygons.size()) {
        int i = 0;
        for (int p : polygons) {
            nodes[i].polygonIndex = p;
            nodes[i].keyIndex = key;
            // Each node links to the one after it, and the last node's next keeps its default null
            // unless loopBackTo replaces it.
            if (i > 0) nodes[i - 1].next = &nodes[i];
            ++i;
        }
    }
    // Needs at least one polygon; every chain built here has one.
    PolygonNode* head() { return &nodes[0]; }
    // Links the last node back to node i.
    void loopBackTo(int i) { nodes.back().next = &nodes[i]; }
};

}  // namespace

TEST(PolygonGroupingTest, PointListObjectFreesItsArray) {
    // Passes by not crashing, once with an owned array and once with null.
    delete new PointListObject(new int[16]());
    delete new PointListObject(nullptr);
}

TEST(PolygonGroupingTest, FreshNodeAndBlockDefaults) {
    PolygonNode node;
    EXPECT_EQ(node.nodeIndex, -1);
    EXPECT_EQ(node.polygonIndex, -1);
    EXPECT_EQ(node.keyIndex, -1);
    EXPECT_EQ(node.next, nullptr);
    EXPECT_FALSE(node.usedFlag);
    EXPECT_FALSE(node.doneFlag);
    // A fresh node's polygonIndex is -1, so asking whether -1 was used is true and asking about 0
    // is false.
    EXPECT_TRUE(node.checkIfPolygonHaveAlreadyBeenUsed(-1, nullptr));
    EXPECT_FALSE(node.checkIfPolygonHaveAlreadyBeenUsed(0, nullptr));

    PolygonBlock block;
    EXPECT_EQ(block.polygonCount, 0);
    EXPECT_EQ(block.blockIndex, -1);
    EXPECT_EQ(block.nodeCount, 0);
    EXPECT_FALSE(block.usedFlag);
    ObjectLinkedList<ObjectLinkedList<PolygonNode> > groups;
    EXPECT_FALSE(block.checkIfPolygonHaveAlreadyBeenUsed(0, 0));
    // A block compared with itself against an empty group list is not a duplicate.
    EXPECT_FALSE(block.checkIfItsADuplet(&block, groups));
}

TEST(PolygonGroupingTest, ChainChecks) {
    Chain a({1, 2, 3});
    Chain b({3, 1});
    Chain c({4, 5});
    Chain otherKey({1}, 9);
    Chain looped({6, 7, 8});
    looped.loopBackTo(1);  // 8 -> 7
    Chain selfLoop({1});
    selfLoop.loopBackTo(0);

    struct Case {
        const char* label;
        PolygonNode* self;
        PolygonNode* other;
        bool anyShared;
        bool contains;
    };
    // anyShared expects at least one common polygon. contains expects every polygon of other to
    // appear in self, matched on keyIndex too: "other key" shares polygon 1 but fails containment
    // because its key is 9. The cycle rows require both walks to stop.
    const std::vector<Case> cases = {
        {"a holds all of b", a.head(), b.head(), true, true},
        {"b lacks 2 of a", b.head(), a.head(), true, false},
        {"nothing shared", a.head(), c.head(), false, false},
        {"other key", a.head(), otherKey.head(), true, false},
        {"null other", a.head(), nullptr, false, false},
        {"cycle as other", looped.head(), looped.head(), true, true},
        {"cycle lacks", looped.head(), a.head(), false, false},
        {"against a cycle", a.head(), looped.head(), false, false},
        {"self loop", selfLoop.head(), a.head(), true, false},
        {"into self loop", a.head(), selfLoop.head(), true, true},
    };
    // SCOPED_TRACE puts the case label on every failure inside this pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.self->checkIfAnyPolygonsIsEqualToAnotherPolygon(c.other, nullptr), c.anyShared);
        EXPECT_EQ(c.self->eqaulToNode(c.other, nullptr), c.contains);
    }

    EXPECT_TRUE(a.head()->checkIfPolygonHaveAlreadyBeenUsed(3, nullptr));
    EXPECT_FALSE(a.head()->checkIfPolygonHaveAlreadyBeenUsed(4, nullptr));
    // Polygon 8 sits on the cycle 6→7→8→7, and 9 is absent, so the walk must end without help from
    // a null link.
    EXPECT_TRUE(looped.head()->checkIfPolygonHaveAlreadyBeenUsed(8, nullptr));
    EXPECT_FALSE(looped.head()->checkIfPolygonHaveAlreadyBeenUsed(9, nullptr));
}

class PolygonPrintTest : public TempDirTest {};

TEST_F(PolygonPrintTest, AppendsOneBlockPerCall) {
    Chain chain({12, 7});
    const std::string file = path("polygons.txt");
    // Each call appends one block: a "Node" line, one "Polygon:n" line per node, then an empty
    // line. Two calls therefore give two identical blocks.
    chain.head()->printPolygons(String(file.c_str()));
    chain.head()->printPolygons(String(file.c_str()));
    EXPECT_EQ(contents(file), "Node\nPolygon:12\nPolygon:7\n\nNode\nPolygon:12\nPolygon:7\n\n");

    PolygonNode fresh;
    const std::string single = path("single.txt");
    fresh.printPolygons(String(single.c_str()));
    EXPECT_EQ(contents(single), "Node\nPolygon:-1\n\n");
}

TEST_F(PolygonPrintTest, CycleIsPrintedOnceAndNoPathWritesNothing) {
    Chain looped({6, 7, 8});
    // The whole ring 6→7→8→6 must print each polygon once.
    looped.loopBackTo(0);
    const std::string file = path("loop.txt");
    looped.head()->printPolygons(String(file.c_str()));
    EXPECT_EQ(contents(file), "Node\nPolygon:6\nPolygon:7\nPolygon:8\n\n");

    // An empty path, given both as a default String and as "", only has to return without a crash.
    looped.head()->printPolygons(String());
    looped.head()->printPolygons(String(""));
}
