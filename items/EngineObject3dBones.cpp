// Bones and skinning: the rest set-up of a bone, the weights and matrices of
// the object it deforms, and the per-frame deformation of the object's model.
#include <cfloat>
#include <cmath>
#include <new>

#include "assets/LwoLoader.h"
#include "foundation/FloatArrayList.h"
#include "items/Bone3dMatrix.h"
#include "items/EngineObject3d.h"
#include "items/ItemChain.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/PointListObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"
#include "render/Rotations.h"

namespace {

const int kItemBone = 4;

// The name of the single element of every per-vertex list of a bone.
const char* const kFirst = "first";

int parentGroupIndexOf(const EngineObject3d* item) {
    return item->currentMotion != nullptr ? item->currentMotion->parentGroupIndex : -1;
}

int parentIndexOf(const EngineObject3d* item) {
    return item->currentMotion != nullptr ? item->currentMotion->parentIndex : -1;
}

// The model a bone deforms. Before its own set-up a bone has no boneModel
// yet, so its owner's model stands in: that makes a bone's parent bones the
// same whichever of them the scene set up first.
LwoLoader* deformedModelOf(const EngineObject3d* bone) {
    if (bone->boneModel != nullptr) return bone->boneModel;
    return bone->boneOwner != nullptr ? bone->boneOwner->model : nullptr;
}

bool isBoneOf(const EngineObject3d* item, const LwoLoader* model) {
    return item->itemKind == kItemBone && deformedModelOf(item) == model;
}

// The bone and its parent bones outward, following parentGroupIndex through
// the scene's groups (their roots) or parentIndex through the bone's own
// group; items that are not bones of the same model are passed over. A walk
// takes at most as many steps as its list has slots, so a cycle of parents
// ends it. False when a parent group index names no group.
bool collectBoneChain(EngineObject3d* bone, bool throughGroups, ItemChain& chain) {
    chain.add(bone, 0);
    const LwoLoader* model = deformedModelOf(bone);
    if (throughGroups) {
        ObjectArrayList<Object3d>* groups = bone->sceneTrees;
        int index = parentGroupIndexOf(bone);
        for (int step = 0; index != -1; ++step) {
            Object3d* group = groups != nullptr ? groups->getObject(index - 1) : nullptr;
            if (group == nullptr) return false;
            EngineObject3d* root = group->root;
            if (root == nullptr || step == groups->size) break;
            if (isBoneOf(root, model)) chain.add(root, 0);
            index = parentGroupIndexOf(root);
        }
        return true;
    }
    ObjectArrayList<EngineObject3d>* siblings = bone->siblings;
    int index = parentIndexOf(bone);
    for (int step = 0; index != -1 && siblings != nullptr && step < siblings->size; ++step) {
        EngineObject3d* item = siblings->getObject(index - 1);
        if (item == nullptr) break;
        if (isBoneOf(item, model)) chain.add(item, 0);
        index = parentIndexOf(item);
    }
    return true;
}

// The rest chain of a bone: every element's rest matrices, scales multiplied
// down the chain, the main product, then the affine parent products from the
// root-most pair down to (element 1, element 0).
void composeRestChain(EngineObject3d& bone, bool throughGroups) {
    ItemChain chain;
    bool composable = collectBoneChain(&bone, throughGroups, chain);
    for (int i = 0; i < chain.count(); ++i) chain.item(i)->initMatrisForPreCalcBones();
    if (!composable) return;
    chain.multiplyScalesDown();
    chain.compose(bone, &EngineObject3d::mulTheMatrisTogetherForObjectAndBones, &EngineObject3d::calculateBoneParent);
}

// The first element of a bone's per-vertex list; null when there is none.
FloatArrayList* firstOf(ObjectLinkedList<FloatArrayList>* list) {
    return list != nullptr && list->count > 0 ? list->head->object : nullptr;
}

// The model's weight per vertex (0 = no bone moves the vertex); null when
// the model has none.
FloatArrayList* modelWeightsOf(LwoLoader* model) {
    FloatArrayList* weights = model != nullptr ? firstOf(model->boneWeights) : nullptr;
    return weights != nullptr && weights->size > 0 ? weights : nullptr;
}

int sizeOf(const FloatArrayList* list) { return list != nullptr ? list->size : 0; }

int smallest(int a, int b) { return a < b ? a : b; }

// A float copy of a value computed in double: out-of-range values are held
// at the largest float instead of becoming infinite, and a value that is no
// number at all counts as no influence.
float boundedFloat(double value) {
    if (std::isnan(value)) return 0.0f;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

// Element j of a bone's list, the value at vertex v; 0 when either is
// missing.
float elementValue(ObjectLinkedList<FloatArrayList>* list, int j, int v) {
    FloatArrayList* values = list != nullptr ? list->getObject(j) : nullptr;
    return values != nullptr ? values->getFloat(v) : 0.0f;
}

EngineObject3d* boneOf(ObjectElement<Object3dChildObject>* node) {
    return node->object != nullptr ? node->object->item : nullptr;
}

// The number of bone matrices the per-frame passes may use: one per bone,
// paired by position, never past either list.
int pairedBoneCount(ObjectLinkedList<Object3dChildObject>* bones, ObjectArrayList<Bone3dMatrix>* matrices) {
    if (bones == nullptr || matrices == nullptr) return 0;
    return smallest(bones->count, matrices->size);
}

// True when no bone gives vertex i any weight.
bool hasNoBoneWeight(ObjectLinkedList<Object3dChildObject>* bones, int boneCount, int i) {
    ObjectElement<Object3dChildObject>* node = bones->head;
    for (int j = 0; j < boneCount && node != nullptr; ++j, node = node->next) {
        EngineObject3d* bone = boneOf(node);
        FloatArrayList* weights = bone != nullptr ? firstOf(bone->boneWeightList) : nullptr;
        if (weights != nullptr && weights->getFloat(i) != 0.0f) return false;
    }
    return true;
}

EngineObject3d* chainItemAt(ObjectArrayList<Object3dChildObject>* chain, int i) {
    Object3dChildObject* element = chain->getObject(i);
    return element != nullptr ? element->item : nullptr;
}

template <typename T>
ObjectLinkedList<T>* newList() {
    return new ObjectLinkedList<T>();
}

}  // namespace

// ---- Rest set-up of a bone ----

void EngineObject3d::preCalcBoneRestPostion() {
    if (boneOwner == nullptr || boneRestXList != nullptr || boneOwner->model == nullptr) return;
    LwoLoader* owned = boneOwner->model;
    boneModel = owned;
    boneRestXList = newList<FloatArrayList>();
    boneRestYList = newList<FloatArrayList>();
    boneRestZList = newList<FloatArrayList>();
    boneDistanceList = newList<FloatArrayList>();
    boneWeightList = newList<FloatArrayList>();
    bonePointList = newList<PointListObject>();
    boneDeformedXList = newList<FloatArrayList>();
    boneDeformedYList = newList<FloatArrayList>();
    boneDeformedZList = newList<FloatArrayList>();
    FloatArrayList* vx = owned->vertexX;
    FloatArrayList* vy = owned->vertexY;
    FloatArrayList* vz = owned->vertexZ;
    if (vx == nullptr || vy == nullptr || vz == nullptr || vx->data == nullptr || vy->data == nullptr ||
        vz->data == nullptr) {
        return;
    }

    preCalcBone(true);
    createBoneInverseMatrisForPreCalc();
    // The camera-space list gives the vertex count; no list is read or
    // written past the shortest of those involved.
    const int n = smallest(smallest(sizeOf(owned->transformedX), vx->size), smallest(vy->size, vz->size));
    FloatArrayList* restX = boneRestXList->addLast(new FloatArrayList(n), String(kFirst));
    FloatArrayList* restY = boneRestYList->addLast(new FloatArrayList(n), String(kFirst));
    FloatArrayList* restZ = boneRestZList->addLast(new FloatArrayList(n), String(kFirst));
    boneDeformedXList->addLast(new FloatArrayList(n), String(kFirst));
    boneDeformedYList->addLast(new FloatArrayList(n), String(kFirst));
    boneDeformedZList->addLast(new FloatArrayList(n), String(kFirst));
    for (int v = 0; v < restX->size && v < restY->size && v < restZ->size; ++v) {
        restX->data[v] = vx->data[v];
        restY->data[v] = vy->data[v];
        restZ->data[v] = vz->data[v];
    }
    boneCalcWithBoneWeight(owned, String(kFirst), *restX, *restY, *restZ);
    boneOwner->addBone(this);
}

void EngineObject3d::preCalcBone(bool rest) {
    bonePreCalcFlag = rest ? 1 : 0;
    if (sceneTrees == nullptr && siblings == nullptr) return;
    if (!rest) {
        reserveTreeBone();
    } else if (sceneTrees != nullptr) {
        preCalcBoneScene();
    } else {
        preCalcBone();
    }
}

void EngineObject3d::preCalcBoneScene() { composeRestChain(*this, true); }

void EngineObject3d::preCalcBone() { composeRestChain(*this, false); }

void EngineObject3d::initMatrisForPreCalcBones() {
    if (itemKind != kItemBone) {
        startSplineOrLinearHandler();
        return;
    }
    Rotations::makeObject3dMatris(boneRestHeading, boneRestPitch, boneRestBank, 0.0f, 0.0f, 0.0f,
                                  boneRestPositionX, boneRestPositionY, boneRestPositionZ, bankMatrix,
                                  headingMatrix, pitchMatrix, pivotMatrix, positionMatrix);
}

void EngineObject3d::createBoneInverseMatrisForPreCalc() {
    // workMatrix2 keeps the rest world matrix (its fourth row is the bone's
    // base) and workMatrix3 the rest matrix of the tip, one rest length
    // along the bone's z axis; the influence reads both.
    Matris::clear4x4Matris(workMatrix1);
    workMatrix1[3][2] = boneRestLength;
    Matris::copy4x4Matris(worldMatrix, workMatrix2);
    Matris::mul4x4Matris(workMatrix1, worldMatrix, workMatrix3);
    Matris::inverse4x4Matris(worldMatrix);
    Matris::copy4x4Matris(worldMatrix, boneRestInverse);
    Matris::copy4x4Matris(workMatrix3, preCalcWorldMatrix);
    Matris::inverse4x4Matris(preCalcWorldMatrix);
}

void EngineObject3d::boneCalcWithBoneWeight(LwoLoader* model, String name, FloatArrayList& x, FloatArrayList& y,
                                            FloatArrayList& z) {
    FloatArrayList* modelWeights = modelWeightsOf(model);
    if (modelWeights == nullptr || boneDistanceList == nullptr || boneWeightList == nullptr ||
        bonePointList == nullptr) {
        return;
    }
    const int n = x.size;
    FloatArrayList* influence = boneDistanceList->addLast(new FloatArrayList(n), name);
    boneWeightList->addLast(new FloatArrayList(n), name);
    int* points = n > 0 ? new (std::nothrow) int[n] : nullptr;
    bonePointList->addLast(new PointListObject(points), name);

    // The fall-off squares the distance p times: dist^4, dist^8 or at most
    // dist^16. Powers that high leave the float range at ordinary model
    // distances, so the influence is computed in double.
    float p = static_cast<float>(boneFalloffType) + 2.0f;
    if (p > 4.0f) p = 4.0f;
    const float baseX = workMatrix2[3][0], baseY = workMatrix2[3][1], baseZ = workMatrix2[3][2];
    const float tipX = workMatrix3[3][0], tipY = workMatrix3[3][1], tipZ = workMatrix3[3][2];
    for (int v = 0; v < influence->size; ++v) {
        double dist = math3d.distanceFromLine(x.getFloat(v), y.getFloat(v), z.getFloat(v), baseX, baseY, baseZ, tipX,
                                              tipY, tipZ);
        for (int k = 0; k < p; ++k) dist = dist * dist;
        // A vertex on the bone's segment (distance 0) takes no influence from
        // it, as the safe division gives 0 there.
        double value = dist != 0.0 ? 1.0 / dist * static_cast<double>(modelWeights->getFloat(v)) : 0.0;
        influence->data[v] = boundedFloat(value);
        if (points != nullptr) points[v] = v;
    }
}

void EngineObject3d::addBone(EngineObject3d* bone) {
    if (boneList == nullptr || bone == nullptr) return;
    boneList->addLast(new Object3dChildObject(bone), bone->name);
}

// ---- The bone chain ----

void EngineObject3d::makeReserveTreeListBone() {
    if (sceneTrees == nullptr && siblings == nullptr) return;
    ItemChain chain;
    collectBoneChain(this, sceneTrees != nullptr, chain);
    delete reserveTreeList;
    reserveTreeList = new ObjectArrayList<Object3dChildObject>();
    for (int i = 0; i < chain.count(); ++i) reserveTreeList->addLast(new Object3dChildObject(chain.item(i)));
}

void EngineObject3d::reserveTreeBone() {
    if (reserveTreeList == nullptr) return;
    const int n = reserveTreeList->size;
    for (int i = 0; i < n; ++i) {
        EngineObject3d* item = chainItemAt(reserveTreeList, i);
        if (item == nullptr) continue;
        item->startSplineOrLinearHandler();
        item->mulTheMatrisTogetherForObjectAndBones();
    }
    for (int i = n - 1; i >= 1; --i) {
        calculateBoneParent(chainItemAt(reserveTreeList, i), chainItemAt(reserveTreeList, i - 1));
    }
}

// ---- Object set-up ----

void EngineObject3d::createBoneSkinInfo() {
    if (boneList == nullptr || boneList->count == 0 || model == nullptr) return;
    // Without weights in the model the bones move nothing: the object keeps
    // no matrices and is drawn as an unboned object.
    if (modelWeightsOf(model) == nullptr) return;
    preCalcBoneProcentPower();
    initBones();
}

void EngineObject3d::preCalcBoneProcentPower() {
    if (boneList == nullptr) return;
    ObjectElement<Object3dChildObject>* node = boneList->head;
    for (int b = 0; b < boneList->count && node != nullptr; ++b, node = node->next) {
        EngineObject3d* bone = boneOf(node);
        if (bone == nullptr || bone->boneDistanceList == nullptr) continue;
        for (int j = 0; j < bone->boneDistanceList->count; ++j) {
            FloatArrayList* own = bone->boneDistanceList->getObject(j);
            FloatArrayList* weights = bone->boneWeightList != nullptr ? bone->boneWeightList->getObject(j) : nullptr;
            if (own == nullptr || weights == nullptr) continue;
            for (int v = 0; v < own->size; ++v) {
                // The total over every bone of the object; a bone without
                // this element adds nothing.
                double total = 0.0;
                ObjectElement<Object3dChildObject>* other = boneList->head;
                for (int c = 0; c < boneList->count && other != nullptr; ++c, other = other->next) {
                    EngineObject3d* otherBone = boneOf(other);
                    if (otherBone != nullptr) total += elementValue(otherBone->boneDistanceList, j, v);
                }
                double value = own->data[v];
                weights->setFloat(value != 0.0 && total != 0.0 ? boundedFloat(value / total) : 0.0f, v);
            }
        }
    }
}

void EngineObject3d::initBones() {
    if (boneList == nullptr) return;
    delete boneMatrixList;
    boneMatrixList = new ObjectArrayList<Bone3dMatrix>(boneList->count);
    for (int j = 0; j < boneMatrixList->size; ++j) boneMatrixList->setObject(new Bone3dMatrix(), j);
}

// ---- Per frame ----

void EngineObject3d::updateBoneMatrix() {
    const int count = pairedBoneCount(boneList, boneMatrixList);
    ObjectElement<Object3dChildObject>* node = count > 0 ? boneList->head : nullptr;
    for (int j = 0; j < count && node != nullptr; ++j, node = node->next) {
        EngineObject3d* bone = boneOf(node);
        Bone3dMatrix* slot = boneMatrixList->getObject(j);
        if (bone == nullptr || slot == nullptr) continue;
        bone->preCalcBone(false);
        Matris::clear4x4Matris(slot->matrix);
        Matris::mul4x4MatrisParent(bone->boneRestInverse, bone->worldMatrix, slot->matrix);
    }
}

void EngineObject3d::handleBones() {
    if (model == nullptr || boneList == nullptr || boneList->count == 0) return;
    const int boneCount = pairedBoneCount(boneList, boneMatrixList);
    FloatArrayList* modelWeights = modelWeightsOf(model);
    if (boneCount == 0 || modelWeights == nullptr) return;
    LwoLoader& m = *model;
    if (m.vertexX == nullptr || m.vertexY == nullptr || m.vertexZ == nullptr || m.boneX == nullptr ||
        m.boneY == nullptr || m.boneZ == nullptr) {
        return;
    }
    int n = smallest(smallest(m.vertexX->size, m.vertexY->size), m.vertexZ->size);
    n = smallest(n, smallest(smallest(m.boneX->size, m.boneY->size), m.boneZ->size));
    n = smallest(n, modelWeights->size);
    if (n <= 0) return;

    const float* restX = m.vertexX->data;
    const float* restY = m.vertexY->data;
    const float* restZ = m.vertexZ->data;
    const float* mask = modelWeights->data;
    float* outX = m.boneX->data;
    float* outY = m.boneY->data;
    float* outZ = m.boneZ->data;

    // Vertices no bone moves start (and stay) at rest; the others start at 0
    // and collect every bone's share.
    for (int i = 0; i < n; ++i) {
        bool still = mask[i] == 0.0f;
        outX[i] = still ? restX[i] : 0.0f;
        outY[i] = still ? restY[i] : 0.0f;
        outZ[i] = still ? restZ[i] : 0.0f;
    }

    // One bone at a time over the vertices. Each vertex still adds its
    // shares in bone order, so the sums are those of a vertex-by-vertex walk.
    ObjectElement<Object3dChildObject>* node = boneList->head;
    for (int j = 0; j < boneCount && node != nullptr; ++j, node = node->next) {
        EngineObject3d* bone = boneOf(node);
        FloatArrayList* weightList = bone != nullptr ? firstOf(bone->boneWeightList) : nullptr;
        Bone3dMatrix* slot = boneMatrixList->getObject(j);
        if (weightList == nullptr || slot == nullptr) continue;
        const float* weights = weightList->data;
        const int limit = smallest(n, weightList->size);
        const float (*b)[4] = slot->matrix;
        for (int i = 0; i < limit; ++i) {
            const float w = weights[i];
            if (w == 0.0f || mask[i] == 0.0f) continue;
            const float x = restX[i], y = restY[i], z = restZ[i];
            outX[i] += w * (x * b[0][0] + y * b[1][0] + z * b[2][0] + b[3][0]);
            outY[i] += w * (x * b[0][1] + y * b[1][1] + z * b[2][1] + b[3][1]);
            outZ[i] += w * (x * b[0][2] + y * b[1][2] + z * b[2][2] + b[3][2]);
        }
    }

    // A vertex that collected nothing because no bone weighs it keeps its
    // rest position rather than falling to the origin.
    for (int i = 0; i < n; ++i) {
        if (mask[i] == 0.0f || outX[i] != 0.0f || outY[i] != 0.0f || outZ[i] != 0.0f) continue;
        if (hasNoBoneWeight(boneList, boneCount, i)) {
            outX[i] = restX[i];
            outY[i] = restY[i];
            outZ[i] = restZ[i];
        }
    }
}

// ---- Members no caller uses ----

void EngineObject3d::rotateBoneVertexWithWeight() {
    preCalcBone(false);
    Matris::mul4x4Matris(boneRestInverse, worldMatrix, workMatrix5);
    if (boneRestXList == nullptr) return;
    for (int j = 0; j < boneRestXList->count; ++j) {
        FloatArrayList* rx = boneRestXList->getObject(j);
        FloatArrayList* ry = boneRestYList != nullptr ? boneRestYList->getObject(j) : nullptr;
        FloatArrayList* rz = boneRestZList != nullptr ? boneRestZList->getObject(j) : nullptr;
        FloatArrayList* dx = boneDeformedXList != nullptr ? boneDeformedXList->getObject(j) : nullptr;
        FloatArrayList* dy = boneDeformedYList != nullptr ? boneDeformedYList->getObject(j) : nullptr;
        FloatArrayList* dz = boneDeformedZList != nullptr ? boneDeformedZList->getObject(j) : nullptr;
        FloatArrayList* w = boneWeightList != nullptr ? boneWeightList->getObject(j) : nullptr;
        if (rx == nullptr || ry == nullptr || rz == nullptr || dx == nullptr || dy == nullptr || dz == nullptr ||
            w == nullptr) {
            continue;
        }
        const float (*b)[4] = workMatrix5;
        for (int v = 0; v < rx->size; ++v) {
            const float x = rx->getFloat(v), y = ry->getFloat(v), z = rz->getFloat(v), weight = w->getFloat(v);
            dx->setFloat(weight * (x * b[0][0] + y * b[1][0] + z * b[2][0] + b[3][0]), v);
            dy->setFloat(weight * (x * b[0][1] + y * b[1][1] + z * b[2][1] + b[3][1]), v);
            dz->setFloat(weight * (x * b[0][2] + y * b[1][2] + z * b[2][2] + b[3][2]), v);
        }
    }
}

void EngineObject3d::rotateBonesAndUpdate() {
    if (boneList == nullptr) return;
    FloatArrayList* sumX = firstOf(boneSumXList);
    FloatArrayList* sumY = firstOf(boneSumYList);
    FloatArrayList* sumZ = firstOf(boneSumZList);
    if (sumX != nullptr) sumX->clearBuffer(0.0f);
    if (sumY != nullptr) sumY->clearBuffer(0.0f);
    if (sumZ != nullptr) sumZ->clearBuffer(0.0f);
    ObjectElement<Object3dChildObject>* node = boneList->head;
    for (int b = 0; b < boneList->count && node != nullptr; ++b, node = node->next) {
        EngineObject3d* bone = boneOf(node);
        if (bone == nullptr) continue;
        bone->rotateBoneVertexWithWeight();
        // Nothing creates the sum lists; when present they collect every
        // bone's first deformed list.
        FloatArrayList* parts[3][2] = {{sumX, firstOf(bone->boneDeformedXList)},
                                       {sumY, firstOf(bone->boneDeformedYList)},
                                       {sumZ, firstOf(bone->boneDeformedZList)}};
        for (auto& part : parts) {
            if (part[0] == nullptr || part[1] == nullptr) continue;
            for (int v = 0; v < part[0]->size; ++v) part[0]->setFloat(part[0]->data[v] + part[1]->getFloat(v), v);
        }
    }
}
