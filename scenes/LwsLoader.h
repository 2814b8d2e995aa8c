#pragma once

#include <initializer_list>

#include "assets/Loader.h"
#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

class EngineObject3d;
class LwoLoader;
class Object3d;
class SGI;
class Scene3d;
class ScreenHandler;
class SplineOrLinearHandler;
class StringInput;

// The reader of LightWave scene files (header "LWSC", version "1" read as
// format version 0, version "3" as format version 1). It turns the words of
// a scene file into object groups of scene items with their keyframe motions
// in the scene's group list, writes the scene's ambient colour and keeps the
// file's preview frame range for the scene.
//
// Every scene owns one reader. The reader owns only its tokenizer (while a
// text is being read) and a bone whose block had no parent line yet; every
// group, item and motion it makes belongs to the scene, the group or the item.
//
// Words are read positionally: a handler compares the word it is offered with
// its keyword(s) and, when it matches, takes its value words from the
// tokenizer. A missing word reads as 0 or 0.0. Counts taken from the file
// never run past the end of the text.
//
// Beside the scene file the reader keeps a scrambled copy (".ch", every byte
// with its two 4-bit halves swapped). The copy is read in preference; it is
// written on the first load, through a temporary file renamed into place.
//
// The members live in four source files:
//   LwsLoader.cpp         construction, opening a scene text with its copy,
//                         the header and the keyword dispatch, item
//                         identifiers and path cutting;
//   LwsLoaderObjects.cpp  preview frames, object entries, pivots, end
//                         behaviour, parents, excluded lights and bones;
//   LwsLoaderLights.cpp   lights, ambient colour and the camera;
//   LwsLoaderMotion.cpp   the motion blocks of both format versions;
//   LwsLoaderCommands.cpp the readers the scene's commands use: objects and
//                         motions taken from another scene file.
class LwsLoader {
public:
    // ---- Fields, in declaration order ----

    StringInput* input;  // tokenizer of the text being read; owned; null between reads
    ObjectLinkedList<SGI>* textureList;        // shared
    ObjectLinkedList<SGI>* secondTextureList;  // shared
    ObjectArrayList<Object3d>* objectList;     // shared: the scene's groups
    EngineObject3d* currentBone;    // bone of the last "AddBone" block
    Object3d* currentGroup;         // group of the current object, light or camera
    EngineObject3d* currentLight;   // light of the last "AddLight" block
    EngineObject3d* currentCamera;  // camera of "CameraMotion"
    unsigned char reservedFlag;     // nothing reads it
    int previewFirstFrame;
    int previewLastFrame;
    ScreenHandler* screenHandler;             // shared
    ObjectLinkedList<LwoLoader>* lwoList;     // shared: the engine's models
    // Motion of the last "ObjectMotion" or "BoneMotion" block: pivots, end
    // behaviour and parent lines of objects and bones go into it.
    SplineOrLinearHandler* currentMotion;
    EngineObject3d* currentItem;  // item of the last object entry, light or camera
    String objectMotionName;      // name under which object motions are added
    String boneMotionName;        // name under which bone motions are added
    String reservedName;          // nothing reads it
    String rootObjectKey;         // single-object reading: key of the root object
    String lastObjectKey;
    unsigned char parentSeen;
    unsigned char singleObjectMode;  // objects of another file go into an existing group
    String rootModelPath;
    String lastModelPath;
    String targetItemName;  // single-object reading: the item that replaces the root
    float ambientColourRed;  // from "AmbientColor"
    float ambientColourGreen;
    float ambientColourBlue;
    float ambientIntensity;  // from "AmbIntensity" / "AmbientIntensity"
    String lightColourRed;   // the three words of the last "LightColor"
    String lightColourGreen;
    String lightColourBlue;
    unsigned char formatVersion;  // 0 for version "1" files, 1 for version "3"
    int objectLayer;              // layer word of a format version 1 entry; unused
    unsigned char nullEntry;
    String cameraName;
    unsigned char rootMatched;
    Loader loader;
    unsigned char boneGroupPending;  // the next parent line gives currentBone its group
    int boneFalloffType;             // copied into every bone made afterwards
    Scene3d* scene;                  // the owning scene: its ambient colour is written
    // A bone made by "AddBone" that no group holds yet. The reader owns it
    // until a parent line gives it a group; a bone left without one is freed
    // when the next bone is made or when the reader goes.
    EngineObject3d* orphanBone;
    // Whether the last read(fileName) found a text, in the copy or the file.
    bool sceneTextRead = false;

    // ---- Construction and destruction ----

    LwsLoader(Scene3d* scene, ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
              ScreenHandler* screenHandler, ObjectArrayList<Object3d>* objectList,
              ObjectLinkedList<LwoLoader>* lwoList);
    // Deletes the tokenizer and a bone without a group; nothing else.
    ~LwsLoader();

    LwsLoader(const LwsLoader&) = delete;
    LwsLoader& operator=(const LwsLoader&) = delete;

    // ---- Reading a scene file ----

