// EngineObject3d: motion evaluation, the transform products, the parent and
// camera-space products, motion time and the choice of model.
#include "items/EngineObject3d.h"

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"
#include "render/Rotations.h"

namespace {

// Channel numbers of an item motion.
const int kPositionX = 0;
const int kHeading = 3;
const int kPitch = 4;
const int kBank = 5;
const int kScaleX = 6;

// How far one camera direction step moves the default position.
const float kCameraStep = 0.35f;

// The nine matrices of one transform set: the main set feeds worldMatrix,
// the second (preCalc) set feeds preCalcWorldMatrix.
struct TransformSet {
    float (*pivotRotation)[4];
    float (*pivotBank)[4];
    float (*pivotHeading)[4];
    float (*pivotPitch)[4];
    float (*bank)[4];
    float (*heading)[4];
    float (*pitch)[4];
    float (*pivot)[4];
    float (*position)[4];
};

TransformSet mainSet(EngineObject3d& item) {
    return {item.pivotRotationMatrix, item.pivotBankMatrix, item.pivotHeadingMatrix, item.pivotPitchMatrix,
            item.bankMatrix,          item.headingMatrix,   item.pitchMatrix,        item.pivotMatrix,
            item.positionMatrix};
}

TransformSet secondSet(EngineObject3d& item) {
    return {item.preCalcPivotRotationMatrix, item.preCalcPivotBankMatrix, item.preCalcPivotHeadingMatrix,
            item.preCalcPivotPitchMatrix,    item.preCalcBankMatrix,      item.preCalcHeadingMatrix,
            item.preCalcPitchMatrix,         item.preCalcPivotMatrix,     item.preCalcPositionMatrix};
}

// ---- Evaluation helpers ----

// Position and angles = channel value + the item's default offsets.
void storePositionAndAngles(EngineObject3d& item, SplineOrLinearHandler& motion) {
    item.positionX = motion.getChannelValue(kPositionX) + item.defaultPositionX;
    item.positionY = motion.getChannelValue(kPositionX + 1) + item.defaultPositionY;
    item.positionZ = motion.getChannelValue(kPositionX + 2) + item.defaultPositionZ;
    item.heading = motion.getChannelValue(kHeading) + item.defaultHeading;
    item.pitch = motion.getChannelValue(kPitch) + item.defaultPitch;
    item.bank = motion.getChannelValue(kBank) + item.defaultBank;
}

void setScale(EngineObject3d& item, float x, float y, float z) {
    item.scaleX = x;
    item.scaleY = y;
    item.scaleZ = z;
    item.ownScaleX = x;
    item.ownScaleY = y;
    item.ownScaleZ = z;
}

void setScaleFromChannels(EngineObject3d& item, SplineOrLinearHandler& motion) {
    setScale(item, motion.getChannelValue(kScaleX), motion.getChannelValue(kScaleX + 1),
             motion.getChannelValue(kScaleX + 2));
}

// The pivot rotation is built once per item, into whichever set is
// evaluated first: pivot bank x pivot pitch x pivot heading.
void buildPivotRotationOnce(EngineObject3d& item, SplineOrLinearHandler& motion, const TransformSet& set) {
    if (!item.pivotPending) return;
    Rotations::makeObject3dMatris(motion.pivotHeading, motion.pivotPitch, motion.pivotBank, set.pivotBank,
                                  set.pivotHeading, set.pivotPitch);
    float bankPitch[4][4];
    Matris::mul4x4Matris(set.pivotBank, set.pivotPitch, bankPitch);
    Matris::mul4x4Matris(bankPitch, set.pivotHeading, set.pivotRotation);
    item.pivotPending = 0;
}

// Rotation, pivot and position matrices of the set from the stored values.
void buildSet(EngineObject3d& item, SplineOrLinearHandler& motion, const TransformSet& set) {
    buildPivotRotationOnce(item, motion, set);
    Rotations::makeObject3dMatris(item.heading, item.pitch, item.bank, motion.pivotX, motion.pivotY,
                                  motion.pivotZ, item.positionX, item.positionY, item.positionZ, set.bank,
                                  set.heading, set.pitch, set.pivot, set.position);
}

// ---- Product helpers ----

// The translation row (row 4) of m multiplied component-wise.
void scaleTranslationRow(float m[4][4], float x, float y, float z) {
    m[3][0] = m[3][0] * x;
    m[3][1] = m[3][1] * y;
    m[3][2] = m[3][2] * z;
}

// The pivot row x s, as every product but the camera's does first.
void scalePivotRow(EngineObject3d& item, float m[4][4]) {
    scaleTranslationRow(m, item.scaleX, item.scaleY, item.scaleZ);
}

// The position row x s / o. An own scale of 0 (scale keyed to 0 to hide an
// item, or a missing value) moves the position to 0 instead of to NaN.
void scalePositionRow(EngineObject3d& item, float m[4][4]) {
    scaleTranslationRow(m, item.math3d.divide(item.scaleX, item.ownScaleX),
                        item.math3d.divide(item.scaleY, item.ownScaleY),
                        item.math3d.divide(item.scaleZ, item.ownScaleZ));
}

// A product of a chain of translations and rotations, formed left to right
// on the upper 3x3 and the translation row only: every matrix on the chains
// has the fourth column (0, 0, 0, 1), and the single-axis rotations and the
// translations have most of their elements 0. Each step keeps the terms of
// the full 4x4 product that are not multiplied by a zero element, summed in
// the full product's order, so the result is the one Matris::mul4x4Matris
// gives step by step, without its 48 multiplications by 0 or 1 per step.
class AffineChain {
public:
    // The chain starts with a translation matrix: 3x3 identity.
    explicit AffineChain(const float translation[4][4]) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) m[r][c] = (r == c) ? 1.0f : 0.0f;
        }
        for (int c = 0; c < 3; ++c) m[3][c] = translation[3][c];
    }

    // x r, r a full rotation (the pivot rotation). Only the first step after
    // the starting translation, so the 3x3 is still the identity.
    void timesRotationAfterTranslation(const float r[4][4]) {
        for (int row = 0; row < 3; ++row) {
            for (int c = 0; c < 3; ++c) m[row][c] = r[row][c];
        }
        float x = m[3][0], y = m[3][1], z = m[3][2];
        for (int c = 0; c < 3; ++c) m[3][c] = x * r[0][c] + y * r[1][c] + z * r[2][c];
    }

    // x z, x x, x y: a rotation about one axis mixes two columns, I and J
    // (z: 1 and 2, x: 2 and 3, y: 1 and 3); the third stays.
    template <int I, int J>
    void timesAxisRotation(const float rotation[4][4]) {
        for (int r = 0; r < 4; ++r) {
            float a = m[r][I], b = m[r][J];
            m[r][I] = a * rotation[I][I] + b * rotation[J][I];
            m[r][J] = a * rotation[I][J] + b * rotation[J][J];
        }
    }
    void timesAboutZ(const float z[4][4]) { timesAxisRotation<0, 1>(z); }
    void timesAboutX(const float x[4][4]) { timesAxisRotation<1, 2>(x); }
    void timesAboutY(const float y[4][4]) { timesAxisRotation<0, 2>(y); }

    // x t, a translation: only the translation row moves.
    void timesTranslation(const float t[4][4]) {
        for (int c = 0; c < 3; ++c) m[3][c] = m[3][c] + t[3][c];
    }

    // out = the chain.
    void store(float out[4][4]) const { storeScaled(1.0f, 1.0f, 1.0f, out); }

    // out = diag(sx, sy, sz, 1) x the chain: rows 1 to 3 of the 3x3 scaled,
    // the translation row as the chain made it.
    void storeScaled(float sx, float sy, float sz, float out[4][4]) const {
        const float s[3] = {sx, sy, sz};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) out[r][c] = s[r] * m[r][c];
            out[r][3] = 0.0f;
        }
        for (int c = 0; c < 3; ++c) out[3][c] = m[3][c];
        out[3][3] = 1.0f;
    }

