// Collision records of an item: registration, the per-frame run of every
// record (enclosure test and restore, the ground-following probe with its
// response, the event probes), the look-ahead probe, the store-and-restore
// members the responses use, and the by-name operations.
#include "assets/LwoLoader.h"
#include "items/CollisionObject.h"
#include "items/CollisionObjectObject.h"
#include "items/EngineObject3d.h"
#include "items/MeshView.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"

namespace {

const int kItemObject = 1;

// Degrees per radian as the angle builders see it: the single-precision
// value of 180 / 3.14.
const float kDegreesPerRadian = 57.32484f;

// The default angles and position and the direction angles, each with the
// copy a collision restore puts back.
struct StoredCopy {
    float EngineObject3d::*value;
    float EngineObject3d::*stored;
};

const StoredCopy kStoredDefaults[] = {
    {&EngineObject3d::defaultHeading, &EngineObject3d::storedDefaultHeading},
    {&EngineObject3d::defaultPitch, &EngineObject3d::storedDefaultPitch},
    {&EngineObject3d::defaultBank, &EngineObject3d::storedDefaultBank},
    {&EngineObject3d::defaultPositionX, &EngineObject3d::storedDefaultPositionX},
    {&EngineObject3d::defaultPositionY, &EngineObject3d::storedDefaultPositionY},
    {&EngineObject3d::defaultPositionZ, &EngineObject3d::storedDefaultPositionZ},
    {&EngineObject3d::directionHeading, &EngineObject3d::storedDirectionHeading},
    {&EngineObject3d::directionPitch, &EngineObject3d::storedDirectionPitch},
    {&EngineObject3d::directionBank, &EngineObject3d::storedDirectionBank},
};

FPoint pointOf(const float v[3]) {
    FPoint p;
    p.x = v[0];
    p.y = v[1];
    p.z = v[2];
    return p;
}

FPoint pointOf(float x, float y, float z) {
    const float v[3] = {x, y, z};
    return pointOf(v);
}

FPoint worldPositionOf(EngineObject3d* item) {
    return pointOf(item->getCalculatedPositionX(), item->getCalculatedPositionY(), item->getCalculatedPositionZ());
}

FPoint lookAheadPositionOf(EngineObject3d* item) {
    return pointOf(item->getCalculatedPositionXPreCalc(), item->getCalculatedPositionYPreCalc(),
                   item->getCalculatedPositionZPreCalc());
}

// The model's triangles in its own coordinates, with their planes.
MeshView modelSpaceMesh(LwoLoader* model) {
    MeshView mesh(model->corner1, model->corner2, model->corner3, model->vertexX, model->vertexY, model->vertexZ);
    mesh.setPlanes(model->polygonNormalX, model->polygonNormalY, model->polygonNormalZ, model->planeDistance);
    return mesh;
}

// The model's triangles as its collision lists last placed them.
MeshView collisionMesh(LwoLoader* model) {
    MeshView mesh(model->corner1, model->corner2, model->corner3, model->collisionX, model->collisionY,
                  model->collisionZ);
    mesh.setPlanes(model->collisionNormalX, model->collisionNormalY, model->collisionNormalZ,
                   model->collisionDistance);
    return mesh;
}

bool hasCornerLists(const LwoLoader* model) {
    return model->corner1 != nullptr && model->corner2 != nullptr && model->corner3 != nullptr;
}

// True when the segment p0-p1 crosses a triangle of mesh; the first such
// triangle's plane normal goes to normal and the crossing point to hit.
bool firstCrossing(Collision& collision, const MeshView& mesh, const FPoint& p0, const FPoint& p1, FPoint& normal,
                   FPoint& hit) {
    const int triangles = mesh.triangleCount();
    for (int t = 0; t < triangles; ++t) {
        float a[3], b[3], c[3], n[3], d;
        if (!mesh.corners(t, a, b, c)) continue;
        mesh.plane(t, n, d);
        const FPoint planeNormal = pointOf(n);
        FPoint crossing;
        if (collision.lineIntersectTriangleCalcPosition(d, planeNormal, pointOf(a), pointOf(b), pointOf(c), p0, p1,
                                                        crossing) == 1) {
            normal = planeNormal;
            hit = crossing;
            return true;
        }
    }
    return false;
}

// The items a probe record of type 1 and up needs, and a model to probe.
bool readyToProbe(const CollisionObject* record, const LwoLoader* model) {
    return record->probeStartItem != nullptr && record->probeEndItem != nullptr && record->movedItem != nullptr &&
           record->angleItem != nullptr && model != nullptr;
}

void setCollided(EngineObject3d* item, unsigned char value) {
    if (item != nullptr) item->collided = value;
}

void reStoreCollisionRotateOf(EngineObject3d* item) {
    if (item != nullptr) item->reStoreCollisionRotate();
}

// bounds' mesh meets or holds owner's; false when either is missing.
bool boundsTouchOwner(CollisionObject* record) {
    if (record->boundsItem == nullptr || record->ownerItem == nullptr) return false;
    return record->boundsItem->checkObjectInsideObject(record->ownerItem);
}

// Appends record under name to list, which then owns it; without a list
// the record is deleted. True when the list holds it.
bool appendRecord(ObjectArrayList<CollisionObject>* list, CollisionObject* record, const String& name) {
    if (list == nullptr) {
        delete record;
        return false;
    }
    list->addLast(record, name);
    return list->size > 0 && list->getObject(list->size - 1) == record;
}

// Deletes the back-references the record's moved item holds to it.
void dropBackReferences(CollisionObject* record) {
    EngineObject3d* moved = record->movedItem;
    if (moved == nullptr || moved->collisionBackList == nullptr) return;
    ObjectArrayList<CollisionObjectObject>* backList = moved->collisionBackList;
    for (int i = backList->size - 1; i >= 0; --i) {
        CollisionObjectObject* wrapper = backList->getObject(i);
        if (wrapper != nullptr && wrapper->collisionObject == record) delete backList->removeObjectAt(i);
    }
}

// Drops every back-reference to the records of list; true when one of them
// is selected.
bool dropBackReferencesOfAll(ObjectArrayList<CollisionObject>* list, const CollisionObject* selected) {
    if (list == nullptr) return false;
    bool holdsSelected = false;
    for (int i = 0; i < list->size; ++i) {
        CollisionObject* record = list->getObject(i);
        if (record == nullptr) continue;
        dropBackReferences(record);
        if (record == selected) holdsSelected = true;
    }
    return holdsSelected;
}

CollisionObject* firstRecordNamed(ObjectArrayList<CollisionObject>* list, const String& name) {
    return list != nullptr ? list->getObject(name) : nullptr;
}

}  // namespace

