// The light and camera part of a scene file: "AddLight" blocks, the ambient
// and light keywords, light and camera parents and end behaviours, the
// camera's name and motion, and the cameras of another file.
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LwsLoader.h"
#include "scenes/Scene3d.h"

namespace {

// Colour words of format version 0 files run 0..255.
const float kColourScale = 255.0f;

// Both spellings of the parent line are accepted, and the light and camera handlers share this
// check.
bool isParentKeyword(String& word) { return word == "ParentObject" || word == "ParentItem"; }

// Only a word whose first character is a digit from 1 to 4 counts as a numeric parent reference.
// An empty word or a name does not.
bool startsWithItemKind(const String& word) { return word.length > 0 && word.data[0] >= '1' && word.data[0] <= '4'; }

}  // namespace

// ---- Lights ----

void LwsLoader::computeAddLight(String& word, String itemGroupName) {
    // Exactly six words are taken after "AddLight". If the sixth is "SchematicPosition", its two
    // values are skipped and the word after them takes its place. If the result is not
    // "LightMotion", the words are consumed and no light is made. At the end of the text the
    // missing words come back as the null text, so the check fails.
    if (!(word == "AddLight")) return;
    String words[6];
    for (int i = 0; i < 6; ++i) words[i] = takeWord();
    if (words[5] == "SchematicPosition") {
        skipWords(2);
        words[5] = takeWord();
    }
    if (!(words[5] == "LightMotion")) return;
    String name = words[1];
    // In format version 0 the light's name is the word after "LightMotion", not the second word,
    // and one more word is skipped before the motion block.
    if (formatVersion == 0) {
        name = takeWord();
        skipWords(1);
    }
    // The motion is read before the group exists. The caller owns it until it is handed to the
    // light below.
    SplineOrLinearHandler* motion = makeMotion();
    // A group of its own under the light's name, even when one of that name
    // exists already.
    Object3d* group = appendNewGroup(name);
    currentGroup = group;
    EngineObject3d* light = new EngineObject3d(2, textureList, screenHandler, lwoList, group->objectList,
                                               group->children, false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, group);
    currentLight = light;
    light->currentMotion = motion;
    // The item returned by addLightObject becomes both the group's root and the item cursor. Later
    // parent and end-behaviour lines reach the light through currentLight.
    group->root = group->addLightObject(name, itemGroupName, light);
    currentItem = group->root;
}

// The ambient keywords work without any light. The light keywords are ignored until an "AddLight"
// block has set currentLight.
void LwsLoader::computeLight(String& word) {
    if (word == "AmbientColor") {
        takeThreeFloats(&ambientColourRed, &ambientColourGreen, &ambientColourBlue);
    } else if (word == "AmbIntensity" || word == "AmbientIntensity") {
        // The scene ambient is written only at the intensity keyword, so "AmbientColor" must come
        // first. Example: colour 255,255,255 at intensity 0.5 gives a scene ambient of 127.5 in
        // each channel.
        ambientIntensity = takeFloat();
        applySceneAmbient();
    } else if (currentLight != nullptr) {
        if (word == "LightColor") {
            // The colour is kept as text and converted only at the intensity keyword. An intensity
            // with no "LightColor" before it uses the words of an earlier light.
            lightColourRed = takeWord();
            lightColourGreen = takeWord();
            lightColourBlue = takeWord();
        } else if (word == "LgtIntensity" || word == "LightIntensity") {
            applyLightColours(takeFloat());
        } else if (word == "LightType") {
            String type = takeWord();
            // A type word that is not an integer leaves the light's type unchanged.
            if (type.isItAInt()) currentLight->setLightType(type.stringToInt());
        } else if (word == "LightConeAngle") {
            currentLight->setConeAngle(takeFloat());
        } else if (word == "LightEdgeAngle") {
            currentLight->setEdgeAngle(takeFloat());
        } else if (word == "LightRange") {
            currentLight->setLightRange(takeFloat());
        } else if (word == "LightFalloff") {
            currentLight->setLightFalloff(takeFloat());
        }
    }
    // Every word is offered to the parent and end-behaviour handlers whatever matched above, since
    // each of them checks its own keyword.
    computeChunkParentLight(word, true);
    if (formatVersion == 0) computeChunkEndBehaviorForLight(word);
}

void LwsLoader::applySceneAmbient() {
    if (scene == nullptr) return;
    scene->ambientRed = ambientColourRed * ambientIntensity;
    scene->ambientGreen = ambientColourGreen * ambientIntensity;
    scene->ambientBlue = ambientColourBlue * ambientIntensity;
}