private:
    float m[4][3];
};

// P x R x B x X x H x T of one set; without the pivot rotation R for the
// second-set products.
AffineChain setChain(const TransformSet& set, bool withPivotRotation) {
    AffineChain chain(set.pivot);
    if (withPivotRotation) chain.timesRotationAfterTranslation(set.pivotRotation);
    chain.timesAboutZ(set.bank);
    chain.timesAboutX(set.pitch);
    chain.timesAboutY(set.heading);
    chain.timesTranslation(set.position);
    return chain;
}

// The child and look-ahead products: position row x s/o, pivot row x s,
// then P x R x B x X x H x T of the main set.
void childProduct(EngineObject3d& item, float out[4][4]) {
    TransformSet set = mainSet(item);
    scalePositionRow(item, set.position);
    scalePivotRow(item, set.pivot);
    setChain(set, true).store(out);
}

// out = a x b through a temporary, so out may be a or b.
void multiplyFull(const float a[4][4], const float b[4][4], float out[4][4]) {
    float product[4][4];
    Matris::mul4x4Matris(a, b, product);
    Matris::copy4x4Matris(product, out);
}

}  // namespace

// ---- Evaluation ----

void EngineObject3d::startSplineOrLinearHandler() {
    switch (itemKind) {
        case 1:
            startSplineOrLinearHandlerObject3dChild();
            break;
        case 2:
            startSplineOrLinearHandlerLight();
            break;
        case 3:
            startSplineOrLinearHandlerCamera();
            break;
        case 4:
            startSplineOrLinearHandlerBone();
            break;
        default:
            break;
    }
}

