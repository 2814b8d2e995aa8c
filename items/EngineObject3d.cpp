/*
 * Builds, resets and tears down scene items of kinds 1 to 4, holds their plain position, scale and
 * light settings, and manages their named motion list. The main constructor runs reset, which
 * gives every field a default through setDefaults and then allocates the three collision lists;
 * the setup for the item's kind runs after that. clear deletes each owned list, and also deletes
 * currentMotion when the motion list does not hold it; the destructor calls clear. Motions are
 * looked up by name, the first one added through addMotion3d becomes current, and later ones copy
 * its parent settings.
 */
#include "items/EngineObject3d.h"

#include <cmath>

#include "assets/LwoLoader.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "items/AnotherRootObject.h"
#include "items/Bone3dMatrix.h"
#include "items/CollisionObject.h"
#include "items/CollisionObjectObject.h"
#include "items/Object3dChildObject.h"
#include "items/PointListObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"

namespace {

// The cone and edge setters convert degrees with pi/180; the rotation
// builders (and lightAngleFactor) use 3.14/180.
const float kConeDegreesToRadians = 0.017453292f;
const float kLightAngleFactor = 0.017444445f;

// Deletes the owned object and nulls the pointer, so running clear twice, or clear and then the
// destructor, never deletes anything twice; deleting a null pointer does nothing.
template <typename T>
void deleteAndClear(T*& owned) {
    delete owned;
    owned = nullptr;
}

}  // namespace

// ---- Construction and destruction ----

EngineObject3d::EngineObject3d(int kind, ObjectLinkedList<SGI>* textures, ScreenHandler* screen,
                               ObjectLinkedList<LwoLoader>* models, ObjectArrayList<Object3d>* sceneTrees,
                               ObjectArrayList<EngineObject3d>* siblings, bool defaultMotion, float x1, float y1,
                               float z1, float x2, float y2, float z2, Object3d* owner) {
    // reset must come first. Through setDefaults it nulls owner, sceneTrees, siblings,
    // screenHandler, textureList and modelList, so the assignments below have to follow it. It
    // also allocates the three collision lists that every kind gets.
    reset();
    this->owner = owner;
    this->sceneTrees = sceneTrees;
    this->siblings = siblings;
    screenHandler = screen;
    textureList = textures;
    modelList = models;
    // This is stored before the switch because setUpObject reads it to decide whether to build the
    // default line motion.
    this->defaultMotion = defaultMotion ? 1 : 0;
    // itemKind picks the setup below; a kind outside 1 to 4 keeps only the defaults and the
    // collision lists.
    itemKind = kind;
    switch (kind) {
        case 1:
            setUpObject(x1, y1, z1, x2, y2, z2);
            break;
        case 2:
            setUpLight();
            break;
        case 3:
            setUpCamera();
            break;
        case 4:
            // Kind 4 gets an empty motion list, with no bone list and no current motion, so its
            // first addMotion3d becomes current.
            motionList = new ObjectLinkedList<SplineOrLinearHandler>();
            break;
        default:
            break;
    }
}

// Only setDefaults runs here, not reset, so collisionList, visibilityCheckList and
// collisionBackList stay null on an item built this way.
EngineObject3d::EngineObject3d() { setDefaults(); }

// clear deletes every owned list, and the String members release their own text afterwards.
EngineObject3d::~EngineObject3d() { clear(); }

void EngineObject3d::setUpObject(float x1, float y1, float z1, float x2, float y2, float z2) {
    // Every kind 1 item gets a motion list, whether or not it gets the default line motion.
    motionList = new ObjectLinkedList<SplineOrLinearHandler>();
    if (defaultMotion) {
        // A line: it stands still at the origin, unscaled, offset only by
        // its default position and angles.
        lineVisible = 1;
        currentMotion = new SplineOrLinearHandler(9);
        for (int i = 0; i < 6; ++i) currentMotion->empty(i, 0.0f);
        for (int i = 6; i < 9; ++i) currentMotion->empty(i, 1.0f);
        lineStartX = x1;
        lineStartY = y1;
        lineStartZ = z1;
        lineEndX = x2;
        lineEndY = y2;
        lineEndZ = z2;
        lineColour = 0xffffff;
        // The motion is added straight to the list rather than through addMotion3d, so firstMotion
        // stays null. A later addMotion3d then finds count 2 and, with no firstMotion, copies no
        // parent settings into the new motion. clear finds currentMotion in the list and leaves it
        // to the list.
        motionList->addLast(currentMotion, String("default"));
    }
    // The bone list is made whether or not defaultMotion is set.
    boneList = new ObjectLinkedList<Object3dChildObject>();
}