    // Reads a whole scene file (or its scrambled copy) into the scene.
    void read(const char* fileName);
    void read(String& fileName);
    // The keyword dispatch over the words left in the tokenizer. A word is
    // handled only when more text follows it.
    void read();
    // When word is "LWSC": takes the version word ("1" format 0, "3"
    // format 1, anything else keeps the format), then reads the rest when
    // doRead is set.
    void typeOfFormat(String& word, bool doRead);
    // Loads the text of fileName into the tokenizer: the scrambled copy when
    // it can be read, else the scene file itself, whose copy is then written.
    // Without either file the tokenizer holds no text. True when a text was
    // found.
    bool openSceneText(const char* fileName);
    // The name of the scrambled copy: the file name with the extension of
    // its last path part replaced by ".ch"; a name without an extension gets
    // ".ch" appended.
    static String scrambledCopyName(const char* fileName);

    // ---- Shared helpers ----

    // The words of a "NodeDisplacement" block, one a line, appended to
    // "nulldata.doc" up to and including "NodeDisplacementOrder".
    void computeChunkNodeDisplacement(String& word);
    // Finds or loads the model into the engine's model list.
    void lwoLoad(String& path);
    // Keeps the file name of an object entry's path: the text after its last
    // "/" or "\" in every format version, the whole path when it has neither,
    // empty when a separator is last. The object entries and the command
    // readers both cut with it, so their keys agree.
    void cutTheBack(String* path);
    // The value of an item identifier: its last four hexadecimal digits, or
    // for a bone identifier (first digit 4) with boneNumber set the three
    // before them. Lower-case a-f only; other characters count 0. A shorter
    // word uses the characters it has, the missing ones counting 0.
    int convertHexaToNumber(String* identifier, bool boneNumber);
    void fixParentObject();

    // ---- Objects, bones and parents (LwsLoaderObjects.cpp) ----

    void readPreviewFirstFrame(String& word);
    void readPreviewLastFrame(String& word);
    // "LoadObject", "LoadObjectLayer" (format version 1: layer, then path)
    // and "AddNullObject". groupName null: the entry's key names the group.
    void computeChunkLoadObject(String& word, const char* groupName, String& itemGroupName);
    void computeChunkPivotPoint(String& word, Object3d* group);
    void computeChunkPivotRotation(String& word, Object3d* group);
    void computeChunkEndBehavior(String& word, Object3d* group);
    // Parent of the current object or bone, at scene level (the group's
    // parent) or at group level (the item's parent inside its group); then
    // gives a bone waiting for its group that group.
    void computeChunkParentObject(String& word, const char* groupName, Object3d* group, bool sceneLevel,
                                  String itemGroupName);
    // Copies the parent reference of the entry's existing motion into the
    // motion just read (motions read from another file).
    void computeChunkObjectMotionParentObject(String& word, const char* groupName, Object3d* group, bool matched,
                                              String itemGroupName);
    void computeChunkExludeLight(String& word, Object3d* group);
    void computeChunkBoneFalloffType(String& word);
    void computeChunkAddBone(String& word, String& itemGroupName);
    void computeChunkShowBone(String& word);
    void computeChunkBoneActive(String& word);
    void computeChunkBoneRestPosition(String& word);
    void computeChunkBoneRestDirection(String& word);
    void computeChunkBoneRestLength(String& word);
    void computeChunkBoneStrength(String& word);
    void computeChunkScaleBoneStrength(String& word);

    // ---- Lights and camera (LwsLoaderLights.cpp) ----

    // "AddLight": exactly six words, the sixth "LightMotion" (after an
    // optional "SchematicPosition" pair), then the motion block.
    void computeAddLight(String& word, String itemGroupName);
    // The ambient and light keywords, then the light's parent and (format
    // version 0) its end behaviour.
    void computeLight(String& word);
    void computeChunkParentLight(String& word, bool sceneLevel);
    void computeChunkParentCamera(String& word, bool sceneLevel);
    void computeChunkEndBehaviorForLight(String& word);
    void computeChunkEndBehaviorForCamera(String& word);
    // "CameraName" and "CameraMotion".
    void computeChunkCameraMotion(String& word);
    // Reads the cameras of another scene file into this scene.
    void computeCamera(String& fileName);

    // ---- Motion blocks (LwsLoaderMotion.cpp) ----

    // A new motion from the block at the tokenizer, in the grammar of the
    // format version; the caller owns it.
    SplineOrLinearHandler* makeMotion();
    // Format version 0: a key count, then per key the nine channel values,
    // frame, linear flag, tension, continuity and bias.
    SplineOrLinearHandler* makeMotion56();
    // Format version 1: "NumChannels" n, then n channel envelopes with times
    // in seconds and rotations in radians.
    SplineOrLinearHandler* makeMotion60();
    void computeChunkObjectMotion(String& word, Object3d* group);
    void computeChunkBoneMotion(String& word, Object3d* group);

    // ---- Reading from another scene file (LwsLoaderCommands.cpp) ----
    //
    // The object part of another file (up to its first "AddLight"), read in
    // that file's own format version. A file that cannot be read (or holds
    // no text) reads nothing and gives null.