void EngineObject3d::startSplineOrLinearHandlerObject3dChild() {
    if (currentMotion == nullptr) return;
    storePositionAndAngles(*this, *currentMotion);
    setScaleFromChannels(*this, *currentMotion);
    buildSet(*this, *currentMotion, mainSet(*this));
}

void EngineObject3d::startSplineOrLinearHandlerBone() { startSplineOrLinearHandlerObject3dChild(); }

void EngineObject3d::startSplineOrLinearHandlerLight() {
    if (currentMotion == nullptr) return;
    storePositionAndAngles(*this, *currentMotion);
    setScale(*this, 1.0f, 1.0f, 1.0f);
    buildSet(*this, *currentMotion, mainSet(*this));
}

void EngineObject3d::startSplineOrLinearHandlerCamera() { startSplineOrLinearHandlerLight(); }

void EngineObject3d::startSplineOrLinearHandlerForObject3dChild() {
    if (currentMotion == nullptr) return;
    storePositionAndAngles(*this, *currentMotion);
    setScaleFromChannels(*this, *currentMotion);
    buildSet(*this, *currentMotion, secondSet(*this));
}

void EngineObject3d::startSplineOrLinearHandlerForLight() {
    if (currentMotion == nullptr) return;
    storePositionAndAngles(*this, *currentMotion);
    setScale(*this, 1.0f, 1.0f, 1.0f);
    buildSet(*this, *currentMotion, secondSet(*this));
}

void EngineObject3d::startSplineOrLinearHandlerForCamera() {
    if (currentMotion == nullptr) return;
    SplineOrLinearHandler& motion = *currentMotion;
    float x = motion.getChannelValue(kPositionX) + defaultPositionX;
    float y = motion.getChannelValue(kPositionX + 1) + defaultPositionY;
    float z = motion.getChannelValue(kPositionX + 2) + defaultPositionZ;
    float h = motion.getChannelValue(kHeading) + defaultHeading;
    float p = motion.getChannelValue(kPitch) + defaultPitch;
    float b = motion.getChannelValue(kBank) + defaultBank;
    if (itemKind == 3) {
        setScale(*this, 1.0f, 1.0f, 1.0f);
    } else {
        setScaleFromChannels(*this, motion);
    }
    // The view matrices: inverse rotations, the pivot slot translating by
    // minus the position, the position slot the identity.
    Rotations::makeCameraMatris(h, p, b, x, y, z, preCalcBankMatrix, preCalcHeadingMatrix, preCalcPitchMatrix,
                                preCalcPivotMatrix, preCalcPositionMatrix);
}

// ---- Products ----

void EngineObject3d::mulTheMatrisTogetherForObjectAndBones() {
    TransformSet set = mainSet(*this);
    scalePivotRow(*this, set.pivot);
    setChain(set, true).storeScaled(scaleX, scaleY, scaleZ, worldMatrix);
}

void EngineObject3d::mulTheMatrisTogetherObject3dChild() { childProduct(*this, worldMatrix); }

void EngineObject3d::mulTheMatrisTogetherPreCalc() { childProduct(*this, preCalcWorldMatrix); }

void EngineObject3d::mulTheMatrisTogetherForObject3dChild() {
    TransformSet set = secondSet(*this);
    scalePositionRow(*this, set.position);
    scalePivotRow(*this, set.pivot);
    setChain(set, false).store(preCalcWorldMatrix);
}

void EngineObject3d::mulTheMatrisTogetherForLight() { mulTheMatrisTogetherForObject3dChild(); }

void EngineObject3d::mulTheMatrisTogetherForCamera() {
    if (itemKind == 3) scalePivotRow(*this, preCalcPivotMatrix);
    AffineChain chain(preCalcPivotMatrix);
    chain.timesAboutY(preCalcHeadingMatrix);
    chain.timesAboutX(preCalcPitchMatrix);
    chain.timesAboutZ(preCalcBankMatrix);
    chain.timesTranslation(preCalcPositionMatrix);
    chain.store(preCalcWorldMatrix);
}

