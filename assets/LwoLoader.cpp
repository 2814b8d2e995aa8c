/*
 * Holds the lifetime side of a model: the constructor sets every owned pointer to null and every
 * scalar to its start value, and the destructor hands everything back. remove(mode) frees the
 * per-load lists in tiers, clear() and finalRemove() free the texture-layer lists, and each nulls
 * what it frees, so they can run in any order and more than once. Each of them also nulls the
 * not-owned cached pointers that lived inside the lists it freed. The residency step and the
 * view-port rectangle only change fields; the remaining members return fixed values without
 * reading anything.
 */
#include "assets/LwoLoader.h"

#include "assets/SGIObject.h"
#include "foundation/BinaryInput.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "render/BackFaceCull.h"
#include "render/LightHandler.h"
#include "render/FPoint.h"

#include <cmath>

namespace {

// Deletes what p points at (nothing for null) and nulls p.
template <typename T>
void release(T*& p) {
    // Deleting null does nothing, and nulling afterwards makes a second release of the same field
    // harmless. That matters because remove() runs before each load and again from the destructor,
    // so a field freed by an earlier remove(1) is simply skipped later.
    delete p;
    p = nullptr;
}

// N is the length of the member array, worked out at compile time: 18 for distanceLists2, 6 for
// distanceLists1, so no count can drift from the declaration.
template <typename T, int N>
void releaseAll(T* (&lists)[N]) {
    for (T*& p : lists) release(p);
}

// Only nulls the pointers; reset() uses it on a record whose arrays never held anything.
template <typename T, int N>
void nullAll(T* (&lists)[N]) {
    for (T*& p : lists) p = nullptr;
}

// All 16 entries become 0.
void clearMatrix(float m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = 0.0f;
}

}  // namespace

// The initializer list covers the fields reset() leaves alone: modelLoadState -1 marks a model
// never loaded, and channelDefault starts at -100.
LwoLoader::LwoLoader(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
                     ScreenHandler* screenHandler)
    : surfaceCount(0),
      textureList(textureList),
      secondTextureList(secondTextureList),
      screenHandler(screenHandler),
      spareWord1(0),
      colourMapRed(nullptr),
      colourMapGreen(nullptr),
      colourMapBlue(nullptr),
      hasDefaultSurface(0),
      currentChannel(0),
      layerFlag(0),
      blockFlag(0),
      blockCount(0),
      textureMapFlag(0),
      currentSurface(0),
      spareWord3(0),
      polygonCursor(0),
      lwo2Mode(0),
      channelDefault(-100),
      modelLoadState(-1),
      spareWord4(0),
      residencyState(0),
      hasVertexColours(0),
      backFaceCull(nullptr),
      visible(nullptr),
      useCount(nullptr),
      lightHandler(nullptr),
      transformedX(nullptr),
      transformedY(nullptr),
      transformedZ(nullptr),
      boneX(nullptr),
      boneY(nullptr),
      boneZ(nullptr),
      firstU1(nullptr),
      firstV1(nullptr),
      firstU2(nullptr),
      firstV2(nullptr),
      firstU3(nullptr),
      firstV3(nullptr),
      imageMapSeen(0),
      polygonsCutShort(0),
      cachedLayerLists(nullptr),
      cachedLayerIndices(nullptr),
      cachedTextures(nullptr),
      cachedSecondTextures(nullptr),
      cachedBumpTextures(nullptr),
      cachedTransparencyTextures(nullptr) {
    // Zeroes all six channel words.
    for (int i = 0; i < 6; ++i) channelWords[i] = 0;
    // The third layer word is not reset by reset(); it starts at 0 here.
    layerWords[2] = 0;
    // Each of the nine 4x4 scratch matrices starts fully zeroed rather than holding indeterminate
    // floats.
    clearMatrix(collisionMatrix);
    clearMatrix(projectionMatrix1);
    clearMatrix(projectionMatrix2);
    clearMatrix(projectionMatrix3);
    clearMatrix(projectionMatrix4);
    clearMatrix(projectionMatrix5);
    clearMatrix(projectionMatrix6);
    clearMatrix(projectionMatrix7);
    clearMatrix(projectionMatrix8);
    // reset() nulls every remaining owned pointer. It must run before any release, since the
    // destructor deletes whatever these fields hold.
    reset();
}