void EngineObject3d::setUpLight() {
    // Of the values set here, only lightAngleFactor differs from what setDefaults gave during
    // reset, where it was 0; the rest restate those defaults.
    lightAngleFactor = kLightAngleFactor;
    edgeAngleCos = 0.0f;
    cameraMoveBackward = 0;
    lightType = 0;
    coneAngleCos = 0.0f;
    cameraMoveForward = 0;
    Matris::clear4x4Matris(lightMatrix);
    Matris::clear4x4Matris(lightDirectionMatrix);
    Matris::clear4x4Matris(directionMatrix);
    visible = 1;
}

void EngineObject3d::setUpCamera() {
    // Every value set here equals the one setDefaults already gave during reset.
    parentRotationOnly = 0;
    Matris::clear4x4Matris(directionMatrix);
    cameraMoveBackward = 0;
    cameraMoveForward = 0;
}

void EngineObject3d::reset() {
    // setDefaults overwrites the three list pointers without deleting what they point to, so an
    // item that already owns lists must go through clear before reset.
    setDefaults();
    collisionList = new ObjectArrayList<CollisionObject>();
    visibilityCheckList = new ObjectArrayList<CollisionObject>();
    collisionBackList = new ObjectArrayList<CollisionObjectObject>();
}

void EngineObject3d::setDefaults() {
    // Gives every field a default and frees nothing. The byte flags that start at 1 are
    // nullObject, pivotPending, lighting, visible, zBuffer and directionMovementKeyBoard. Both
    // sets of scales and animSpeed start at 1, and directionAnimSpeed starts at 100.
    proportional = 0;
    proportionalChecked = 0;
    precisionTMap = 0;
    parentRotationOnly = 0;
    cameraMoveForward = 0;
    cameraMoveBackward = 0;
    Matris::clear4x4Matris(lightMatrix);
    Matris::clear4x4Matris(lightDirectionMatrix);
    coneAngleCos = 0.0f;
    edgeAngleCos = 0.0f;
    lightAngleFactor = 0.0f;
    lightType = 0;
    boneList = nullptr;
    boneSumXList = nullptr;
    boneSumYList = nullptr;
    boneSumZList = nullptr;
    startItem = nullptr;
    endItem = nullptr;
    startToEndDuration = 0.0f;
    startToEndStartTime = 0.0f;
    startToEndEndTime = 0.0f;

    // Holds pointers to 39 of the 4x4 matrix fields, each decaying to float(*)[4], so one loop
    // clears them all. A new matrix field gets its default only if it is listed here or cleared by
    // hand, as lightMatrix and lightDirectionMatrix are above.
    float (*const identities[])[4] = {
        preCalcPivotRotationMatrix, preCalcPivotBankMatrix, preCalcPivotHeadingMatrix, preCalcPivotPitchMatrix,
        preCalcBankMatrix, preCalcHeadingMatrix, preCalcPitchMatrix, preCalcPivotMatrix, preCalcPositionMatrix,
        preCalcWorldMatrix, cameraMatrix, worldMatrix, pivotRotationMatrix, pivotBankMatrix, pivotHeadingMatrix,
        pivotPitchMatrix, bankMatrix, headingMatrix, pitchMatrix, pivotMatrix, positionMatrix, sightMatrix1,
        sightMatrix2, sightMatrix3, sightMatrix4, sightMatrix5, sightMatrix6, workMatrix1, workMatrix2, workMatrix3,
        workMatrix4, workMatrix5, workMatrix6, workMatrix7, directionMatrix, workMatrix8, storedRotationMatrix,
        storedCollisionRotationMatrix, boneRestInverse,
    };
    for (float(*m)[4] : identities) Matris::clear4x4Matris(m);

    camera = nullptr;
    parentCamera = nullptr;
    nullObject = 1;
    pivotPending = 1;
    heading = 0.0f;
    pitch = 0.0f;
    bank = 0.0f;
    positionX = 0.0f;
    positionY = 0.0f;
    positionZ = 0.0f;
    scaleX = 1.0f;
    scaleY = 1.0f;
    scaleZ = 1.0f;
    ownScaleX = 1.0f;
    ownScaleY = 1.0f;
    ownScaleZ = 1.0f;
    lineVisible = 0;
    lineStartX = 0.0f;
    lineStartY = 0.0f;
    lineStartZ = 0.0f;
    lineEndX = 0.0f;
    lineEndY = 0.0f;
    lineEndZ = 0.0f;
    lineColour = 0;
    startMode = 0;
    endMode = 0;
    directionHeading = 0.0f;
    directionPitch = 0.0f;
    directionBank = 0.0f;
    directionSecondValue = 0.0f;
    directionSpeed = 0.0f;
    defaultPositionX = 0.0f;
    defaultPositionY = 0.0f;
    defaultPositionZ = 0.0f;
    defaultHeading = 0.0f;
    defaultPitch = 0.0f;
    defaultBank = 0.0f;
    storedDirectionHeading = 0.0f;
    storedDirectionPitch = 0.0f;
    storedDirectionBank = 0.0f;
    storedTimedMovement = 0;
    storedMovementTimeSet = 0;
    storedMoveKey1 = 0;
    storedMoveKey2 = 0;
    storedMoveKey3 = 0;
    storedMoveKey4 = 0;
    extraFloatList1 = nullptr;
    extraFloatList2 = nullptr;
    extraFloatList3 = nullptr;
    extraFloatList4 = nullptr;
    extraIntList = nullptr;
    defaultMotion = 0;
    startPositionX = 0.0f;
    startPositionY = 0.0f;
    startPositionZ = 0.0f;
    endPositionX = 0.0f;
    endPositionY = 0.0f;
    endPositionZ = 0.0f;
    textureList = nullptr;
    motionList = nullptr;
    currentMotion = nullptr;
    firstMotion = nullptr;
    screenHandler = nullptr;
    lighting = 1;
    name.setString(nullptr, 0);
    groupName.setString(nullptr, 0);
    positionOnly = 0;
    transparent = 0;
    transparentZWrite = 0;
    itemKind = 0;
    model = nullptr;
    boneModel = nullptr;
    boneRestPositionX = 0.0f;
    boneRestPositionY = 0.0f;
    boneRestPositionZ = 0.0f;
    boneRestHeading = 0.0f;
    boneRestPitch = 0.0f;
    boneRestBank = 0.0f;
    boneRestLength = 0.0f;
    selectedCollisionObject = nullptr;
    hold = 0.0f;
    storedDefaultPositionX = 0.0f;
    storedDefaultPositionY = 0.0f;
    storedDefaultPositionZ = 0.0f;
    storedDefaultHeading = 0.0f;
    storedDefaultPitch = 0.0f;
    storedDefaultBank = 0.0f;
    storedSceneFrame = 0.0f;
    collisionFlagA = 0;
    collisionFlagB = 0;
    collided = 0;
    moveKey1 = 0;
    moveKey2 = 0;
    moveForward = 0;
    moveBackward = 0;
    timedMovement = 0;
    movementTime = 0.0f;
    directionAnimSpeed = 100.0f;
    directionMotionName.setString(nullptr, 0);
    directionMotionName2.setString(nullptr, 0);
    directionOwner = nullptr;
    animSpeed = 1.0f;
    collisionList = nullptr;
    visibilityCheckList = nullptr;
    collisionBackList = nullptr;
    anotherRoot = nullptr;
    visible = 1;
    sceneTrees = nullptr;
    siblings = nullptr;
    reserveTreeList = nullptr;
    showBone = 0;
    showBoneColour = 0;
    boneActive = 0;
    boneStrength = 0.0f;
    boneScaleStrength = 0.0f;
    boneFalloffType = 0;
    boneOwner = nullptr;
    boneRestXList = nullptr;
    boneRestYList = nullptr;
    boneRestZList = nullptr;
    boneDistanceList = nullptr;
    boneWeightList = nullptr;
    bonePointList = nullptr;
    boneDeformedXList = nullptr;
    boneDeformedYList = nullptr;
    boneDeformedZList = nullptr;
    bonePreCalcFlag = 0;
    angleAfterPlane = 0;
    boneMatrixList = nullptr;
    for (int i = 0; i < 3; ++i) {
        diffuseColour[i] = 0.0f;
        ambientColour[i] = 0.0f;
    }
    lightRange = 0.0f;
    lightFalloff = 0.0f;
    lightOptionType = 0;
    modelList = nullptr;
    fixedCamera = nullptr;
    zBuffer = 1;
    directionMovement = 0;
    directionMovementKeyBoard = 1;
    owner = nullptr;
    removedCollisionList = nullptr;
}