void EngineObject3d::mulTheMatrisTogetherForCameraDirectionMovement() {
    Matris::mul4x4Matris(bankMatrix, pitchMatrix, workMatrix1);
    Matris::mul4x4Matris(workMatrix1, headingMatrix, directionMatrix);
    float step = 0.0f;
    if (cameraMoveForward) step = kCameraStep;
    if (cameraMoveBackward) step = -kCameraStep;
    defaultPositionX = defaultPositionX + step * directionMatrix[2][0];
    defaultPositionY = defaultPositionY + step * directionMatrix[2][1];
    defaultPositionZ = defaultPositionZ + step * directionMatrix[2][2];
}

// ---- Parent products ----

void EngineObject3d::calculateParentObject3dChild(EngineObject3d* parent, EngineObject3d* child) {
    if (parent == nullptr || child == nullptr) return;
    Matris::mul4x4MatrisParent(child->preCalcWorldMatrix, parent->preCalcWorldMatrix, child->preCalcWorldMatrix);
}

void EngineObject3d::calculateBoneParent(EngineObject3d* parent, EngineObject3d* child) {
    if (parent == nullptr || child == nullptr) return;
    Matris::mul4x4MatrisParent(child->worldMatrix, parent->worldMatrix, child->worldMatrix);
}

void EngineObject3d::calculateParentLight(EngineObject3d* parent, EngineObject3d* child) {
    if (parent == nullptr || child == nullptr) return;
    Matris::copy4x4Matris(child->preCalcWorldMatrix, workMatrix8);
    // Through a temporary: an item that is its own parent must not read
    // elements it has just written.
    multiplyFull(workMatrix8, parent->preCalcWorldMatrix, child->preCalcWorldMatrix);
}

void EngineObject3d::calculateParentCamera(EngineObject3d* parent, EngineObject3d* child) {
    if (parent == nullptr || child == nullptr) return;
    Matris::mul4x4MatrisParentCamera(parent->preCalcWorldMatrix, child->preCalcWorldMatrix,
                                     child->preCalcWorldMatrix);
}

// ---- Camera space ----

void EngineObject3d::addCamera(EngineObject3d* camera) {
    if (fixedCamera == nullptr) this->camera = camera;
    if (this->camera == nullptr) return;
    Matris::copy4x4Matris(worldMatrix, workMatrix1);
    Matris::mul4x4MatrisParent(workMatrix1, this->camera->cameraMatrix, cameraMatrix);
}

void EngineObject3d::setLightPosition(ObjectArrayList<Object3d>*, EngineObject3d* camera) {
    if (camera == nullptr) return;
    multiplyFull(worldMatrix, camera->cameraMatrix, cameraMatrix);
}

void EngineObject3d::setCamera(EngineObject3d* camera) {
    fixedCamera = camera;
    this->camera = camera;
}

void EngineObject3d::setParentCamera(EngineObject3d* camera) { parentCamera = camera; }

// ---- Motion time ----

void EngineObject3d::increaseTime(float dt, float firstFrame, float length) {
    if (currentMotion != nullptr) currentMotion->behaviorHandler(dt, firstFrame, length);
}

void EngineObject3d::setMotion3dFrame(float f) {
    if (currentMotion != nullptr) currentMotion->setSceneFrame(f);
}

void EngineObject3d::setMotion3dFrame(String& name, float f) {
    SplineOrLinearHandler* motion = getMotion3d(name);
    if (motion == nullptr) return;
    currentMotion = motion;
    motion->setSceneFrame(f);
}

// ---- The model ----

void EngineObject3d::selectLwoObject(String& name) {
    if (modelList == nullptr) return;
    model = modelList->getObject(name);
    if (model != nullptr) nullObject = 0;
}

void EngineObject3d::lwoLoad(LwoLoader* model) {
    this->model = model;
    nullObject = 0;
}

void EngineObject3d::updateLwoObject() {
    if (model != nullptr) nullObject = 0;
}

void EngineObject3d::setNullObject() { nullObject = 1; }

void EngineObject3d::setNullObject(String& name) {
    this->name = name;
    setNullObject();
}

void EngineObject3d::checkWhichTexturesMostUsed() {
    if (model == nullptr || model->modelTextures == nullptr) return;
    ObjectLinkedList<SGIObject>* references = model->modelTextures;
    ObjectElement<SGIObject>* node = references->head;
    for (int i = 0; i < references->count && node != nullptr; ++i, node = node->next) {
        if (node->object != nullptr && node->object->texture != nullptr) node->object->texture->addTimesUsed();
    }
}
