#include "scenes/LwsLoader.h"

#include <cstdio>
#include <string>

#include "foundation/StringInput.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"

namespace {

// The tokenizer's word buffer; words that do not fit make it grow.
const int kWordBufferBytes = 2000;

// Value of one identifier character: 0-9 and lower-case a-f; others 0.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

LwsLoader::LwsLoader(Scene3d* scene, ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
                     ScreenHandler* screenHandler, ObjectArrayList<Object3d>* objectList,
                     ObjectLinkedList<LwoLoader>* lwoList)
    : input(nullptr),
      textureList(textureList),
      secondTextureList(secondTextureList),
      objectList(objectList),
      currentBone(nullptr),
      currentGroup(nullptr),
      currentLight(nullptr),
      currentCamera(nullptr),
      reservedFlag(0),
      previewFirstFrame(0),
      previewLastFrame(0),
      screenHandler(screenHandler),
      lwoList(lwoList),
      currentMotion(nullptr),
      currentItem(nullptr),
      parentSeen(0),
      singleObjectMode(0),
      ambientColourRed(255.0f),
      ambientColourGreen(255.0f),
      ambientColourBlue(255.0f),
      ambientIntensity(1.0f),
      formatVersion(0),
      objectLayer(0),
      nullEntry(0),
      rootMatched(0),
      boneGroupPending(0),
      boneFalloffType(0),
      scene(scene),
      orphanBone(nullptr) {}

LwsLoader::~LwsLoader() {
    deleteInput();
    releaseOrphanBone();
}

// ---- Reading a scene file ----

void LwsLoader::read(String& fileName) { read(fileName.data); }

void LwsLoader::read(const char* fileName) {
    objectMotionName = "(unnamed)";
    boneMotionName = "(unnamed)";
    parentSeen = 0;
    targetItemName = String();
    singleObjectMode = 0;
    rootObjectKey = String();

    ensureInput();
    sceneTextRead = openSceneText(fileName);
    while (moreText()) {
        String word = takeWord();
        if (moreText() && word == "LWSC") {
            readFormatVersion();
            read();
        }
    }
    deleteInput();
}

void LwsLoader::read() {
    while (moreText()) {
        String word = takeWord();
        // A word at the very end of the text is not handled, so a keyword
        // never runs without at least a byte after it.
        if (!moreText()) break;
        dispatch(word);
    }
}

// Rows 4 to 20 stop applying at the first light, row 21 once the camera
// exists; each condition is tested when its row is reached.
void LwsLoader::dispatch(String& word) {
    readPreviewFirstFrame(word);
    readPreviewLastFrame(word);
    computeAddLight(word, String());
    if (currentLight == nullptr) {
        String itemGroupName;
        dispatchObjectWord(word, nullptr, itemGroupName, true);
    }
    if (currentCamera == nullptr) computeLight(word);
    computeChunkCameraMotion(word);
    if (currentCamera != nullptr && formatVersion == 0) computeChunkEndBehaviorForCamera(word);
    if (currentCamera != nullptr) computeChunkParentCamera(word, true);
}

void LwsLoader::typeOfFormat(String& word, bool doRead) {
    if (!(word == "LWSC")) return;
    readFormatVersion();
    if (doRead) read();
}

void LwsLoader::readFormatVersion() {
    String version = takeWord();
    if (version == "1") {
        formatVersion = 0;
    } else if (version == "3") {
        formatVersion = 1;
    }
}

// ---- The scene text and its scrambled copy ----

bool LwsLoader::openSceneText(const char* fileName) {
    ensureInput();
    if (fileName == nullptr || fileName[0] == 0) {
        input->readFile(String());  // no path: the tokenizer holds no text
        return false;
    }
    String copyName = scrambledCopyName(fileName);
    if (input->readFile(copyName) == 1) {
        input->deCrypt();
        return true;
    }
    if (input->readFile(String(fileName)) != 1) return false;
    input->crypt();
    writeScrambledCopy(copyName);
    input->deCrypt();
    return true;
}

String LwsLoader::scrambledCopyName(const char* fileName) {
    String name(fileName);
    if (name.data == nullptr) return String(".ch");
    int baseStart = 0;
    for (int i = 0; i < name.length; ++i) {
        if (name.data[i] == '/') baseStart = i + 1;
    }
    int dot = -1;
    for (int i = baseStart; i < name.length; ++i) {
        if (name.data[i] == '.') dot = i;
    }
    // Only an extension of the file's own name is replaced: a name without
    // one (or a dot in a folder name) keeps its whole text, so two such
    // scenes never share one copy.
    if (dot > baseStart) name.setString(name.data, dot);
    name += ".ch";
    return name;
}

// The copy is read in preference to the scene file, so it must never be
// left half written: the file writer puts the text in a new file of its own
// and renames that over the copy in one step. A copy that cannot be written
// is no reason not to play: the scene file is read again next time.
void LwsLoader::writeScrambledCopy(const String& copyName) {
    input->writeToFile(copyName);
}

// ---- Shared helpers ----

void LwsLoader::computeChunkNodeDisplacement(String& word) {
    if (!(word == "NodeDisplacement") || !moreText()) return;
    // The block's lines are gathered and appended in one write: each append
    // rewrites the whole listing, so a long block must not append per word.
    std::string lines;
    while (true) {
        String next = takeWord();
        if (next.data != nullptr) {
            lines.append(next.data, static_cast<size_t>(next.length));
            lines += '\n';
        }
        if (next == "NodeDisplacementOrder" || !moreText()) break;
    }
    if (lines.empty()) return;
    FileTools files;
    files.writeToFileEnd("nulldata.doc", lines.data(), static_cast<int>(lines.size()));
}

void LwsLoader::lwoLoad(String& path) { loader.lwoLoad(String(path)); }

// Scene files name objects with either separator whatever their format
// version, and often with no folder at all ("cube.lwo"), which is a plain
// file name and kept whole.
void LwsLoader::cutTheBack(String* path) {
    if (path == nullptr) return;
    path->cutTheFolder();
}

int LwsLoader::convertHexaToNumber(String* identifier, bool boneNumber) {
    if (identifier == nullptr || identifier->data == nullptr) return 0;
    const char* text = identifier->data;
    int end = identifier->length;  // one past the last digit taken
    int count = 4;
    if (boneNumber && text[0] == '4') {
        end -= 4;
        count = 3;
    }
    int value = 0;
    int weight = 1;
    for (int i = end - 1; i >= 0 && i >= end - count; --i) {
        value += hexDigitValue(text[i]) * weight;
        weight *= 16;
    }
    return value;
}

void LwsLoader::fixParentObject() {}

// ---- Words ----

bool LwsLoader::moreText() { return input != nullptr && input->getScanWordStatus() != 0; }

String LwsLoader::takeWord() {
    if (input == nullptr) return String();
    return String(input->scanWord());
}

void LwsLoader::skipWords(int n) {
    for (int i = 0; i < n; ++i) takeWord();
}

int LwsLoader::takeInt() { return takeWord().stringToInt(); }

float LwsLoader::takeFloat() { return takeWord().stringToFloat(); }

bool LwsLoader::takeValueWords(String* words, int n) {
    for (int i = 0; i < n; ++i) {
        words[i] = takeWord();
        if (!moreText()) return false;
    }
    return true;
}

// A block element starts with a word; when none is left the text has run
// out, which ends a block whose count promised more.
bool LwsLoader::takeLeadWord() {
    String lead = takeWord();
    return lead.data != nullptr || moreText();
}

void LwsLoader::ensureInput() {
    if (input != nullptr) return;
    input = new StringInput();
    input->dontDefragMemory(kWordBufferBytes);
}

void LwsLoader::deleteInput() {
    delete input;
    input = nullptr;
}