// ---- Registration ----

void EngineObject3d::addCollisionObject(int type, String name, EngineObject3d* angle, EngineObject3d* probeStart,
                                        EngineObject3d* probeEnd, EngineObject3d* moved, EngineObject3d* bounds,
                                        Object3d* group, EngineObject3d* rebuild) {
    if (bounds != nullptr) bounds->visible = 0;
    CollisionObject* record =
        new CollisionObject(type, this, angle, probeStart, probeEnd, moved, bounds, group, rebuild);
    if (!appendRecord(type == 4 ? visibilityCheckList : collisionList, record, name)) return;
    if (type == 1 && moved != nullptr && moved->collisionBackList != nullptr) {
        moved->collisionBackList->addLast(new CollisionObjectObject(record), name);
    }
}

void EngineObject3d::addCollisionObject(int type, String name, EngineObject3d* a, EngineObject3d* b) {
    appendRecord(collisionList, new CollisionObject(type, a, b), name);
}

void EngineObject3d::addCollisionObject(int type, String name, EngineObject3d* item, Object3d* group) {
    appendRecord(type == 4 ? visibilityCheckList : collisionList, new CollisionObject(type, item, group), name);
}

// ---- The per-frame run ----

void EngineObject3d::calcCollision(float step, EngineObject3d*, int, int) {
    if (collisionList == nullptr) return;
    for (int i = 0; i < collisionList->size; ++i) {
        CollisionObject* record = collisionList->getObject(i);
        if (record == nullptr) continue;
        if (record->checkType == 2 || record->checkType == 3) {
            calcCollisionEvent(step, record);
        } else {
            calcCollision(step, record);
        }
    }
}

