// Tree passes of an item: the camera's view matrix through its ancestor
// roots, look-ahead matrices of objects and lights through their parents,
// the look-ahead at another frame, the start-to-end move, the rule that shows
// a light hanging under the current camera, and the residency marking of the
// item's model and textures.
#include "assets/LwoLoader.h"
#include "items/AnotherRootObject.h"
#include "items/EngineObject3d.h"
#include "items/ItemChain.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"

namespace {

const int kItemCamera = 3;

// How a pass evaluates an element of its chain (the chain's tag).
enum Evaluation {
    kNoEvaluation,
    kForCamera,  // startSplineOrLinearHandlerForCamera
    kForObject,  // startSplineOrLinearHandlerForObject3dChild
    kForLight,   // startSplineOrLinearHandlerForLight
};

// The evaluations of one group-level pass: of the item itself, of the group
// roots it meets, and of everything it adds while the item has an
// alternative root (roots not carrying that root's name, the stand-in item
// and the stand-in's parents).
struct PassEvaluations {
    Evaluation own;
    Evaluation roots;
    Evaluation reRooted;
};

const PassEvaluations kCameraPass = {kForCamera, kForCamera, kForCamera};
const PassEvaluations kObjectPass = {kForObject, kForObject, kForObject};
const PassEvaluations kLightPass = {kForLight, kForObject, kForLight};
const PassEvaluations kVisibilityPass = {kNoEvaluation, kNoEvaluation, kNoEvaluation};

int parentGroupIndexOf(const EngineObject3d* item) {
    return item->currentMotion != nullptr ? item->currentMotion->parentGroupIndex : -1;
}

int parentIndexOf(const EngineObject3d* item) {
    return item->currentMotion != nullptr ? item->currentMotion->parentIndex : -1;
}

// The group at 1-based position index; null without a group array, outside
// it, or for an empty slot.
Object3d* groupAt(ObjectArrayList<Object3d>* groups, int index) {
    return groups != nullptr ? groups->getObject(index - 1) : nullptr;
}

void evaluate(EngineObject3d* item, int evaluation) {
    switch (evaluation) {
        case kForCamera:
            item->startSplineOrLinearHandlerForCamera();
            break;
        case kForObject:
            item->startSplineOrLinearHandlerForObject3dChild();
            break;
        case kForLight:
            item->startSplineOrLinearHandlerForLight();
            break;
        default:
            break;
    }
}

void evaluateAll(const ItemChain& chain) {
    for (int i = 0; i < chain.count(); ++i) evaluate(chain.item(i), chain.tag(i));
}

// Adds first and then its parents inside children (parentIndex, 1-based),
// until a parent index of -1, a position that names no item, an item without
// a current motion or an item already in the chain.
void addInGroupChain(EngineObject3d* first, ObjectArrayList<EngineObject3d>* children, int evaluation,
                     ItemChain& chain) {
    EngineObject3d* item = first;
    while (item != nullptr && chain.add(item, evaluation)) {
        int parent = parentIndexOf(item);
        if (parent == -1 || children == nullptr) return;
        item = children->getObject(parent - 1);
    }
}

// The group-level chain of item, each element tagged with its evaluation.
// False when a parent group index names no group: the pass then composes
// nothing. With followAnotherRoot, a root carrying the name of the item's
// alternative root is replaced by the stand-in item and the stand-in's
// parents inside that group, and the walk ends there.
bool collectGroupChain(EngineObject3d* item, ObjectArrayList<Object3d>* groups, const PassEvaluations& pass,
                       bool followAnotherRoot, ItemChain& chain) {
    AnotherRootObject* anotherRoot = followAnotherRoot ? item->anotherRoot : nullptr;
    const Evaluation roots = anotherRoot != nullptr ? pass.reRooted : pass.roots;
    chain.add(item, pass.own);
    int index = parentGroupIndexOf(item);
    while (index != -1) {
        Object3d* group = groupAt(groups, index);
        if (group == nullptr) return false;
        EngineObject3d* root = group->root;
        if (root == nullptr) break;
        if (anotherRoot != nullptr && sameName(root->name, anotherRoot->name)) {
            addInGroupChain(anotherRoot->item, group->children, pass.reRooted, chain);
            break;
        }
        if (!chain.add(root, roots)) break;
        index = parentGroupIndexOf(root);
    }
    return true;
}

}  // namespace

// ---- Group-level chains ----

void EngineObject3d::setCameraPosition(ObjectArrayList<Object3d>* groups) { reserveTreeCamera(groups); }

void EngineObject3d::reserveTreeCamera(ObjectArrayList<Object3d>* groups) {
    ItemChain chain;
    bool composable = collectGroupChain(this, groups, kCameraPass, true, chain);
    evaluateAll(chain);
    if (!composable) return;
    chain.multiplyScalesDown();
    chain.compose(*this, &EngineObject3d::mulTheMatrisTogetherForCamera, &EngineObject3d::calculateParentCamera);
    Matris::copy4x4Matris(preCalcWorldMatrix, cameraMatrix);
}

