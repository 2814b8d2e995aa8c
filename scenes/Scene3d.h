#pragma once

#include "assets/Loader.h"
#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

class Engine3dTask;
class EngineObject3d;
class Fire;
class LightObject;
class LwoLoader;
class LwsLoader;
class Object3d;
class Object3dChildObject;
class Object3dObject;
class SGI;
class SGIObject;
class ScreenHandler;

// One loaded scene: the object groups read from one LightWave scene file,
// the camera it is seen through, its light list, its draw order, its own
// frame and depth buffers, its text line, its fire effect and its clock.
//
// Ownership: the task, light, re-rooted item and texture-name lists, the
// group list with its groups (and through them every item), the draw list
// with its entries (not the groups), the visible list's array (not the
// groups in it), the parent pair list, the scene reader, the buffers, the
// fire and the fire texture list's entries (not the textures). The texture
// lists, background pictures, font images, model list and screen handler
// belong to the engine.
class Scene3d {
public:
    // ---- Fields, in declaration order ----

    float sceneLength;  // frames: |firstFrame| + |lastFrame|
    float firstFrame;   // first preview frame of the scene file
    float lastFrame;    // last preview frame of the scene file
    ObjectLinkedList<Engine3dTask>* taskList;         // owned
    ObjectLinkedList<SGI>* textureList;               // shared
    ObjectLinkedList<SGI>* secondTextureList;         // shared
    ObjectLinkedList<SGI>* backgroundPictureList;     // shared
    ObjectLinkedList<SGI>* fontImageList;             // shared
    ObjectArrayList<Object3d>* objectList;            // owned with its groups
    ObjectLinkedList<LightObject>* lightList;         // owned; the items are not
    ObjectLinkedList<Object3dChildObject>* anotherRootList;  // owned; the items are not
    ObjectArrayList<Object3d>* visibleList;           // the array is owned, the groups are not
    ObjectArrayList<Object3dObject>* drawList;        // owned; the groups are not
    LwsLoader* lwsLoader;                             // owned
    EngineObject3d* currentCamera;                    // not owned
    float childTempMatris[4][4];
    float parentTempMatris[4][4];
    int* parentQueue;
    int* childQueue;
    int sortedGroupCount;
    ScreenHandler* screenHandler;  // shared
    bool viewPortOn;
    float sceneTime;  // the scene clock in frames
    bool clearBackBufferWithColour;
    ObjectLinkedList<LwoLoader>* lwoList;  // shared
    bool keyBoardCamera;
    bool sceneFinished;
    bool resetWhenFinished;
    String cameraName;  // the group the first camera is looked for under
    String frontText;
    bool destRecOn;
    int renderWidth;
    int renderHeight;
    int viewPortX;
    int viewPortY;
    int frontTextX;
    int frontTextY;
    SGI* backgroundPicture;  // not owned
    bool textTransparent;
    int backgroundPositionX;
    int backgroundPositionY;
    unsigned char textRed;
    unsigned char textGreen;
    unsigned char textBlue;
    unsigned char backgroundRed;
    unsigned char backgroundGreen;
    unsigned char backgroundBlue;
    Loader loader;
    ObjectLinkedList<String>* textureNameList;  // owned
    bool onlyZBuffer;
    float ambientRed;  // written by the scene reader
    float ambientGreen;
    float ambientBlue;
    int sceneScaleWidth;   // -1: none
    int sceneScaleHeight;  // -1: none
    EngineObject3d* directionObject;  // not owned
    int turnCounter;
    bool softwareRendering;
    int* frameBuffer;    // 0x00RRGGBB, renderWidth x (renderHeight + 2)
    float* depthBuffer;  // same size as frameBuffer
    int drawCount;
    ObjectArrayList<Object3dChildObject>* parentMulList;  // owned; the items are not
    EngineObject3d* checkObject;  // not owned
    Fire* fire;                   // owned
    bool fireOn;
    int fireMode;
    int fireHeat0;
    int fireHeat1;
    int fireRowDivisor;
    int fireWarmUp;
    float fireInterval;
    ObjectLinkedList<SGIObject>* fireTextureList;  // owned entries; the textures are not

    // ---- Construction and destruction ----

    // An empty scene on the engine's lists; softwareRendering: the scene
    // draws into buffers of its own.
    Scene3d(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
            ObjectLinkedList<SGI>* backgroundPictureList, ObjectLinkedList<SGI>* fontImageList,
            ScreenHandler* screenHandler, ObjectLinkedList<LwoLoader>* lwoList, bool softwareRendering);
    ~Scene3d();

    Scene3d(const Scene3d&) = delete;
    Scene3d& operator=(const Scene3d&) = delete;
};