void EngineObject3d::calcCollision(float step, CollisionObject* record) {
    if (record == nullptr) return;
    if (record->checkType == 0) {
        // A record made without bounds or owner has nothing to test.
        if (boundsTouchOwner(record)) colliedReStore(record);
        return;
    }
    // Only the ground-following type responds; the others probe to no
    // effect, so they are not probed at all.
    if (record->checkType != 1) return;
    if (!readyToProbe(record, model) || record->movedItem->hold != 0.0f) return;
    MeshView mesh = modelSpaceMesh(model);
    if (!mesh.complete()) return;
    // The owner's mesh is taken in its own coordinates: the probe is right
    // for an owner standing unturned and unscaled at the origin.
    FPoint normal, hit;
    if (firstCrossing(collision, mesh, worldPositionOf(record->probeStartItem), worldPositionOf(record->probeEndItem),
                      normal, hit)) {
        yCollied(step, record, normal, hit);
    } else {
        colliedReStore(record);
    }
}

void EngineObject3d::calcCollisionEvent(float, CollisionObject* record) {
    if (record == nullptr || record->probeStartItem == nullptr || record->probeEndItem == nullptr) return;
    if (model == nullptr || !hasCornerLists(model)) return;
    model->calcCollisionRotationWithNormals(worldMatrix, scaleX, scaleY, scaleZ);
    MeshView mesh = collisionMesh(model);
    if (!mesh.complete()) return;
    FPoint normal, hit;
    const unsigned char crossed = firstCrossing(collision, mesh, worldPositionOf(record->probeStartItem),
                                                worldPositionOf(record->probeEndItem), normal, hit)
                                      ? 1
                                      : 0;
    if (record->checkType == 2) {
        record->eventHitType2 = crossed;
    } else if (record->checkType == 3) {
        record->eventHitType3 = crossed;
    }
}

bool EngineObject3d::calcCollisionPreCalc(float, CollisionObject* record) {
    if (record == nullptr || !readyToProbe(record, model)) return false;
    MeshView mesh = modelSpaceMesh(model);
    if (!mesh.complete()) return false;
    EngineObject3d* ends[2] = {record->probeStartItem, record->probeEndItem};
    for (EngineObject3d* end : ends) {
        if (end->itemKind == kItemObject) end->reserveTreeObject3dChild();
    }
    FPoint normal, hit;
    return firstCrossing(collision, mesh, lookAheadPositionOf(ends[0]), lookAheadPositionOf(ends[1]), normal, hit);
}

// ---- Responses ----