// Format version 0 colours run 0..255 and its intensity adds to one full
// colour; format version 1 colours run 0..1 and the intensity scales them.
// The light's ambient colour is the reader's ambient at this moment.
void LwsLoader::applyLightColours(float intensity) {
    // Example for version 0: colour 255,128,0 at intensity 0.5 gives a factor of 1.5 and a diffuse
    // colour of 1.5, about 0.753, and 0. Example for version 1: colour 1,0.5,0 at intensity 0.8
    // gives 0.8,0.4,0.
    float red = lightColourRed.stringToFloat();
    float green = lightColourGreen.stringToFloat();
    float blue = lightColourBlue.stringToFloat();
    if (formatVersion == 0) {
        float factor = intensity + 1.0f;
        currentLight->setDiffuseColour(red / kColourScale * factor, green / kColourScale * factor,
                                       blue / kColourScale * factor);
        currentLight->setAmbientColour(ambientColourRed / kColourScale * ambientIntensity,
                                       ambientColourGreen / kColourScale * ambientIntensity,
                                       ambientColourBlue / kColourScale * ambientIntensity);
        return;
    }
    currentLight->setDiffuseColour(red * intensity, green * intensity, blue * intensity);
    currentLight->setAmbientColour(ambientColourRed * ambientIntensity, ambientColourGreen * ambientIntensity,
                                   ambientColourBlue * ambientIntensity);
}

// A light's parent is taken by number only; a name is ignored.
void LwsLoader::computeChunkParentLight(String& word, bool sceneLevel) {
    if (currentLight == nullptr) return;
    if (!isParentKeyword(word) || !moreText()) return;
    // The parent word is consumed even when the light has no motion to take it.
    String parent = takeWord();
    if (currentLight->currentMotion == nullptr) return;
    if (startsWithItemKind(parent)) storeParentNumber(currentLight->currentMotion, parent, sceneLevel);
}

void LwsLoader::computeChunkParentCamera(String& word, bool sceneLevel) {
    if (!isParentKeyword(word) || !moreText()) return;
    // The word is taken even without a camera, so it is never offered as a keyword.
    String parent = takeWord();
    if (currentCamera == nullptr || currentCamera->currentMotion == nullptr) return;
    SplineOrLinearHandler* motion = currentCamera->currentMotion;
    if (startsWithItemKind(parent)) {
        storeParentNumber(motion, parent, sceneLevel);
        return;
    }
    // Any other word is kept as the parent's name and marked as a reference by name.
    motion->parentName = parent;
    motion->parentByName = 1;
}

void LwsLoader::computeChunkEndBehaviorForLight(String& word) {
    if (currentLight == nullptr || !(word == "EndBehavior") || !moreText()) return;
    readEndBehaviorInto(currentLight->currentMotion);
}

void LwsLoader::computeChunkEndBehaviorForCamera(String& word) {
    if (currentCamera == nullptr || !(word == "EndBehavior") || !moreText()) return;
    readEndBehaviorInto(currentCamera->currentMotion);
}

// ---- Camera ----

void LwsLoader::computeChunkCameraMotion(String& word) {
    if (word == "CameraName") {
        cameraName = takeWord();
        // The default name "Camera" is stored as "(unnamed)", and the group lookup below then uses
        // that name.
        if (cameraName == "Camera") cameraName = "(unnamed)";
        return;
    }
    if (!(word == "CameraMotion")) return;
    // Format version 0 puts the camera's name after "CameraMotion" and one more word after it.
    if (formatVersion == 0) {
        cameraName = takeWord();
        skipWords(1);
    }
    if (!moreText()) return;
    // The camera is made before its group is known. Its scene list is the
    // scene's own even when no group came before it in the file.
    ObjectArrayList<EngineObject3d>* siblings = currentGroup != nullptr ? currentGroup->children : nullptr;
    EngineObject3d* camera = new EngineObject3d(3, textureList, screenHandler, lwoList, objectList, siblings, false,
                                                0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    currentCamera = camera;
    camera->currentMotion = makeMotion();
    // Unlike a light, a camera joins an existing group of its name as a further item and leaves
    // that group's root unchanged. Only when no such group exists is a new group made with the
    // camera as its root.
    currentGroup = findGroup(cameraName);
    if (currentGroup != nullptr) {
        currentItem = currentGroup->addCameraObject(cameraName, String(), camera);
        return;
    }
    currentGroup = appendNewGroup(cameraName);
    currentGroup->root = currentGroup->addCameraObject(cameraName, String(), camera);
    currentItem = currentGroup->root;
}

void LwsLoader::computeCamera(String& fileName) {
    ensureInput();
    openSceneText(fileName.data);
    // typeOfFormat reads the header without dispatching, so the file's own format version governs
    // each camera motion block. Only the camera handlers see the words.
    while (moreText()) {
        String word = takeWord();
        if (!moreText()) break;
        typeOfFormat(word, false);
        computeChunkCameraMotion(word);
        computeChunkEndBehaviorForCamera(word);
    }
    deleteInput();
}
