#pragma once

class EngineObject3d;
class Object3d;

// One named collision or visibility record of a scene item. The item that
// holds it (its owner) is normally a static mesh; the record names the other
// items that take part: the two ends of a probe segment, the item the
// response moves, an enclosing mesh around it, an item whose angles follow
// the ground, an item rebuilt afterwards and the group rebuilt and stopped.
//
// checkType: 0 enclosure test with restore, 1 ground following and falling,
// 2 and 3 event probes, 4 visibility entry (kept in a list of its own).
//
// The record points at items and a group without owning them.
class CollisionObject {
public:
    EngineObject3d* ownerItem;
    EngineObject3d* angleItem;
    EngineObject3d* probeStartItem;
    EngineObject3d* probeEndItem;
    EngineObject3d* movedItem;
    EngineObject3d* boundsItem;
    EngineObject3d* rebuildItem;
    Object3d* group;
    float lowerDistanceLimit;
    float upperDistanceLimit;
    float groundOffset;
    float landingOffset;
    unsigned char firstContact;
    float fallSpeed;
    int checkType;
    unsigned char eventHitType2;
    unsigned char eventHitType3;

    CollisionObject(int type, EngineObject3d* probeStart);
    CollisionObject(int type, EngineObject3d* probeStart, EngineObject3d* probeEnd);
    CollisionObject(int type, EngineObject3d* probeStart, Object3d* group);
    // Marks the probe ends and the moved item as taking part (see markItems).
    CollisionObject(int type, EngineObject3d* angle, EngineObject3d* probeStart, EngineObject3d* probeEnd,
                    EngineObject3d* moved);
    CollisionObject(int type, EngineObject3d* owner, EngineObject3d* angle, EngineObject3d* probeStart,
                    EngineObject3d* probeEnd, EngineObject3d* moved, EngineObject3d* bounds, Object3d* group,
                    EngineObject3d* rebuild);
    ~CollisionObject();

    // Back to the first contact: the probe ends and the moved item marked as
    // at construction, both offsets 0, firstContact 1, both event flags 0.
    // The limits and fallSpeed stay.
    void reset();

private:
    // checkType := type, every item slot and the group null, the limits and
    // offsets 0, firstContact 1, both event flags 0.
    void setEmpty(int type);
    // The probe ends get collisionFlagA, the moved item collisionFlagB, and
    // all three collided := 0; unset slots are skipped.
    void markItems();
};