void EngineObject3d::yCollied(float step, CollisionObject* record, FPoint& normal, FPoint& hit) {
    if (record == nullptr || record->movedItem == nullptr) return;
    EngineObject3d* moved = record->movedItem;
    // The default position Y that puts the moved item's channel on the hit.
    const float d = moved->currentMotion != nullptr ? hit.y - moved->currentMotion->getChannelValue(1) : 0.0f;
    setCollided(record->probeStartItem, 0);
    setCollided(record->probeEndItem, 0);
    setCollided(moved, 0);

    if (record->firstContact) {
        moved->defaultPositionY = d;
        record->groundOffset = d;
        record->firstContact = 0;
    } else if (moved->directionMovement == 0) {
        // Falling: groundOffset is the drop still to go.
        const float drop = step * record->fallSpeed;
        moved->defaultPositionY -= drop;
        record->groundOffset -= drop;
        if (record->groundOffset < 0.0f) {
            moved->directionMovement = 1;
            moved->defaultPositionY = record->landingOffset;
            record->groundOffset = record->landingOffset;
            setObjectAngleAfterPlane(record->angleItem, moved, normal);
        }
    } else if (d - record->groundOffset < record->lowerDistanceLimit) {
        // The ground fell away by more than the limit: fall, unless the
        // bounds already touch the owner.
        if (boundsTouchOwner(record)) return;
        moved->directionMovement = 0;
        record->landingOffset = d;
        record->groundOffset = record->groundOffset - d;
        if (record->group == nullptr) return;
        record->group->setAnimSpeed(0.0f);
    } else {
        moved->defaultPositionY = d;
        setObjectAngleAfterPlane(record->angleItem, moved, normal);
        record->groundOffset = d;
    }
    colliedReserveTree(record);
}

void EngineObject3d::xCollied(CollisionObject*, FPoint&, FPoint&) {}

void EngineObject3d::setObjectAngleAfterPlane(EngineObject3d* angleItem, EngineObject3d* movedItem,
                                              FPoint& normal) {
    if (angleItem == nullptr || movedItem == nullptr) return;
    const float (*m)[4] = movedItem->worldMatrix;
    const float nx = normal.x;
    const float ny = normal.y;
    const float nz = normal.z;
    angleItem->angleAfterPlane = 1;
    if (currentMotion != nullptr) {
        // The owner's own heading, as the channel holds it.
        const float heading = currentMotion->getChannelValue(3);
        if (heading <= 90.0f || heading >= 270.0f) {
            angleItem->defaultPitch = -(nz * m[2][2] + (ny * m[1][2] - nx * m[0][2])) * kDegreesPerRadian;
        } else {
            angleItem->defaultPitch = (nz * m[2][2] + nx * m[0][2] + ny * m[1][2]) * kDegreesPerRadian;
        }
    }
    angleItem->storedDefaultPitch = angleItem->defaultPitch;
    const float bankAngle = (nz * m[2][0] + (ny * m[1][0] - nx * m[0][0])) * kDegreesPerRadian;
    angleItem->storedDefaultBank = bankAngle;
    angleItem->defaultBank = bankAngle;
}

void EngineObject3d::colliedReStore(CollisionObject* record) {
    if (record == nullptr) return;
    EngineObject3d* moved = record->movedItem;
    setCollided(record->probeStartItem, 1);
    setCollided(record->probeEndItem, 1);
    setCollided(moved, 1);
    reStoreCollisionRotateOf(record->probeStartItem);
    reStoreCollisionRotateOf(record->probeEndItem);
    if (moved != nullptr) {
        moved->moveBackward = 0;
        moved->timedMovement = 0;
        moved->moveKey1 = 0;
        moved->moveKey2 = 0;
        moved->moveForward = 0;
        moved->reStoreCollisionRotate();
        moved->reStoreDefualt();
        Object3d* mover = moved->directionOwner;
        if (mover != nullptr) {
            mover->startSplineOrLinearHandler();
            mover->mulTheMatrisTogether();
            mover->treeSortParentObject(0);
            mover->setMotion3d(moved->directionMotionName, 0.0f);
        }
    }
    if (record->angleItem != nullptr) {
        // The pitch is left as the ground set it.
        record->angleItem->defaultHeading = record->angleItem->storedDefaultHeading;
        record->angleItem->defaultBank = record->angleItem->storedDefaultBank;
    }
    colliedReserveTree(record);
}

void EngineObject3d::colliedReserveTree(CollisionObject* record) {
    if (record == nullptr) return;
    if (record->group != nullptr) record->group->reserveTree();
    EngineObject3d* rebuild = record->rebuildItem;
    if (rebuild == nullptr) return;
    rebuild->reserveTreeObject3dChild(sceneTrees);
    Matris::copy4x4Matris(rebuild->preCalcWorldMatrix, rebuild->worldMatrix);
}