// remove(0) comes first because it drops the culling and lighting objects before the arrays they
// point into. Then come the lists remove never touches, and last finalRemove for the texture-layer
// lists, modelTextures and boneWeights.
LwoLoader::~LwoLoader() {
    remove(0);
    release(vertexPoints1);
    release(vertexPoints2);
    release(vertexPoints3);
    release(vmapColours1);
    release(vmapColours2);
    releaseAll(distanceLists3);
    release(colourMapRed);
    release(colourMapGreen);
    release(colourMapBlue);
    release(textureSetList);
    release(textureSetSlots);
    release(textureSetGroups);
    release(textureSetHalfSizes);
    finalRemove();
}

// Leaves firstU1..firstV3, the six cached channel pointers and layerWords[2] alone, because the
// constructor sets those itself.
void LwoLoader::reset() {
    vertexPoints1 = nullptr;
    vertexPoints2 = nullptr;
    vertexPoints3 = nullptr;
    surfaceTextureLayers = nullptr;
    imageNames = nullptr;
    imagePaths = nullptr;
    vertexMapNames = nullptr;
    lwoInput = nullptr;
    vertexX = nullptr;
    vertexY = nullptr;
    vertexZ = nullptr;
    vmapFloats1 = nullptr;
    vmapFloats2 = nullptr;
    vmapInts1 = nullptr;
    vmapFloats3 = nullptr;
    vmapInts2 = nullptr;
    vmapColours1 = nullptr;
    vmapColours2 = nullptr;
    vmadFloats1 = nullptr;
    vmadFloats2 = nullptr;
    vmadInts1 = nullptr;
    vmadInts2 = nullptr;
    vmadNames = nullptr;
    rgbVmadNames = nullptr;
    vmapNames = nullptr;
    rgbVmadInts1 = nullptr;
    rgbVmadInts2 = nullptr;
    rgbVmadInts3 = nullptr;
    corner1 = nullptr;
    corner2 = nullptr;
    corner3 = nullptr;
    textureIndex = nullptr;
    polygonSurface = nullptr;
    polygonTag = nullptr;
    surfaceImages = nullptr;
    surfaceProjections = nullptr;
    polygonColour = nullptr;
    surfaceTransparency = nullptr;
    surfaceSpecular = nullptr;
    surfaceVertexColours = nullptr;
    textureWrapX = nullptr;
    textureWrapY = nullptr;
    textureAxis = nullptr;
    textureSizeX = nullptr;
    textureSizeY = nullptr;
    textureSizeZ = nullptr;
    textureCentreX = nullptr;
    textureCentreY = nullptr;
    textureCentreZ = nullptr;
    u1Layers = nullptr;
    v1Layers = nullptr;
    u2Layers = nullptr;
    v2Layers = nullptr;
    u3Layers = nullptr;
    v3Layers = nullptr;
    textureRotationX = nullptr;
    textureRotationY = nullptr;
    textureRotationZ = nullptr;
    polygonNormalX = nullptr;
    polygonNormalY = nullptr;
    polygonNormalZ = nullptr;
    rotatedNormalX = nullptr;
    rotatedNormalY = nullptr;
    rotatedNormalZ = nullptr;
    planeDistance = nullptr;
    vertexNormalX = nullptr;
    vertexNormalY = nullptr;
    vertexNormalZ = nullptr;
    vertexNormalCount = nullptr;
    lightGroupInts = nullptr;
    lightRed = nullptr;
    lightGreen = nullptr;
    lightBlue = nullptr;
    intensity = nullptr;
    nullAll(distanceLists1);
    nullAll(distanceLayers);
    nullAll(distanceLists2);
    nullAll(distanceLists3);
    textureParameter0 = nullptr;
    textureParameter1 = nullptr;
    surfaceFlags = nullptr;
    textureLayerIndices = nullptr;
    textureLayerInts = nullptr;
    textureLayerImages = nullptr;
    layerWords[0] = 0;
    layerWords[1] = 0;
    layerWords[3] = 0;
    layerWords[4] = 0;
    layerWords[5] = 0;
    modelTextures = nullptr;
    spareWord2 = 0;
    boneWeights = nullptr;
    partNames = nullptr;
    surfaceNames = nullptr;
    layerNames = nullptr;
    collisionX = nullptr;
    collisionY = nullptr;
    collisionZ = nullptr;
    collisionNormalX = nullptr;
    collisionNormalY = nullptr;
    collisionNormalZ = nullptr;
    collisionDistance = nullptr;
    textureSetList = nullptr;
    textureSetSlots = nullptr;
    textureSetGroups = nullptr;
    textureSetHalfSizes = nullptr;
    uvFirstEntries = nullptr;
}

