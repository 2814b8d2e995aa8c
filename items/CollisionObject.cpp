/*
 * Builds collision records. Every constructor first blanks the record through setEmpty, then fills
 * only the slots its arguments name. The two longest constructors call markItems once every slot
 * is set, and so does reset, so the probe ends and the moved item start each contact marked and
 * uncollided. The three short constructors leave the items unmarked.
 */
#include "items/CollisionObject.h"

#include "items/EngineObject3d.h"

CollisionObject::CollisionObject(int type, EngineObject3d* probeStart) {
    // setEmpty runs before any slot is set, because without it the slots this constructor does not
    // name would hold indeterminate values.
    setEmpty(type);
    probeStartItem = probeStart;
}

CollisionObject::CollisionObject(int type, EngineObject3d* probeStart, EngineObject3d* probeEnd) {
    setEmpty(type);
    probeStartItem = probeStart;
    probeEndItem = probeEnd;
}

CollisionObject::CollisionObject(int type, EngineObject3d* probeStart, Object3d* group) {
    setEmpty(type);
    probeStartItem = probeStart;
    // this-> is needed because the parameter group hides the member of the same name.
    this->group = group;
}

CollisionObject::CollisionObject(int type, EngineObject3d* angle, EngineObject3d* probeStart,
                                 EngineObject3d* probeEnd, EngineObject3d* moved) {
    setEmpty(type);
    angleItem = angle;
    probeStartItem = probeStart;
    probeEndItem = probeEnd;
    movedItem = moved;
    // markItems runs only after all slots are filled, because it reads the probe ends and the
    // moved item.
    markItems();
}

CollisionObject::CollisionObject(int type, EngineObject3d* owner, EngineObject3d* angle,
                                 EngineObject3d* probeStart, EngineObject3d* probeEnd, EngineObject3d* moved,
                                 EngineObject3d* bounds, Object3d* group, EngineObject3d* rebuild) {
    setEmpty(type);
    ownerItem = owner;
    angleItem = angle;
    probeStartItem = probeStart;
    probeEndItem = probeEnd;
    movedItem = moved;
    boundsItem = bounds;
    this->group = group;
    rebuildItem = rebuild;
    markItems();
}

CollisionObject::~CollisionObject() {}

void CollisionObject::reset() {
    // The item slots keep their items, so the same participants are marked again.
    markItems();
    groundOffset = 0.0f;
    landingOffset = 0.0f;
    firstContact = 1;
    eventHitType2 = 0;
    eventHitType3 = 0;
}

void CollisionObject::setEmpty(int type) {
    checkType = type;
    ownerItem = nullptr;
    angleItem = nullptr;
    probeStartItem = nullptr;
    probeEndItem = nullptr;
    movedItem = nullptr;
    boundsItem = nullptr;
    rebuildItem = nullptr;
    group = nullptr;
    lowerDistanceLimit = 0.0f;
    upperDistanceLimit = 0.0f;
    groundOffset = 0.0f;
    landingOffset = 0.0f;
    firstContact = 1;
    fallSpeed = 0.0f;
    eventHitType2 = 0;
    eventHitType3 = 0;
}

void CollisionObject::markItems() {
    if (probeStartItem != nullptr) {
        probeStartItem->collisionFlagA = 1;
        // collided is cleared for each marked item, so no earlier result carries over into the new
        // contact.
        probeStartItem->collided = 0;
    }
    if (probeEndItem != nullptr) {
        probeEndItem->collisionFlagA = 1;
        probeEndItem->collided = 0;
    }
    if (movedItem != nullptr) {
        movedItem->collisionFlagB = 1;
        movedItem->collided = 0;
    }
}