void EngineObject3d::clear() {
    deleteAndClear(boneMatrixList);
    deleteAndClear(boneList);
    deleteAndClear(boneSumXList);
    deleteAndClear(boneSumYList);
    deleteAndClear(boneSumZList);
    deleteAndClear(reserveTreeList);
    // Lights and cameras hold their motion only as currentMotion; it is the
    // item's too and must not outlive it.
    if (currentMotion != nullptr && !motionListHolds(currentMotion)) delete currentMotion;
    // Both motion pointers are nulled before the list goes. firstMotion is never deleted on its
    // own, because addMotion3d sets it only to a motion it has just put in the list.
    currentMotion = nullptr;
    firstMotion = nullptr;
    deleteAndClear(motionList);
    deleteAndClear(extraFloatList1);
    deleteAndClear(extraFloatList2);
    deleteAndClear(extraFloatList3);
    deleteAndClear(extraFloatList4);
    deleteAndClear(extraIntList);
    deleteAndClear(collisionList);
    deleteAndClear(collisionBackList);
    deleteAndClear(anotherRoot);
    deleteAndClear(visibilityCheckList);
    deleteAndClear(removedCollisionList);
    deleteAndClear(boneDistanceList);
    deleteAndClear(bonePointList);
    deleteAndClear(boneWeightList);
    deleteAndClear(boneRestXList);
    deleteAndClear(boneRestYList);
    deleteAndClear(boneRestZList);
    deleteAndClear(boneDeformedXList);
    deleteAndClear(boneDeformedYList);
    deleteAndClear(boneDeformedZList);
}