// Worked tiers: mode 0 frees everything listed here. Mode 1 keeps vertexX..Z, corner1..3 and the
// collision lists but frees textureIndex, the colours and the UV layers. Mode 2 keeps both groups.
void LwoLoader::remove(int mode) {
    // The culling and lighting objects point into the lists below, so they
    // go first.
    release(backFaceCull);
    release(lightHandler);
    release(visible);
    release(useCount);
    release(transformedX);
    release(transformedY);
    release(transformedZ);
    release(boneX);
    release(boneY);
    release(boneZ);
    release(intensity);
    release(lightGroupInts);
    release(lightRed);
    release(lightGreen);
    release(lightBlue);
    release(vertexNormalX);
    release(vertexNormalY);
    release(vertexNormalZ);
    release(vertexNormalCount);
    release(surfaceFlags);
    release(polygonNormalX);
    release(polygonNormalY);
    release(polygonNormalZ);
    release(rotatedNormalX);
    release(rotatedNormalY);
    release(rotatedNormalZ);
    release(planeDistance);
    release(imageNames);
    release(imagePaths);
    // Every mode drops the reader of the last import, so no tier keeps file bytes.
    release(lwoInput);
    releaseAll(distanceLists2);
    releaseAll(distanceLists1);
    releaseAll(distanceLayers);
    release(polygonSurface);
    release(polygonTag);
    release(surfaceProjections);
    release(surfaceTransparency);
    release(surfaceSpecular);
    release(textureWrapX);
    release(textureWrapY);
    release(textureParameter0);
    release(textureParameter1);
    release(textureAxis);
    release(textureSizeX);
    release(textureSizeY);
    release(textureSizeZ);
    release(textureCentreX);
    release(textureCentreY);
    release(textureCentreZ);
    release(textureRotationX);
    release(textureRotationY);
    release(textureRotationZ);
    release(partNames);
    release(surfaceNames);
    release(layerNames);
    release(vmapFloats1);
    release(vmapFloats2);
    release(vmapFloats3);
    release(vmapInts1);
    release(vmapInts2);
    release(vertexMapNames);
    release(vmadFloats1);
    release(vmadFloats2);
    release(vmadInts1);
    release(vmadInts2);
    release(rgbVmadInts1);
    release(rgbVmadInts2);
    release(rgbVmadInts3);
    release(vmadNames);
    release(vmapNames);
    release(rgbVmadNames);
    release(surfaceVertexColours);
    release(uvFirstEntries);

    // Geometry and collision lists go only on a full release.
    if (mode == 0) {
        release(vertexX);
        release(vertexY);
        release(vertexZ);
        release(corner1);
        release(corner2);
        release(corner3);
        release(collisionX);
        release(collisionY);
        release(collisionZ);
        release(collisionNormalX);
        release(collisionNormalY);
        release(collisionNormalZ);
        release(collisionDistance);
    }

    // Mode 2 keeps texture indices, colours and coordinates alongside the geometry.
    if (mode != 2) {
        release(textureIndex);
        release(polygonColour);
        release(u1Layers);
        release(v1Layers);
        release(u2Layers);
        release(v2Layers);
        release(u3Layers);
        release(v3Layers);
        release(surfaceTextureLayers);
        release(surfaceImages);
        // The cached first layers lived in the lists just freed.
        firstU1 = nullptr;
        firstV1 = nullptr;
        firstU2 = nullptr;
        firstV2 = nullptr;
        firstU3 = nullptr;
        firstV3 = nullptr;
    }
}

