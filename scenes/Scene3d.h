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
    // The picture size the frame and depth buffers hold (0 x 0 without
    // buffers); every write into them stays inside it.
    int bufferWidth = 0;
    int bufferHeight = 0;

    // ---- Construction and destruction ----

    // An empty scene on the engine's lists; softwareRendering: the scene
    // draws into buffers of its own.
    Scene3d(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
            ObjectLinkedList<SGI>* backgroundPictureList, ObjectLinkedList<SGI>* fontImageList,
            ScreenHandler* screenHandler, ObjectLinkedList<LwoLoader>* lwoList, bool softwareRendering);
    ~Scene3d();

    Scene3d(const Scene3d&) = delete;
    Scene3d& operator=(const Scene3d&) = delete;

    // ---- Frame run (Scene3dRun.cpp) ----
    //
    // One frame of a scene: for a software scene the buffers (allocated
    // zeroed for the render size, again whenever that size changes), the
    // clipper and every mapper set up for them; the depth buffer cleared
    // (and the frame, when clearing is on); with a camera the groups
    // animated, placed and drawn; the clock advanced; the fire and the text
    // drawn over the picture. A software scene without a render size (no
    // view port yet, or one of 0 or less) skips its frame.

    void run(float dt);
    // Depth buffer to the clear value (65536 x 40); frame buffer to the
    // background colour while clearing is on. The two spare rows stay.
    void clearScreenBuffer();
    // frontText from the top left corner of the frame: 8 x 8 glyphs from the
    // first font image (at least 256 x 256), 6 pixels apart, lines 10 pixels
    // apart, clipped to the picture.
    void drawText();
    // Screen fire on with these settings; the fire is made on the first call
    // only and painted clipped to the picture.
    void setFire(int mode, int heat0, int heat1, int rowDivisor, int warmUp, float interval, int width, int height);
    // A fire on the texture "data/texturer/" + name + ".rgb" of the second
    // texture list, animated at every run (once per call made).
    void setFireTexture(String name, int mode, int heat0, int heat1, int rowDivisor, int warmUp, float interval);
    // sceneTime >= sceneLength - 3.
    bool checkEndOfScene();
    // resetScene() and 1 when checkEndOfScene(); 0 otherwise.
    int ifEndOfSceneReset(float);
    void resetSceneIfFinished(bool reset);
    void keyboardMoveTheCamera(float);
    // The clock, the camera's motion and every group put at frame.
    void setSceneFrame(float frame);
    void setLwoAnimSpeed(float speed);
    // Every group's motions evaluated and matrices built at frame, the
    // clock and the motions' times left as they were; nothing drawn.
    void preCalcScene(float frame);
    // The older frame routine: no buffers, clipper, mappers, clock or fire.
    void runOld(float dt);

private:
    // The buffers for the present render size; false when there is none
    // (or it cannot be had), and the frame is skipped.
    bool prepareBuffers();
    // The clipper and the fifteen mappers set to this scene's buffers.
    void pointRendererAtBuffers();
    void advanceFireTextures(float dt);
    // The groups to process this frame: those the "pyramid" group's
    // visibility checks find, or every group.
    void chooseProcessedGroups(ObjectArrayList<Object3d>*& groups, int& count);
    // Steps of a frame with a camera, in order.
    void runWithCamera(float dt);
    void animateGroups(ObjectArrayList<Object3d>* groups, int count, float dt);
    void placeReRootedItems();
    void placeLights();
    void drawGroups(ObjectArrayList<Object3d>* groups, int count);
    void advanceGroupClocks(float dt);
    void advanceClock(float dt);
};
