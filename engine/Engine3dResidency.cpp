// Model loading, residency marks of the shared models and textures, the
// word-list commands and the texture use counts.
#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "engine/Engine3d.h"
#include "engine/ListingFile.h"
#include "engine/WordList.h"
#include "foundation/StringElement.h"
#include "scenes/Scene3d.h"

namespace {

// States outside 0..3 belong to nobody's rule and are left alone.
bool isResidencyState(int state) { return static_cast<unsigned>(state) <= 3u; }

// The lowering step of the resets: 1 always, 3 only with all.
int resetState(int state, bool all) { return state == 1 || (all && state == 3) ? 0 : state; }

// Resets the state of every element of list and keeps the results in
// snapshot, one value per node in list order. A node without an object
// keeps -1 in its place, so the snapshot stays aligned with the list.
template <typename T>
void resetAndSnapshot(ObjectLinkedList<T>* list, IntLinkedList& snapshot, bool all) {
    snapshot.removeAllInts();
    if (list == nullptr) return;
    ObjectElement<T>* node = list->head;
    for (int i = 0; i < list->count && node != nullptr; ++i, node = node->next) {
        T* element = node->object;
        if (element == nullptr) {
            snapshot.addLast(-1);
            continue;
        }
        element->residencyState = resetState(element->residencyState, all);
        snapshot.addLast(element->residencyState);
    }
}

// Whether list holds as many nodes as snapshot and every element still has
// the state snapshot holds for its position. False without a list.
template <typename T>
bool matchesSnapshot(ObjectLinkedList<T>* list, IntLinkedList& snapshot) {
    if (list == nullptr || list->count != snapshot.count) return false;
    ObjectElement<T>* node = list->head;
    IntElement* saved = snapshot.head;
    for (int i = 0; i < list->count && node != nullptr && saved != nullptr; ++i) {
        if (node->object != nullptr && node->object->residencyState != saved->value) return false;
        node = node->next;
        saved = saved->next;
    }
    return true;
}

// op(element) for every element of list, in list order, at most count.
template <typename T, typename Op>
void forEachElement(ObjectLinkedList<T>* list, Op op) {
    if (list == nullptr) return;
    ObjectElement<T>* node = list->head;
    for (int i = 0; i < list->count && node != nullptr; ++i, node = node->next) {
        if (node->object != nullptr) op(*node->object);
    }
}

// op(word) for every word of the list, in order.
template <typename Op>
void forEachWord(WordList& list, Op op) {
    StringElement* element = list.words.head;
    for (int i = 0; i < list.words.count && element != nullptr; ++i, element = element->next) {
        op(*element->value);
    }
}

}  // namespace

// ---- Model loading ----

void Engine3d::lwoLoad(String name) { loader.lwoLoad(name); }

void Engine3d::lwoLoadWithCollision(String name) { loader.lwoLoadAndSaveCollision(name); }

void Engine3d::lwoLoadAndSaveAscii(String name) { loader.lwoLoadAndSaveAscii(name); }

// ---- Marking ----

void Engine3d::loadLwoAndTextureForLwo(String name, bool permanent, bool preload) {
    if (lwoList == nullptr) return;
    LwoLoader* model = lwoList->getObject(name);
    if (model != nullptr) model->loadLwoAndTextures(permanent, preload);
}

void Engine3d::loadLwoAndTextureTemporaryForLwo(String name) { loadLwoAndTextureForLwo(name, false, true); }

void Engine3d::loadLwoAndTextureForScene(String scene, bool permanent, bool preload) {
    Scene3d* target = findScene(scene);
    if (target != nullptr) target->loadLwoAndTextureForObjectChild(permanent, preload);
}

void Engine3d::loadLwoAndTextureForSceneTemporaryCached(String scene) {
    loadLwoAndTextureForScene(scene, false, true);
}

// ---- Reset, snapshot, comparison, clean-up ----