// The same as clear(), plus the bone weights, which only the final release drops.
void LwoLoader::finalRemove() {
    clear();
    release(boneWeights);
}

// Leaves the geometry, the per-load lists and boneWeights alone, so a model can drop its
// texture-layer data and stay drawable.
void LwoLoader::clear() {
    release(textureLayerIndices);
    release(textureLayerInts);
    release(textureLayerImages);
    release(modelTextures);
    // The channel pointers pointed into the lists just released.
    cachedLayerLists = nullptr;
    cachedLayerIndices = nullptr;
    cachedTextures = nullptr;
    cachedSecondTextures = nullptr;
    cachedBumpTextures = nullptr;
    cachedTransparencyTextures = nullptr;
}

// Example: state -1, a new model, becomes a huge unsigned value and is returned unchanged. State 2
// stays 2. State 0 with preload becomes 3 whether or not permanent is set, because preload is
// tested first.
int LwoLoader::steppedResidency(int state, bool permanent, bool preload) {
    // Only "not in use" (0) and "in use" (1) move; the unsigned comparison
    // keeps negative states as they are.
    if (static_cast<unsigned>(state) >= 2u) return state;
    if (preload) return 3;
    if (permanent) return 2;
    return 1;
}

// Only residencyState changes; no list is loaded or freed here.
void LwoLoader::loadLwo(bool permanent, bool preload) {
    residencyState = steppedResidency(residencyState, permanent, preload);
}

void LwoLoader::setViewPort(int width, int height, float depth) {
    // A view port without area has no aspect ratio: the angles below would
    // be NaN and the rectangle would poison the draw.
    if (width == 0 || height == 0) return;
    float a = static_cast<float>(width) / static_cast<float>(height);
    float b = static_cast<float>(height) / static_cast<float>(width);
    // 0.017444445 is the system's degree factor 3.14 / 180.
    double c = std::cos((45.24 / a) * 0.017444445);
    double s = std::sin((34.71 / b) * 0.017444445);
    float x = static_cast<float>(c * depth);
    float y = static_cast<float>(s * depth);

    // Each axis list is written only when it exists, so a model missing one axis list still gets
    // the others updated. Vertices 0 to 3 go bottom-left, top-left, top-right, bottom-right,
    // walking round the rectangle.
    if (vertexX != nullptr) {
        vertexX->setFloat(-x, 0);
        vertexX->setFloat(-x, 1);
        vertexX->setFloat(x, 2);
        vertexX->setFloat(x, 3);
    }
    if (vertexY != nullptr) {
        vertexY->setFloat(-y, 0);
        vertexY->setFloat(y, 1);
        vertexY->setFloat(y, 2);
        vertexY->setFloat(-y, 3);
    }
    // All four corners sit on the plane z = depth.
    if (vertexZ != nullptr) {
        for (int i = 0; i < 4; ++i) vertexZ->setFloat(depth, i);
    }
}

// Reads nothing from the binary and reports 0.
int LwoLoader::existElseLoadNewFormat(Binary*) {
    return 0;
}

int LwoLoader::existElseLoadNewFormat(Binary*, ObjectLinkedList<ObjectLinkedList<ObjectArrayList<SGIObject> > >*,
                                      ObjectLinkedList<ObjectLinkedList<ObjectArrayList<IntArrayList> > >*,
                                      ObjectLinkedList<ObjectLinkedList<IntArrayList> >*) {
    return 0;
}

// Ignores the path and returns 1 every time.
int LwoLoader::convertBinToBump(const String&) {
    return 1;
}