    // Every object entry of the file, each into the group named after its
    // model key.
    Object3d* readObject(String& fileName);
    // Every object entry into the group groupName (made when absent, its
    // first item then the root).
    Object3d* readObject(String& fileName, String& groupName, String& itemGroupName);
    // Single-object reading: the entries join the existing group groupName,
    // except the file's root object, which the group's item targetItemName
    // stands in for (that item takes the root's model).
    Object3d* readObject(String& fileName, String& groupName, String& targetItemName, String& itemGroupName);
    // The same as the single-object readObject.
    Object3d* readObjectNoLoadingLabel(String& fileName, String& groupName, String& targetItemName,
                                       String& itemGroupName);
    // The readers above; noLoadingLabel has no effect. Returns currentGroup
    // as the read leaves it.
    Object3d* computeObject(const char* fileName, const char* groupName, String& targetItemName,
                            String& itemGroupName, bool noLoadingLabel);
    // The motions of the file become motions named motionName of the
    // group's items and bones of the same names; entries the group lacks add
    // nothing.
    void readObjectMotion(Object3d* group, String& fileName, String& motionName);
    void computeObjectMotion(Object3d* group, const char* fileName, const char* motionName);
    // Word handlers of the single-object pre-scan: the last entry before one
    // without a parent line becomes the root (rootObjectKey, rootModelPath).
    void getObjectName(String& word);
    void checkParentObject(String& word);
    // Word handler of the motion reader: an entry of the file makes the
    // group's item (or bone) of its name current.
    void getObjectByName(String& word);

private:
    // The root object of a single-object read, its model loaded and handed
    // to the target item.
    void chooseRootObject(const char* groupName);
    // Rows 4 to 20 of the keyword table: the object and bone handlers, with
    // the parent lines at scene level or (commands) at group level.
    void dispatchObjectWord(String& word, const char* groupName, String& itemGroupName, bool sceneLevel);
    // The end of an object read at "AddLight": parents of the group re-
    // pointed and resolved again, one child taken out (kept alive in the
    // group's detachedChildren).
    Object3d* finishObjectRead();
    // The model path and model key of an entry's path word.
    void modelPathAndKey(const String& pathWord, String& modelPath, String& key);
    // False when a model path names no model file inside the model folder:
    // its file name is empty (the entry's path ended in a separator, or a
    // null entry has none) or the path leaves its folder (a file name "..";
    // Loader::leavesItsFolder). Such an entry loads nothing.
    static bool namesAModelFile(const String& modelPath);
    // True when the tokenizer has text after the last word taken.
    bool moreText();
    // The next word; the null text at the end of the text or without a
    // tokenizer.
    String takeWord();
    void skipWords(int n);
    int takeInt();
    float takeFloat();
    // Takes up to n words into words, stopping after a word that no more
    // text follows; true when all n were taken and more text follows.
    bool takeValueWords(String* words, int n);
    // True when a word followed; false when the text has run out.
    bool takeLeadWord();
    // Makes a tokenizer with its fixed word buffer when there is none.
    void ensureInput();
    void deleteInput();
    // Writes the scrambled text held by the tokenizer to copyName through a
    // temporary file; a failed write leaves no file behind.
    void writeScrambledCopy(const String& copyName);
    // The version word after "LWSC".
    void readFormatVersion();
    // Offers one word to the handlers in the order of the keyword table.
    void dispatch(String& word);

    // The first group of that name in the scene's list; null when none.
    Object3d* findGroup(const String& name);
    // A new group on the shared lists, appended to the scene's list.
    Object3d* appendNewGroup(const String& name);
    // The item of an object or null entry, added to group.
    EngineObject3d* addEntryItem(Object3d* group, String& modelPath, bool nullEntry, bool refused, String& key,
                                 String& itemGroupName);
    // Writes a numeric parent reference (first digit 1-4) into motion.
    void storeParentNumber(SplineOrLinearHandler* motion, String& parentWord, bool sceneLevel);
    // Gives the bone waiting for its group that group.
    void giveBoneItsGroup(const char* groupName, String& itemGroupName);
    // Frees a bone that never got a group, and every pointer to it.
    void releaseOrphanBone();
    // Sets the end behaviour of every channel of motion from the next word.
    void readEndBehaviorInto(SplineOrLinearHandler* motion);
    // The scene's ambient colour from the reader's colour and intensity.
    void applySceneAmbient();
    // The light's diffuse and ambient colours at an intensity keyword.
    void applyLightColours(float intensity);
    // A bone keyword of one to three float words for the fields of
    // currentBone; written only when more text follows the last word.
    void readBoneFloats(String& word, const char* keyword, std::initializer_list<float EngineObject3d::*> fields);
    // Takes three float words.
    void takeThreeFloats(float* x, float* y, float* z);
    // Attaches a motion read for an object or bone to item under name.
    void attachMotion(EngineObject3d* item, SplineOrLinearHandler* motion, String& name);
};