// ---- Store and restore ----

void EngineObject3d::tempStoreDefualt() {
    for (const StoredCopy& pair : kStoredDefaults) this->*pair.stored = this->*pair.value;
    storedTimedMovement = timedMovement;
    storedMovementTimeSet = movementTime != 0.0f ? 1 : 0;
    storedMoveKey1 = moveKey1;
    storedMoveKey2 = moveKey2;
    storedMoveKey3 = moveForward;
    storedMoveKey4 = moveBackward;
}

void EngineObject3d::reStoreDefualt() {
    // The movement keys stored with them are not put back.
    for (const StoredCopy& pair : kStoredDefaults) this->*pair.value = this->*pair.stored;
}

void EngineObject3d::tempStoreCollisionRotate() { Matris::copy4x4Matris(worldMatrix, storedCollisionRotationMatrix); }

void EngineObject3d::reStoreCollisionRotate() { Matris::copy4x4Matris(storedCollisionRotationMatrix, worldMatrix); }

void EngineObject3d::tempStoreRotate() { Matris::copy4x4Matris(cameraMatrix, storedRotationMatrix); }

void EngineObject3d::reStoreRotate() { Matris::copy4x4Matris(storedRotationMatrix, cameraMatrix); }

void EngineObject3d::tempCollisionSceneFrame() {
    if (currentMotion != nullptr) storedSceneFrame = static_cast<float>(currentMotion->getSceneFrame());
}

void EngineObject3d::restoreCollisionSceneFrame() {
    if (currentMotion != nullptr) currentMotion->setSceneFrame(storedSceneFrame);
}

// ---- By name ----

CollisionObject* EngineObject3d::getCollisionObject(String& name) { return firstRecordNamed(collisionList, name); }

void EngineObject3d::setCollisionObject(String name) { selectedCollisionObject = firstRecordNamed(collisionList, name); }

void EngineObject3d::setCollisionDistanceFall(String name, float fallSpeed) {
    CollisionObject* record = firstRecordNamed(collisionList, name);
    if (record != nullptr) record->fallSpeed = fallSpeed;
}

void EngineObject3d::setCollisionDistanceLimits(String name, float lower, float upper) {
    CollisionObject* record = firstRecordNamed(collisionList, name);
    if (record == nullptr) return;
    record->lowerDistanceLimit = lower;
    record->upperDistanceLimit = upper;
}

void EngineObject3d::removeCollisionObject(String name) {
    ObjectArrayList<CollisionObject>* lists[2] = {collisionList, visibilityCheckList};
    for (ObjectArrayList<CollisionObject>* list : lists) {
        if (list == nullptr) continue;
        CollisionObject* record = list->removeObject(name);
        if (record == nullptr) continue;
        // No list runs the record any more; it stays alive, because a
        // selection may still point at it, until the item is cleared.
        dropBackReferences(record);
        if (removedCollisionList == nullptr) removedCollisionList = new ObjectArrayList<CollisionObject>();
        removedCollisionList->addLast(record);
    }
}

void EngineObject3d::removeCollisionObjects() {
    const bool selectedGoes = dropBackReferencesOfAll(collisionList, selectedCollisionObject) |
                              dropBackReferencesOfAll(visibilityCheckList, selectedCollisionObject);
    if (selectedGoes) selectedCollisionObject = nullptr;
    if (collisionList != nullptr) collisionList->removeAllObjects();
    if (visibilityCheckList != nullptr) visibilityCheckList->removeAllObjects();
    if (collisionBackList != nullptr) collisionBackList->removeAllObjects();
}

void EngineObject3d::resetCollisionObjects() {
    if (collisionList == nullptr) return;
    for (int i = 0; i < collisionList->size; ++i) {
        CollisionObject* record = collisionList->getObject(i);
        if (record != nullptr) record->reset();
    }
}
