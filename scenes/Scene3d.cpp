/*
 * Builds a scene in its empty state and takes it down again. The constructor gives every field its
 * start value, zeroes both work matrices, creates the scene reader on the scene's own group list,
 * then the task, light, re-rooted item and texture-name lists. The destructor frees the reader
 * before the group list it was handed, the groups with that list, and only then the lists that
 * borrow groups or items.
 */
#include "scenes/Scene3d.h"

#include <cstdlib>

#include "assets/SGIObject.h"
#include "items/Engine3dTask.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "render/Fire.h"
#include "scenes/LightObject.h"
#include "scenes/LwsLoader.h"
#include "scenes/Object3dObject.h"

namespace {

// Zeroes all sixteen entries, row by row.
void clearMatrix(float m[4][4]) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) m[row][column] = 0.0f;
    }
}

}  // namespace

// Scale sides of -1 mean no scale resolution, and the ambient colour starts at full white until
// the reader writes it. objectList is made in the initializer list, so it already exists when the
// body hands it to the reader.
Scene3d::Scene3d(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
                 ObjectLinkedList<SGI>* backgroundPictureList, ObjectLinkedList<SGI>* fontImageList,
                 ScreenHandler* screenHandler, ObjectLinkedList<LwoLoader>* lwoList, bool softwareRendering)
    : sceneLength(0.0f),
      firstFrame(0.0f),
      lastFrame(0.0f),
      taskList(nullptr),
      textureList(textureList),
      secondTextureList(secondTextureList),
      backgroundPictureList(backgroundPictureList),
      fontImageList(fontImageList),
      objectList(new ObjectArrayList<Object3d>()),
      lightList(nullptr),
      anotherRootList(nullptr),
      visibleList(nullptr),
      drawList(nullptr),
      lwsLoader(nullptr),
      currentCamera(nullptr),
      parentQueue(nullptr),
      childQueue(nullptr),
      sortedGroupCount(0),
      screenHandler(screenHandler),
      viewPortOn(false),
      sceneTime(0.0f),
      clearBackBufferWithColour(false),
      lwoList(lwoList),
      keyBoardCamera(false),
      sceneFinished(false),
      resetWhenFinished(true),
      destRecOn(false),
      renderWidth(0),
      renderHeight(0),
      viewPortX(0),
      viewPortY(0),
      frontTextX(0),
      frontTextY(0),
      backgroundPicture(nullptr),
      textTransparent(false),
      backgroundPositionX(0),
      backgroundPositionY(0),
      textRed(255),
      textGreen(255),
      textBlue(255),
      backgroundRed(0),
      backgroundGreen(0),
      backgroundBlue(0),
      textureNameList(nullptr),
      onlyZBuffer(false),
      ambientRed(1.0f),
      ambientGreen(1.0f),
      ambientBlue(1.0f),
      sceneScaleWidth(-1),
      sceneScaleHeight(-1),
      directionObject(nullptr),
      turnCounter(0),
      softwareRendering(softwareRendering),
      frameBuffer(nullptr),
      depthBuffer(nullptr),
      drawCount(0),
      parentMulList(nullptr),
      checkObject(nullptr),
      fire(nullptr),
      fireOn(false),
      fireMode(1),
      fireHeat0(80),
      fireHeat1(199),
      fireRowDivisor(8),
      fireWarmUp(1),
      fireInterval(0.0f),
      fireTextureList(nullptr) {
    // Both work matrices start all zero rather than holding whatever the storage had.
    clearMatrix(childTempMatris);
    clearMatrix(parentTempMatris);
    // The reader fills objectList directly and writes the ambient colour.
    lwsLoader = new LwsLoader(this, textureList, secondTextureList, screenHandler, objectList, lwoList);
    // The group getFirstCamera looks for the starting camera under, until it is changed.
    cameraName = "(unnamed)";
    textureNameList = new ObjectLinkedList<String>();
    taskList = new ObjectLinkedList<Engine3dTask>();
    lightList = new ObjectLinkedList<LightObject>();
    anotherRootList = new ObjectLinkedList<Object3dChildObject>();
}

Scene3d::~Scene3d() {
    // The recorded parent pairs and their child-group array are equally long, so they go together;
    // free of a null array does nothing.
    delete parentMulList;
    free(parentMulChildGroups);
    delete lwsLoader;
    // The work queues are freed with free and set to null.
    free(parentQueue);
    parentQueue = nullptr;
    free(childQueue);
    childQueue = nullptr;
    // Deletes every group, and through them every item.
    delete objectList;
    // The visible list only borrows groups, which went with objectList.
    if (visibleList != nullptr) {
        // Each slot's group pointer is cleared first, so deleting the list does not reach a group
        // already deleted.
        for (int i = 0; i < visibleList->size; ++i) {
            if (visibleList->elements[i] != nullptr) visibleList->elements[i]->object = nullptr;
        }
        delete visibleList;
    }
    // The entries go; Object3dObject leaves its group alone.
    delete drawList;
    delete textureNameList;
    delete taskList;
    delete lightList;
    delete anotherRootList;
    // Frees the frame and depth buffers.
    releaseBuffers();
    delete fire;
    delete fireTextureList;
}
