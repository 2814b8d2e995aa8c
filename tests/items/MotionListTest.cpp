/*
 * Exercises an item's named motion list: addMotion3d files motions under names, the first one
 * becomes both current and first, and later ones copy its parent fields; the get, set, reset and
 * reset-all calls look motions up by exact name. The tests also fix the rules for duplicate names,
 * entries that hold no motion, kinds of item without a list, and an item built with a default
 * motion. Accepted motions are left to the item to free when it is deleted, while the test deletes
 * the ones that were refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FloatLinkedList.h"
#include "foundation/IntLinkedList.h"
#include "items/EngineObject3d.h"
#include "items/SplineOrLinear.h"
#include "items/SplineOrLinearHandler.h"

namespace {

EngineObject3d* makeItem(int kind, bool defaultMotion = false) {
    // All pointers are null; with defaultMotion true, the item already has a current motion when
    // it is built.
    return new EngineObject3d(kind, nullptr, nullptr, nullptr, nullptr, nullptr, defaultMotion, 0, 0, 0, 0, 0, 0,
                              nullptr);
}

// A nine-channel motion whose channel 0 has keys at frames 0 and 10, moved
// to scene frame 7.
SplineOrLinearHandler* movedMotion() {
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    FloatLinkedList values, frames, tension, continuity, bias;
    IntLinkedList linear;
    for (float frame : {0.0f, 10.0f}) {
        values.addLast(frame);
        frames.addLast(frame);
        tension.addLast(0.0f);
        continuity.addLast(0.0f);
        bias.addLast(0.0f);
        // Linear keys whose values equal their frames.
        linear.addLast(1);
    }
    motion->addChannel(0, values, frames, linear, tension, continuity, bias);
    motion->init();
    // Frame 7 lets the tests see a restart to 0.
    motion->setSceneFrame(7.0f);
    return motion;
}

// Reads channel 0, the only keyed channel of movedMotion.
float sceneFrameOf(SplineOrLinearHandler* motion) { return motion->getSplineOrLinear(0)->getSceneFrame(); }

}  // namespace

TEST(MotionListTest, FirstMotionBecomesCurrentLaterOnesTakeItsParent) {
    EngineObject3d* item = makeItem(1);
    SplineOrLinearHandler* a = new SplineOrLinearHandler(9);
    // The parent fields are set on the first motion only, to show that later motions copy them.
    a->parentIndex = 3;
    a->parentName = "arm";
    a->parentByName = 1;
    SplineOrLinearHandler* b = new SplineOrLinearHandler(9);
    String nameA("A");
    String nameB("B");

    EXPECT_TRUE(item->addMotion3d(a, nameA));
    EXPECT_EQ(item->currentMotion, a);
    EXPECT_EQ(item->firstMotion, a);

    EXPECT_TRUE(item->addMotion3d(b, nameB));
    // Adding b leaves a as both current and first.
    EXPECT_EQ(item->currentMotion, a);
    EXPECT_EQ(item->firstMotion, a);
    EXPECT_EQ(b->parentIndex, 3);
    EXPECT_TRUE(b->parentName == "arm");
    EXPECT_NE(b->parentName.data, a->parentName.data);  // a copy of the text
    EXPECT_EQ(b->parentByName, 1);

    EXPECT_EQ(item->getMotion3d(nameA), a);
    EXPECT_EQ(item->getMotion3d(nameB), b);
    delete item;
}

TEST(MotionListTest, LookupsByName) {
    EngineObject3d* item = makeItem(4);
    SplineOrLinearHandler* a = movedMotion();
    SplineOrLinearHandler* b = movedMotion();
    String nameA("A");
    String nameB("B");
    String missing("C");
    String lowerCase("a");
    item->addMotion3d(a, nameA);
    item->addMotion3d(b, nameB);

    struct Case {
        const char* label;
        String* name;
        SplineOrLinearHandler* found;
    };
    const std::vector<Case> cases = {
        {"first", &nameA, a}, {"second", &nameB, b}, {"missing", &missing, nullptr}, {"case differs", &lowerCase, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(item->getMotion3d(*c.name), c.found);

        // A missing name changes nothing; a found one becomes current and
        // restarts at scene frame 0.
        item->currentMotion = a;
        // Both motions are set to frame 7 before each call, so only the named motion's restart
        // shows.
        a->setSceneFrame(7.0f);
        b->setSceneFrame(7.0f);
        item->setMotion3d(*c.name, 5.0f);
        EXPECT_EQ(item->currentMotion, c.found != nullptr ? c.found : a);
        if (c.found != nullptr) {
            EXPECT_EQ(sceneFrameOf(c.found), 0.0f);
        }
        // The motion that was not named (b when a was named, otherwise a) must keep frame 7.
        EXPECT_EQ(sceneFrameOf(c.found == a ? b : a), 7.0f);

        // resetMotion3d restarts the motion but keeps the current one.
        item->currentMotion = nullptr;
        a->setSceneFrame(7.0f);
        b->setSceneFrame(7.0f);
        item->resetMotion3d(*c.name, 5.0f);
        EXPECT_EQ(item->currentMotion, nullptr);
        if (c.found != nullptr) {
            EXPECT_EQ(sceneFrameOf(c.found), 0.0f);
        }
        EXPECT_EQ(sceneFrameOf(c.found == a ? b : a), 7.0f);
    }
    // The loop left currentMotion null; it is set back to a before the item is deleted.
    item->currentMotion = a;
    delete item;
}

TEST(MotionListTest, DuplicateNameIsRefusedAndLeftToTheCaller) {
    EngineObject3d* item = makeItem(1);
    SplineOrLinearHandler* a = new SplineOrLinearHandler(9);
    SplineOrLinearHandler* again = new SplineOrLinearHandler(9);
    String name("A");
    EXPECT_TRUE(item->addMotion3d(a, name));
    // The second motion under the same name is refused, and the list keeps one entry.
    EXPECT_FALSE(item->addMotion3d(again, name));
    EXPECT_EQ(item->motionList->count, 1);
    EXPECT_EQ(item->currentMotion, a);
    EXPECT_EQ(item->getMotion3d(name), a);
    delete again;  // refused: still the caller's
    delete item;
}

TEST(MotionListTest, EntryWithoutMotionDoesNotBlockItsName) {
    EngineObject3d* item = makeItem(1);
    String name("A");
    // A null motion as the only entry clears the current motion.
    item->currentMotion = nullptr;
    EXPECT_TRUE(item->addMotion3d(nullptr, name));
    EXPECT_EQ(item->currentMotion, nullptr);
    EXPECT_EQ(item->firstMotion, nullptr);
    EXPECT_EQ(item->getMotion3d(name), nullptr);

    // The name may then be taken again; the lookups still find the first
    // entry, which holds nothing.
    SplineOrLinearHandler* a = new SplineOrLinearHandler(9);
    EXPECT_TRUE(item->addMotion3d(a, name));
    EXPECT_EQ(item->motionList->count, 2);
    EXPECT_EQ(item->currentMotion, nullptr);
    EXPECT_EQ(item->getMotion3d(name), nullptr);
    // Now an entry of that name holds a motion: refused.
    SplineOrLinearHandler* b = new SplineOrLinearHandler(9);
    EXPECT_FALSE(item->addMotion3d(b, name));
    delete b;
    delete item;
}

TEST(MotionListTest, ItemsWithoutAListRefuseMotions) {
    // Kinds 2, 3, 0 and 5 get no motion list: adding fails, and the lookup, set, reset and
    // reset-all calls leave the current motion null.
    for (int kind : {2, 3, 0, 5}) {
        SCOPED_TRACE(kind);
        EngineObject3d* item = makeItem(kind);
        SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
        String name("A");
        EXPECT_FALSE(item->addMotion3d(motion, name));
        EXPECT_EQ(item->currentMotion, nullptr);
        EXPECT_EQ(item->getMotion3d(name), nullptr);
        item->setMotion3d(name, 0.0f);
        item->resetMotion3d(name, 0.0f);
        item->resetAllMotion3d(0.0f);
        EXPECT_EQ(item->currentMotion, nullptr);
        // The refused motion is still the test's to free.
        delete motion;
        delete item;
    }
}

TEST(MotionListTest, LineMotionIsNotTheFirstMotion) {
    // Built with a default motion, the item already has a current motion, so the added one becomes
    // neither current nor first, and there is no first motion whose parent fields it could copy.
    EngineObject3d* line = makeItem(1, true);
    SplineOrLinearHandler* defaultMotion = line->currentMotion;
    SplineOrLinearHandler* walk = new SplineOrLinearHandler(9);
    String name("walk");
    EXPECT_TRUE(line->addMotion3d(walk, name));
    EXPECT_EQ(line->currentMotion, defaultMotion);
    EXPECT_EQ(line->firstMotion, nullptr);
    EXPECT_EQ(walk->parentIndex, -1);  // nothing to copy from
    delete line;
}

TEST(MotionListTest, AddUnderTheItemsOwnName) {
    EngineObject3d* item = makeItem(1);
    item->name = "cube";
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    // The one-argument overload files the motion under the item's own name.
    EXPECT_TRUE(item->addMotion3d(motion));
    EXPECT_EQ(item->getMotion3d(item->name), motion);
    delete item;
}

TEST(MotionListTest, ResetAllRestartsEveryMotion) {
    EngineObject3d* item = makeItem(1);
    String names[] = {String("A"), String("B"), String("C")};
    SplineOrLinearHandler* motions[3];
    for (int i = 0; i < 3; ++i) {
        motions[i] = movedMotion();
        item->addMotion3d(motions[i], names[i]);
    }
    String empty("D");
    item->addMotion3d(nullptr, empty);  // an entry without a motion is skipped
    // Each keyed motion stood at frame 7; all return to 0, and the current motion stays the first
    // one added.
    item->resetAllMotion3d(3.0f);
    for (SplineOrLinearHandler* motion : motions) EXPECT_EQ(sceneFrameOf(motion), 0.0f);
    EXPECT_EQ(item->currentMotion, motions[0]);
    delete item;
}