// Compares node pointers, stopping after count entries or at the end of the chain, whichever comes
// first. With no motion list it answers false, which makes clear delete a light's or camera's
// currentMotion itself.
bool EngineObject3d::motionListHolds(const SplineOrLinearHandler* motion) {
    if (motionList == nullptr) return false;
    ObjectElement<SplineOrLinearHandler>* node = motionList->head;
    for (int i = 0; i < motionList->count && node != nullptr; ++i, node = node->next) {
        if (node->object == motion) return true;
    }
    return false;
}

// Expects motionList to be set; addMotion3d tests it before calling. Nodes with a null object or
// no name are skipped, so a name added with a null motion can be added again.
bool EngineObject3d::listHoldsMotionNamed(const String& key) {
    ObjectElement<SplineOrLinearHandler>* node = motionList->head;
    for (int i = 0; i < motionList->count && node != nullptr; ++i, node = node->next) {
        if (node->object != nullptr && node->name != nullptr && sameName(*node->name, key)) return true;
    }
    return false;
}

// ---- Plain accessors and setters ----

float EngineObject3d::getPositionX() { return positionX; }
float EngineObject3d::getPositionY() { return positionY; }
float EngineObject3d::getPositionZ() { return positionZ; }

// Reads row 3 of worldMatrix, so it reports where the last matrix update put the item; this can
// differ from positionX to Z until the next update.
float EngineObject3d::getCalculatedPositionX() { return worldMatrix[3][0]; }
float EngineObject3d::getCalculatedPositionY() { return worldMatrix[3][1]; }
float EngineObject3d::getCalculatedPositionZ() { return worldMatrix[3][2]; }

// Returns the same three entries, taken from preCalcWorldMatrix instead.
float EngineObject3d::getCalculatedPositionXPreCalc() { return preCalcWorldMatrix[3][0]; }
float EngineObject3d::getCalculatedPositionYPreCalc() { return preCalcWorldMatrix[3][1]; }
float EngineObject3d::getCalculatedPositionZPreCalc() { return preCalcWorldMatrix[3][2]; }

// The size getters return the scale factors, which are 1 by default, not a measured extent.
float EngineObject3d::getSizeX() { return scaleX; }
float EngineObject3d::getSizeY() { return scaleY; }
float EngineObject3d::getSizeZ() { return scaleZ; }

// These setters store 1 or 0 in a byte field.
void EngineObject3d::setZBuffer(bool on) { zBuffer = on ? 1 : 0; }
void EngineObject3d::setLineVisibly(bool on) { lineVisible = on ? 1 : 0; }
void EngineObject3d::setLighting(bool on) { lighting = on ? 1 : 0; }
void EngineObject3d::setParentOptionToRotationOnly() { parentRotationOnly = 1; }

// Returns null when no model is attached; otherwise returns the model's own list pointer.
ObjectLinkedList<SGIObject>* EngineObject3d::getTextureUsedList() {
    return model != nullptr ? model->modelTextures : nullptr;
}