void EngineObject3d::reserveTreeObject3dChild(ObjectArrayList<Object3d>* groups) {
    ItemChain chain;
    bool composable = collectGroupChain(this, groups, kObjectPass, true, chain);
    evaluateAll(chain);
    if (!composable) return;
    chain.compose(*this, &EngineObject3d::mulTheMatrisTogetherForObject3dChild,
            &EngineObject3d::calculateParentObject3dChild);
}

void EngineObject3d::reserveTreeLight(ObjectArrayList<Object3d>* groups) {
    ItemChain chain;
    bool composable = collectGroupChain(this, groups, kLightPass, true, chain);
    evaluateAll(chain);
    if (!composable) return;
    chain.compose(*this, &EngineObject3d::mulTheMatrisTogetherForLight, &EngineObject3d::calculateParentLight);
}

bool EngineObject3d::setVisiblyParentCameraLight(EngineObject3d* camera, ObjectArrayList<Object3d>* groups) {
    if (camera == nullptr) return false;
    ItemChain chain;
    if (!collectGroupChain(this, groups, kVisibilityPass, false, chain)) return false;
    for (int i = 0; i < chain.count(); ++i) {
        EngineObject3d* element = chain.item(i);
        if (element->itemKind == kItemCamera && element == camera) {
            visible = 1;
            return true;
        }
    }
    return false;
}

// ---- In-group chains ----

void EngineObject3d::reserveTreeObject3dChild() {
    if (siblings == nullptr) return;
    ItemChain chain;
    addInGroupChain(this, siblings, kForObject, chain);
    evaluateAll(chain);
    chain.compose(*this, &EngineObject3d::mulTheMatrisTogetherForObject3dChild,
            &EngineObject3d::calculateParentObject3dChild);
}

void EngineObject3d::preCalcMotionFrame(float frame) {
    ItemChain chain;
    addInGroupChain(this, siblings, kNoEvaluation, chain);
    for (int i = 0; i < chain.count(); ++i) {
        EngineObject3d* element = chain.item(i);
        // What is remembered is the whole part of the first channel's local
        // time, and it is put back as a scene frame.
        chain.setTag(i, element->currentMotion != nullptr ? element->currentMotion->getSceneFrame() : 0);
        element->setMotion3dFrame(frame);
        element->startSplineOrLinearHandler();
    }
    chain.compose(*this, &EngineObject3d::mulTheMatrisTogetherPreCalc, &EngineObject3d::calculateParentObject3dChild);
    for (int i = 0; i < chain.count(); ++i) chain.item(i)->setMotion3dFrame(static_cast<float>(chain.tag(i)));
}

// ---- The start-to-end move ----

void EngineObject3d::calcStartToEndObjectPosition(float, float sceneTime) {
    if (startItem == nullptr || endItem == nullptr || startToEndDuration == 0.0f || nullObject) return;
    if (sceneTime > startToEndEndTime) {
        nullObject = 1;
        return;
    }
    if (startMode == 0 || startMode == 1) {
        startPositionX = startItem->getCalculatedPositionX();
        startPositionY = startItem->getCalculatedPositionY();
        startPositionZ = startItem->getCalculatedPositionZ();
        if (startMode == 1) startMode = 2;
    }
    if (endMode == 0) {
        endPositionX = endItem->getCalculatedPositionX();
        endPositionY = endItem->getCalculatedPositionY();
        endPositionZ = endItem->getCalculatedPositionZ();
    } else if (endMode == 1) {
        // The end point is where the end item will be when the move is over,
        // and the item turns to face along the move once.
        endItem->preCalcMotionFrame(sceneTime + startToEndDuration);
        endPositionX = endItem->getCalculatedPositionXPreCalc();
        endPositionY = endItem->getCalculatedPositionYPreCalc();
        endPositionZ = endItem->getCalculatedPositionZPreCalc();
        defaultHeading = math3d.calcXAngleBetween2Vertices(startPositionX, startPositionZ, endPositionX, endPositionZ);
        defaultPitch = math3d.calcXAngleBetween2Vertices(startPositionY, startPositionZ, endPositionY, endPositionZ);
        endMode = 2;
    }
    float elapsed = startToEndDuration - (startToEndEndTime - sceneTime);
    defaultPositionX = startPositionX + (endPositionX - startPositionX) / startToEndDuration * elapsed;
    defaultPositionY = startPositionY + (endPositionY - startPositionY) / startToEndDuration * elapsed;
    defaultPositionZ = startPositionZ + (endPositionZ - startPositionZ) / startToEndDuration * elapsed;
    startSplineOrLinearHandler();
    mulTheMatrisTogetherObject3dChild();
}

// ---- Residency marking ----

void EngineObject3d::loadLwoForObjectChild(bool permanent, bool preCached) {
    if (model == nullptr) return;
    // Only "not in use" and "in use" move (negative states stay, as the
    // comparison is unsigned); the model is asked to be present first.
    if (static_cast<unsigned>(model->residencyState) < 2u) model->existElseLoad();
    model->loadLwo(permanent, preCached);
}

void EngineObject3d::loadTextureForObjectChild(bool permanent, bool preCached) {
    if (model == nullptr) return;
    model->loadTextures(permanent, preCached);
}

void EngineObject3d::loadLwoAndTextureForObjectChild(bool permanent, bool preCached) {
    loadLwoForObjectChild(permanent, preCached);
    loadTextureForObjectChild(permanent, preCached);
}