void Engine3d::resetTextureUsed(String, bool all) { resetAndSnapshot(textureList, textureUsedSnapshot, all); }

void Engine3d::resetLwoUsed(String, bool all) { resetAndSnapshot(lwoList, lwoUsedSnapshot, all); }

bool Engine3d::textureUsedEqual(String) { return matchesSnapshot(textureList, textureUsedSnapshot); }

bool Engine3d::lwoUsedEqual(String) { return matchesSnapshot(lwoList, lwoUsedSnapshot); }

void Engine3d::cleanTextureUsed(String) {
    forEachElement(textureList, [](SGI& texture) {
        if (texture.residencyState == 0) texture.clear();
    });
}

void Engine3d::cleanLwoUsed(String) {
    forEachElement(lwoList, [](LwoLoader& model) {
        if (model.residencyState == 0) model.clear();
    });
}

// ---- Use counts and texture names ----

void Engine3d::checkWhichTexturesMostUsed() {
    forEachElement(sceneList, [](Scene3d& scene) { scene.checkWhichTexturesMostUsed(); });
}

int Engine3d::getTextoryMemory() { return 0; }

ObjectLinkedList<String>* Engine3d::getTextureUsedList(String scene) {
    Scene3d* target = findScene(scene);
    return target != nullptr ? target->getTextureUsedList() : nullptr;
}

// ---- Word lists ----

void Engine3d::loadDefaultTexture(String file) {
    // A list outside the run's folder is not read, and so leaves no log
    // either.
    if (Loader::leavesItsFolder(file)) return;
    WordList list;
    list.read(file);
    ListingFile log("data/defaultTextures.doc");
    log.start("");
    if (textureList == nullptr) return;
    forEachWord(list, [this, &log](const String& word) {
        SGI* texture = textureList->getObject(word);
        log.appendLine(word);
        if (texture == nullptr) {
            texture = textureList->addLast(new SGI(word, screenHandler, 0), word);
        }
        if (!isResidencyState(texture->residencyState)) return;
        texture->residencyState = 2;
        texture->textureExistElseLoad();
    });
}

void Engine3d::loadDefaultLWO() {
    WordList list;
    list.read(String("data/lwoDefault.txt"));
    ListingFile log("data/defaultLwo.doc");
    log.start("");
    if (lwoList == nullptr) return;
    forEachWord(list, [this, &log](const String& word) {
        lwoLoad(word);
        // Looked up by the word itself: a path word loads its model under
        // the model's name and so is neither logged nor marked.
        LwoLoader* model = lwoList->getObject(word);
        if (model == nullptr) return;
        log.appendLine(word);
        if (!isResidencyState(model->residencyState)) return;
        model->residencyState = 2;
        model->existElseLoad();
    });
}

void Engine3d::addTexture3(String name) {
    String file = String("data/ButtonCachedAdd/") + name + ".txt";
    if (Loader::leavesItsFolder(file)) return;
    WordList list;
    if (list.read(file) != 1) return;
    if (textureList == nullptr) return;
    forEachWord(list, [this](const String& word) {
        SGI* texture = textureList->getObject(word);
        if (texture == nullptr || texture->residencyState == 2 || !isResidencyState(texture->residencyState)) return;
        texture->residencyState = 3;
        texture->textureExistElseLoad();
    });
}

// ---- View-port model ----

void Engine3d::changeViewPort(String scene, String model, int width, int height, float depth) {
    // A rectangle for a view without area has no aspect ratio.
    if (width <= 0 || height <= 0) return;
    if (findScene(scene) == nullptr || lwoList == nullptr) return;
    LwoLoader* target = lwoList->getObject(model);
    if (target == nullptr) {
        loader.lwoLoad(String("data/object/") + model + ".lwo");
        target = lwoList->getObject(model);
    }
    if (target == nullptr) return;
    target->existElseLoad();
    target->setViewPort(width, height, depth);
}