// ---- Light parameters ----

void EngineObject3d::setLightType(int type) { lightType = type; }

void EngineObject3d::setDiffuseColour(float red, float green, float blue) {
    diffuseColour[0] = red;
    diffuseColour[1] = green;
    diffuseColour[2] = blue;
}

void EngineObject3d::setAmbientColour(float red, float green, float blue) {
    ambientColour[0] = red;
    ambientColour[1] = green;
    ambientColour[2] = blue;
}

void EngineObject3d::setLightRange(float range) { lightRange = range; }
void EngineObject3d::setLightFalloff(float falloff) { lightFalloff = falloff; }

// Both setters store the cosine rather than the angle, so a wider angle gives a smaller value: 60
// degrees stores about 0.5, 0 degrees stores 1, and 90 degrees stores about 0.
void EngineObject3d::setConeAngle(float degrees) { coneAngleCos = std::cos(degrees * kConeDegreesToRadians); }
void EngineObject3d::setEdgeAngle(float degrees) { edgeAngleCos = std::cos(degrees * kConeDegreesToRadians); }

// ---- Members that take their arguments and do nothing ----

void EngineObject3d::setUpTexture(float, float, float) {}
void EngineObject3d::setUpBumpEnvMap(float, float, float) {}
void EngineObject3d::setUpColrTrans(float, float, float) {}
void EngineObject3d::setUpBump(float, float, float) {}
void EngineObject3d::setLineXYZ(EngineObject3d*, EngineObject3d*) {}
void EngineObject3d::setLineXYZ(float, float, float, float, float, float) {}
void EngineObject3d::setLineColour(unsigned char, unsigned char, unsigned char) {}
// boneCalc takes its name by value and leaves the three lists it is handed unchanged.
void EngineObject3d::boneCalc(String, FloatArrayList&, FloatArrayList&, FloatArrayList&) {}
void EngineObject3d::createBoneIndexVertexBuffer(int) {}
void EngineObject3d::createBoneVertexBuffer() {}
void EngineObject3d::initBonesOld() {}
void EngineObject3d::updateBone() {}

// ---- The motion list ----

bool EngineObject3d::addMotion3d(SplineOrLinearHandler* motion, String& name) {
    // The add is refused when the item has no motion list or already holds a non-null motion of
    // that name. A motion whose name does not clash is added even if it is null.
    if (motionList == nullptr || listHoldsMotionNamed(name)) return false;
    motionList->addLast(motion, name);
    // count is 1 only when the list was empty before this add, so the first motion becomes
    // current. A null first motion still becomes current but leaves firstMotion unset.
    if (motionList->count == 1) {
        currentMotion = motion;
        if (motion != nullptr) firstMotion = motion;
    } else if (motion != nullptr && firstMotion != nullptr) {
        motion->parentIndex = firstMotion->parentIndex;
        motion->parentName = firstMotion->parentName;
        motion->parentByName = firstMotion->parentByName;
    }
    return true;
}

// Uses the item's own name, so a second call is refused while a non-null motion under that name is
// held.
bool EngineObject3d::addMotion3d(SplineOrLinearHandler* motion) { return addMotion3d(motion, name); }

SplineOrLinearHandler* EngineObject3d::getMotion3d(String& name) {
    // Returns null when the item has no motion list; otherwise returns whatever the list's lookup
    // by name gives.
    return motionList != nullptr ? motionList->getObject(name) : nullptr;
}

void EngineObject3d::setMotion3d(String& name, float t) {
    SplineOrLinearHandler* motion = getMotion3d(name);
    // An unknown name leaves currentMotion and every motion's time as they were.
    if (motion == nullptr) return;
    // Unlike resetMotion3d, this also makes the motion current; the previously current motion
    // keeps its own time.
    currentMotion = motion;
    motion->forceResetTime(t);
}

void EngineObject3d::resetMotion3d(String& name, float t) {
    SplineOrLinearHandler* motion = getMotion3d(name);
    if (motion != nullptr) motion->forceResetTime(t);
}

// Each non-null motion in the list is forced to t; a currentMotion that the list does not hold is
// not touched.
void EngineObject3d::resetAllMotion3d(float t) {
    if (motionList == nullptr) return;
    ObjectElement<SplineOrLinearHandler>* node = motionList->head;
    for (int i = 0; i < motionList->count && node != nullptr; ++i, node = node->next) {
        if (node->object != nullptr) node->object->forceResetTime(t);
    }
}
