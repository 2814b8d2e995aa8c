/*
 * Checks that each CollisionObject constructor puts its items and group into the right fields and
 * leaves the distance, offset and event fields at their defaults. It also checks which of the
 * given items get marked. The one-item, two-item and item-plus-group forms mark nothing. The
 * four-item form sets collisionFlagA on the probe start and end items and collisionFlagB on the
 * moved item, and clears their collided flags, while the angle item keeps collided at 1. The full
 * form is checked for the same marks on its start and moved items, its bounds item stays unmarked,
 * and null items are skipped. The last test checks that the small records keep the pointers and
 * names they are given, or start zeroed or null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "items/AnotherRootObject.h"
#include "items/Bone3dMatrix.h"
#include "items/CollisionObject.h"
#include "items/CollisionObjectObject.h"
#include "items/EngineObject3d.h"
#include "items/EngineObject3dData.h"
#include "items/ExludeLight.h"
#include "items/Object3dChild.h"
#include "items/Object3dChildObject.h"

namespace {

// Owns seven heap items and deletes them on destruction; collided starts at 1 so that a
// constructor which clears it shows.
struct Items {
    std::vector<EngineObject3d*> all;
    Items() {
        for (int i = 0; i < 7; ++i)
            all.push_back(new EngineObject3d(1, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0,
                                             nullptr));
        for (EngineObject3d* item : all) item->collided = 1;
    }
    ~Items() {
        for (EngineObject3d* item : all) delete item;
    }
    EngineObject3d* operator[](int i) { return all[i]; }
};

// The defaults expected from the one-item and four-item constructors: zero limits, offsets and
// fall speed, firstContact 1 and no event types.
void expectUnset(const CollisionObject& r) {
    EXPECT_EQ(r.lowerDistanceLimit, 0.0f);
    EXPECT_EQ(r.upperDistanceLimit, 0.0f);
    EXPECT_EQ(r.groundOffset, 0.0f);
    EXPECT_EQ(r.landingOffset, 0.0f);
    EXPECT_EQ(r.fallSpeed, 0.0f);
    EXPECT_EQ(r.firstContact, 1);
    EXPECT_EQ(r.eventHitType2, 0);
    EXPECT_EQ(r.eventHitType3, 0);
}

}  // namespace

TEST(ItemRecordsTest, CollisionRecordSlotsByConstructor) {
    Items items;
    alignas(8) char groupStorage[8];
    Object3d* group = reinterpret_cast<Object3d*>(groupStorage);  // only stored

    CollisionObject one(2, items[0]);
    EXPECT_EQ(one.checkType, 2);
    EXPECT_EQ(one.probeStartItem, items[0]);
    EXPECT_EQ(one.probeEndItem, nullptr);
    EXPECT_EQ(one.ownerItem, nullptr);
    EXPECT_EQ(one.group, nullptr);
    expectUnset(one);

    CollisionObject two(3, items[0], items[1]);
    EXPECT_EQ(two.probeStartItem, items[0]);
    EXPECT_EQ(two.probeEndItem, items[1]);
    EXPECT_EQ(two.movedItem, nullptr);

    // An Object3d pointer as the third argument picks the group overload, so the pointer lands in
    // group and probeEndItem stays null.
    CollisionObject withGroup(4, items[0], group);
    EXPECT_EQ(withGroup.probeStartItem, items[0]);
    EXPECT_EQ(withGroup.group, group);
    EXPECT_EQ(withGroup.probeEndItem, nullptr);

    // None of these three marks an item.
    for (EngineObject3d* item : items.all) {
        EXPECT_EQ(item->collisionFlagA, 0);
        EXPECT_EQ(item->collided, 1);
    }

    // Argument order here is angle, probe start, probe end, moved; ownerItem stays null.
    CollisionObject four(1, items[0], items[1], items[2], items[3]);
    EXPECT_EQ(four.angleItem, items[0]);
    EXPECT_EQ(four.probeStartItem, items[1]);
    EXPECT_EQ(four.probeEndItem, items[2]);
    EXPECT_EQ(four.movedItem, items[3]);
    EXPECT_EQ(four.ownerItem, nullptr);
    expectUnset(four);
    EXPECT_EQ(items[0]->collided, 1);  // the angle item is not marked
    EXPECT_EQ(items[1]->collisionFlagA, 1);
    EXPECT_EQ(items[2]->collisionFlagA, 1);
    EXPECT_EQ(items[3]->collisionFlagB, 1);
    EXPECT_EQ(items[3]->collisionFlagA, 0);
    // Streaming i names the item index in any failure message.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(items[i]->collided, 0) << i;
}

TEST(ItemRecordsTest, FullCollisionRecordAndMissingItems) {
    Items items;
    alignas(8) char groupStorage[8];
    Object3d* group = reinterpret_cast<Object3d*>(groupStorage);
    // Full order: owner, angle, probe start, probe end, moved, bounds, group, rebuild.
    CollisionObject full(0, items[0], items[1], items[2], items[3], items[4], items[5], group, items[6]);
    EXPECT_EQ(full.checkType, 0);
    EXPECT_EQ(full.ownerItem, items[0]);
    EXPECT_EQ(full.angleItem, items[1]);
    EXPECT_EQ(full.probeStartItem, items[2]);
    EXPECT_EQ(full.probeEndItem, items[3]);
    EXPECT_EQ(full.movedItem, items[4]);
    EXPECT_EQ(full.boundsItem, items[5]);
    EXPECT_EQ(full.group, group);
    EXPECT_EQ(full.rebuildItem, items[6]);
    EXPECT_EQ(items[2]->collisionFlagA, 1);
    EXPECT_EQ(items[4]->collisionFlagB, 1);
    EXPECT_EQ(items[5]->collided, 1);

    // Unset items are skipped, not dereferenced.
    CollisionObject sparse(1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(sparse.movedItem, nullptr);

    // The wrapper stores the record's address, so it points at full itself.
    CollisionObjectObject back(&full);
    EXPECT_EQ(back.collisionObject, &full);
}

TEST(ItemRecordsTest, SmallRecords) {
    EngineObject3d item(2, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);

    String rootName("root");
    // The name is copied into the record's own buffer: same text, different data pointer.
    AnotherRootObject* root = new AnotherRootObject(rootName, &item);
    EXPECT_STREQ(root->name.data, "root");
    EXPECT_NE(root->name.data, rootName.data);
    EXPECT_EQ(root->item, &item);
    delete root;  // the item stays

    Object3dChildObject child(&item);
    EXPECT_EQ(child.item, &item);

    ExludeLight light(2, 5);
    EXPECT_EQ(light.kind, 2);
    EXPECT_EQ(light.number, 5);
    EXPECT_EQ(light.name.data, nullptr);

    Bone3dMatrix bone;
    for (auto& row : bone.matrix)
        for (float v : row) EXPECT_EQ(v, 0.0f);

    // Object3dChild is only default-constructed; the data record's names start with null data.
    Object3dChild nothing;
    EngineObject3dData data;
    EXPECT_EQ(data.name.data, nullptr);
    EXPECT_EQ(data.directionMotionName2.data, nullptr);
}
