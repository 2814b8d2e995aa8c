#pragma once

#include "assets/Loader.h"
#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

class CollisionObject;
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
//
// The members live in these source files:
//   Scene3d.cpp             construction and destruction;
//   Scene3dContent.cpp      loading, the first camera, the light list, the
//                           clock resets, removal, the operations applied to
//                           every group, the setters and getters;
//   Scene3dParentOrder.cpp  the draw list, the parent-before-child order of
//                           the group roots, parent resolution and bones;
//   Scene3dRun.cpp          the frame run, clearing, text, fire and clock;
//   Scene3dRenderOptions.cpp the render options addressed by group name;
//   Scene3dCommands.cpp     the other commands addressed by group and item
//                           name, the camera choices, objects read from
//                           another scene file;
//   Scene3dCollision.cpp    collision, event and visibility checks by name;
//   Scene3dTasks.cpp        timed tasks, re-rooting, the camera's parent,
//                           lines.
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
    // Groups taken out by removeObject, alive until the scene goes, so that
    // items and lists still pointing at them never dangle.
    ObjectLinkedList<Object3d> detachedGroups;
    // The child group of every recorded parent pair (entry k for pair k),
    // to leave alone a group whose matrices were not rebuilt this frame.
    // Owned; as long as parentMulList.
    Object3d** parentMulChildGroups = nullptr;
    // Set when the scene was to be read from a file and no text could be
    // had (a missing, empty or unreadable file and copy, or a refused path).
    // Such a software scene has nothing to show: it takes no buffers, and
    // its frames only advance its clock, so the show moves on.
    bool sceneFileMissing = false;
    // Such a scene makes no screen fire (fire stays null), but what its fire
    // would have done to the random sequence every fire shares is still
    // done, so the other scenes' flames stay as they were: the warm-up's
    // draws when setFire comes, and a step's draws whenever the time
    // gathered reaches the interval. The width of that fire (-1: none), the
    // time it has gathered and its interval.
    int unpaintedFireWidth = -1;
    float unpaintedFireTime = 0.0f;
    float unpaintedFireInterval = 1.0f;

    // ---- Construction and destruction ----

    // An empty scene on the engine's lists; softwareRendering: the scene
    // draws into buffers of its own.
    Scene3d(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
            ObjectLinkedList<SGI>* backgroundPictureList, ObjectLinkedList<SGI>* fontImageList,
            ScreenHandler* screenHandler, ObjectLinkedList<LwoLoader>* lwoList, bool softwareRendering);
    ~Scene3d();

    Scene3d(const Scene3d&) = delete;
    Scene3d& operator=(const Scene3d&) = delete;

    // ---- Loading and content (Scene3dContent.cpp) ----

    // Reads the scene file (or its scrambled copy) and prepares the scene:
    // first camera, preview frames and length, draw order, parents, bones.
    // When nothing can be read, a screen fire made before goes: the scene
    // has nothing to paint it on.
    void lwsLoad(const char* path);
    void lwsLoad(String& path);
    // Reads the cameras of another scene file into this scene; the current
    // camera stays. The draw order and parents are brought up to date.
    void addCamera(String& fileName);
    // Takes the group of that name out of the group list (kept alive in
    // detachedGroups); the other groups keep their parents.
    void removeObject(String& name);
    // The camera a loaded scene starts with: the root of the first group
    // named cameraName when it is a camera (else a camera that joined that
    // group), else the first camera root.
    EngineObject3d* getFirstCamera();
    // The first group whose root has that item kind and that name.
    Object3d* getObject3d(String& name, int kind);
    // Every texture name the groups use, once each, in order of first use.
    ObjectLinkedList<String>* getTextureUsedList();

    // Rebuilds lightList from the light roots and returns its count; a
    // light carried by the current camera becomes the only light.
    int getNumberOfLights();
    // With a current camera, the light list rebuilt (its count returned); 0
    // without one. It switches no light off.
    int disableLights();

    // Clock to 0 and every motion restarted; nothing without a camera.
    void forceResetScene();
    // Clock and motions moved back by sceneLength - 1.
    void resetScene();

    // Applied to every group, in order.
    void setSceneLightOptionType(int type);
    void checkWhichTexturesMostUsed();
    void loadLwoAndTextureForObjectChild(bool permanent, bool preCached);
    void removeCollisionObjects();
    void resetAnotherRoot();

    void removeAllTasks();
    void resetTasks();

    // checkObject := the root of the first group of that name.
    void setCheckObject(String name);
    void setCameraParentOptionToRotationOnly(String& name);
    // Loads a model through the embedded loader; the loader's result.
    int lwoLoad(String& name);
    // The background picture of that name, made (without pixels) when the
    // engine's list has none; without a path when the name leaves its
    // folder (Loader::leavesItsFolder).
    SGI* loadBackgroundPicture(String& name);
    // Marker models for null objects, bones and lights.
    void showNulls();
    void showBones();
    void showLights();

    void setBackGroundColour(unsigned char red, unsigned char green, unsigned char blue);
    void setClearBackBufferWithColour(bool on);
    void setSceneScaleResolution(int width, int height);
    // The current camera's default position; nothing without a camera.
    void setCameraXPosition(float x);
    void setCameraYPosition(float y);
    void setCameraZPosition(float z);
    void setTextTransparent(bool on);
    void setDestRec(int, int, int, int);
    int getSceneTurnCounter();
    void initFrontText(String text);
    void initFrontText(String text, int x, int y);
    void initFrontText(String text, int x, int y, unsigned char red, unsigned char green, unsigned char blue);
    // Do nothing: the engine writes the view port fields itself.
    void setViewPort(int, int, int, int);
    void setViewPort();
    void setCamera(String&, String&, String&);

    // ---- Parent order of the group roots (Scene3dParentOrder.cpp) ----

    // Rebuilds the draw list, the visible list and the work queues after the
    // set of groups changed, and drops the recorded parent pairs.
    void resizeTreeSort();
    // Multiplies every group root's world matrix by its parent group root's,
    // parent before child. The first call after resizeTreeSort records the
    // pairs while it multiplies; later calls replay them. A pair whose child
    // group is frozen (update state 2) is left alone: its matrices were not
    // rebuilt this frame. A replay multiplies only in mode 0 (the frame run
    // and the look-ahead pass both pass 0).
    void treeSortParentObject(int mode);
    // The same when only processed[0 .. processedCount - 1] rebuilt their
    // matrices this frame (the visibility path of the frame run): pairs
    // whose child group is not among them are left alone too. A null list
    // counts as every group.
    void treeSortParentObject(int mode, ObjectArrayList<Object3d>* processed, int processedCount);
    // Replays the recorded pairs (mode 0); 0 when there are none recorded.
    int parentMulListInit(int mode);
    // child world := child world x parent world (affine); the group form
    // on the two roots.
    void calculateParent(EngineObject3d* parent, EngineObject3d* child);
    void calculateParent(Object3d* parent, Object3d* child);
    // child world := the inverse of the parent's world x child world (the
    // parent's translation dropped for a rotation-only child).
    void calculateParentCamera(EngineObject3d* parent, EngineObject3d* child);
    void calculateParentCamera(Object3d* parent, EngineObject3d* child);
    // The 1-based group position of the number-th group whose root has a
    // current motion and that item kind (for bones: among the bones of the
    // objectNumber-th object group); -1 when there is none.
    int findParentObject(int objectNumber, int kind, int number);
    // Resolves every group root's parent reference into parentGroupIndex,
    // then prepares every bone root.
    void correctParentName();
    // Skin information and bone chains of every group.
    void fixBones();

    // ---- Commands by group and item name (Scene3dCommands.cpp) ----
    //
    // A group is the first slot of objectList whose name is the given name
    // (sameName: exact, and the two empty forms are one name; a matching
    // slot without a group counts as absent); an
    // item is found in its group by getObject3dChildByName. A command whose
    // group, item or root is absent does nothing; a getter then returns the
    // value given.

    // The item; null.
    EngineObject3d* getObject3dChildByName(String& group, String& item);
    // currentCamera := the group's root when it is a camera; its motion
    // restarts at frame 0.
    void setCamera(String& group);
    // currentCamera := the group's root, whatever its kind; no motion moves.
    void setCameraNoReset(String& group);
    // currentCamera := the group's root when there is one; then (also when
    // there is none) the current camera's motion is put at sceneTime. The
    // flag has no effect.
    void setCamera(String& group, bool);
    // Handed to the group's member of the same name with the item name.
    void setDefualtXPosition(String& group, String& item, float value);
    void setDefualtYPosition(String& group, String& item, float value);
    void setDefualtZPosition(String& group, String& item, float value);
    void setDefualtXAngle(String& group, String& item, float angle);
    void setDefualtYAngle(String& group, String& item, float angle);
    void setDefualtZAngle(String& group, String& item, float angle);
    // 0.0.
    float getDefualtXPosition(String& group, String& item);
    float getDefualtYPosition(String& group, String& item);
    float getDefualtZPosition(String& group, String& item);
    float getCalculatedXPosition(String& group, String& item);
    float getCalculatedYPosition(String& group, String& item);
    float getCalculatedZPosition(String& group, String& item);
    float getCalculatedXPositionPreCalc(String& group, String& item);
    float getCalculatedYPositionPreCalc(String& group, String& item);
    float getCalculatedZPositionPreCalc(String& group, String& item);
    void setChannelAllValues(String& group, String& item, int channel, float value);
    void setObjectChildXPositionMotion(String& group, String& item, float value, int keyIndex);
    void setObjectChildYPositionMotion(String& group, String& item, float value, int keyIndex);
    void setObjectChildZPositionMotion(String& group, String& item, float value, int keyIndex);
    void setObjectChildXSizeMotion(String& group, String& item, float value, int keyIndex);
    void setObjectChildYSizeMotion(String& group, String& item, float value, int keyIndex);
    void setObjectChildZSizeMotion(String& group, String& item, float value, int keyIndex);
    // false.
    bool checkIfMotion3dForObject3dIsFinished(String& group, String& item);
    void forceResetForMotion3d(String& group, String& item);
    void calcPositionOnly(String& group, String& item);
    void setLwoToNull(String& group, String& item);
    void setLwo(String& group, String& item, String& modelName);
    // The items of that group name taken out of the group.
    void removeGroup(String& group, String& itemGroupName);
    void removeGroupAndSetRootNull(String& group, String& itemGroupName);
    // Handed to the group.
    void setObject3dVisibly(String group, bool on);
    void setLwoAnimSpeed(String& group, float speed);
    // The same, only for a group with a root.
    void setAnimSpeed(String& group, float speed);
    // The group's time; -1.0.
    float getMotion3dTimeForObject3d(String& group);
    // The item's visible flag.
    void setObjectChildVisibly(String group, String item, bool on);
    // The item's parent camera := the root of cameraGroup.
    void setParentCamera(String& group, String& item, String& cameraGroup);
    // The item moves from start to end over duration from startTime on;
    // the two unnamed floats are not used.
    void setStartEndPositionObject(String& group, String& item, EngineObject3d* start, EngineObject3d* end, float,
                                   float duration, float startTime, int startMode, int endMode, float);
    // The motions of the entries of fileName become motions named
    // motionName of the group's items of the same names.
    void addMotion3dToObject3d(String& fileName, String& group, String& motionName);
    // Direction movement of the group's root, or of one item.
    void setDirectionMovement(String& group, bool on);
    void setDirectionMovement(String& group, String& item, bool on);
    void setDirectionMovementKeyBoard(String& group, String& item, bool on);
    // The item's position reset, and the collision records of the second
    // item that move it back to their first contact.
    void setDirectionMovementResetPosition(String& group, String& item, String& collisionGroup,
                                           String& collisionItem);
    // directionObject := the group's root (the draw order is rebuilt when
    // that changes it), which takes the values; the group is the mover.
    void setDirectionMovementValues(String group, float speed, float second, float animSpeed, String motionName,
                                    String motionName2);
    // Objects of another scene file as a group of this scene (see
    // LwsLoader::readObject); the draw order is rebuilt and the group's bones
    // made. Null when the file gave no group.
    Object3d* addObject3d(String& fileName, String& group, String& targetItemName, String& itemGroupName);
    Object3d* addObject3d(String& fileName, String& group, String& itemGroupName);
    void addObject3dNoLoadingLabel(String& fileName, String& group, String& targetItemName, String& itemGroupName);

    // ---- Collision set-up, tasks, re-rooting and lines (Scene3dCollision.cpp, Scene3dTasks.cpp) ----
    //
    // Names are found as for the commands above. A check is registered only
    // when every name it needs resolves (and every root it needs exists);
    // otherwise nothing changes. The check name goes to the item as a copy.

    // Collision type 0 (X) or 1 (Y), nine names: owner group, item group,
    // check name, items 1 to 5 of the item group (angle, probe start, probe
    // end, moved, bounds), last group (its root is rebuilt).
    void addXCollision(String& ownerGroup, String& itemGroup, String& name, String& item1, String& item2,
                       String& item3, String& item4, String& item5, String& lastGroup);
    void addYCollision(String& ownerGroup, String& itemGroup, String& name, String& item1, String& item2,
                       String& item3, String& item4, String& item5, String& lastGroup);
    // Eight names: owner group, check name, owner item (angle), the roots of
    // the second, third and fourth groups (probe start, probe end, moved),
    // the fourth group's item (bounds), last group.
    void addXCollision(String& ownerGroup, String& name, String& ownerItem, String& secondGroup, String& thirdGroup,
                       String& fourthGroup, String& fourthItem, String& lastGroup);
    void addYCollision(String& ownerGroup, String& name, String& ownerItem, String& secondGroup, String& thirdGroup,
                       String& fourthGroup, String& fourthItem, String& lastGroup);
    // Visibility entries (type 4) on the owner group's root: an item of the
    // item group, or the item group's root, drawn with the target group.
    void addCheckObjectVisible(String& ownerGroup, String& itemGroup, String& name, String& item,
                               String& targetGroup);
    void addCheckObjectVisible(String& ownerGroup, String& name, String& itemGroup, String& targetGroup);
    // Event probes (type 2, 3) between two items of the item group, on the
    // owner group's item.
    void addXEvent(String& ownerGroup, String& ownerItem, String& itemGroup, String& name, String& item1,
                   String& item2);
    void addYEvent(String& ownerGroup, String& ownerItem, String& itemGroup, String& name, String& item1,
                   String& item2);
    // Sight checks: the names are looked up and nothing is registered.
    void addCheckObjectSight(String& group, String& item, String& name);
    void addCheckObjectSight(String& group, String& name);
    void addCollisionObjectSight(int type, String& group, String& item, String& name);
    void addCollisionObjectSight(int type, String& group, String& name);
    // The registrations the members above use, with any type. Type 5 (no
    // member passes it) first hides the owner group (and, with five names,
    // the item).
    void addCollisionObject(int type, String& ownerGroup, String& itemGroup, String& name, String& item1,
                            String& item2, String& item3, String& item4, String& item5, String& lastGroup);
    void addCollisionObject(int type, String& ownerGroup, String& name, String& ownerItem, String& secondGroup,
                            String& thirdGroup, String& fourthGroup, String& fourthItem, String& lastGroup);
    void addCollisionObject(int type, String& ownerGroup, String& itemGroup, String& name, String& item,
                            String& targetGroup);
    void addCollisionObject(int type, String& ownerGroup, String& name, String& itemGroup, String& targetGroup);
    void addCollisionEventObject(int type, String& ownerGroup, String& ownerItem, String& itemGroup, String& name,
                                 String& item1, String& item2);
    // The check of that name on the item (or on the group's root); null.
    CollisionObject* getCollisionObject(String& group, String& item, String& name);
    CollisionObject* getCollisionObject(String& group, String& name);
    void setCollisionObject(String& group, String& item, String& name);
    void setCollisionObject(String& group, String& name);
    void setCollisionDistanceFall(String& group, String& item, String& name, float fallSpeed);
    void setCollisionDistanceFall(String& group, String& name, float fallSpeed);
    void setCollisionDistanceLimits(String& group, String& item, String& name, float lower, float upper);
    void setCollisionDistanceLimits(String& group, String& name, float lower, float upper);
    void removeCollisionObject(String& group, String& item, String& name);
    void removeCollisionObject(String& group, String& name);
    void removeCollisionObjects(String& group, String& item);
    void removeCollisionObjects(String& group);

    // Tasks appended to taskList, in the order they are added.
    void addRemoveTask(String shownBefore, String shownAfter, String third, String fourth, String fifth, float time);
    void addSwitchCameraTask(String cameraBefore, String cameraAfter, float time);
    void addDirectionMomvementTask(String first, String second, float value, String fourth, float x, float y,
                                   float z);
    // Every add/remove and camera-switch task applied at sceneTime, in list
    // order (a later task wins); direction-movement tasks are not acted on.
    void computeTasks();
    // The root of the group whose root has that kind and name is re-rooted:
    // where its parent chain meets the root of group, item stands in. Object
    // and light roots are listed in anotherRootList (once per call).
    void setAnotherRoot(String rootName, String group, String item, int kind);
    // The root of cameraGroup hangs under parentGroup (by position and by
    // name, so that resolving the parents again keeps it); parentItem's
    // position is kept beside it.
    void setCameraParentObject(String& parentGroup, String& parentItem, String& cameraGroup);
    // The group of that name; a new group of one line when there is none.
    Object3d* addLine(String& name, float x1, float y1, float z1, float x2, float y2, float z2);
    // Takes the first group of that name out (kept alive in detachedGroups,
    // the other groups keep their parents); the draw order is rebuilt.
    void removeLine(String& name);
    // Every object entry of the file as one group named group; null when
    // the file gave none.
    Object3d* addObject3d(String& fileName, String& group);


    // ---- Frame run (Scene3dRun.cpp) ----
    //
    // One frame of a scene: for a software scene the buffers (allocated
    // zeroed for the render size, again whenever that size changes), the
    // clipper and every mapper set up for them; the depth buffer cleared
    // (and the frame, when clearing is on); with a camera the groups
    // animated, placed and drawn; the clock advanced; the fire and the text
    // drawn over the picture. A software scene without a render size (no
    // view port yet, or a side outside 1 .. 8192) skips its frame; one whose
    // file was missing only advances its clock.

    void run(float dt);
    // Whether a picture side (render or scale width or height) can be drawn
    // at: 1 to 8192 pixels. Larger ones come from damaged configuration.
    static bool isRenderSide(int side);
    // Depth buffer to the clear value (65536 x 40); frame buffer to the
    // background colour while clearing is on. The two spare rows stay.
    void clearScreenBuffer();
    // frontText from the top left corner of the frame: 8 x 8 glyphs from the
    // first font image (at least 256 x 256), 6 pixels apart, lines 10 pixels
    // apart, clipped to the picture.
    void drawText();
    // Frees both buffers; mappers still pointing at them are left without
    // buffers (they then draw nothing) instead of with freed ones. The shell
    // calls it once the show has passed the scene's last place; a later run
    // would allocate them afresh, zeroed.
    void releaseBuffers();
    // Screen fire on with these settings; the fire is made on the first call
    // only and painted clipped to the picture. A scene whose file could not
    // be read makes none (see unpaintedFireWidth).
    void setFire(int mode, int heat0, int heat1, int rowDivisor, int warmUp, float interval, int width, int height);
    // Deletes the screen fire (its grid holds 2.4 MB at 640x480); the
    // settings stay, so a later setFire makes a new one. The shell calls it,
    // with releaseBuffers, once the show has passed the scene's last place.
    void releaseFire();
    // A fire on the texture "data/texturer/" + name + ".rgb" of the second
    // texture list, animated at every run (once per call made); none when
    // that path leaves its folder (Loader::leavesItsFolder).
    void setFireTexture(String name, int mode, int heat0, int heat1, int rowDivisor, int warmUp, float interval);
    // The texture setFireTexture gives a fire for that name; null when there
    // is none.
    SGI* findFireTexture(const String& name);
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

    // ---- Render options by group name (Scene3dRenderOptions.cpp) ----
    //
    // Each finds the group (the first exact match of the group list) and
    // hands the setting on to it; nothing when there is no such group.

    // The group of that name; null when there is none.
    Object3d* getObject3d(String& name);
    // Light option (0 none, 1 intensity, 2 RGB) of every item of the group.
    void setLightOptionType(String& group, int type);
    // 0 low, 1 medium precision mappers; any other value draws nothing.
    void setPrecisionTMap(String& group, int precision);
    // Flags of the group's first item of that name.
    void setTransparent(String& group, String& item, bool on);
    void setTransparentZWriteEnable(String& group, String& item, bool on);
    void setZBuffer(String& group, String& item, bool on);
    // The lighting flag of the group and all its items, or of one item.
    void setLwoLighting(String& group, bool on);
    void setLwoLighting(String& group, String& item, bool on);
    // Update-one-time state 1 (on) or 0, and the distance that re-arms it.
    void setUpdateOneTime(String& group, bool on);
    void setUpdateOneTimeDistance(String& group, float distance);

private:
    // step(group) on the group getObject3d gives; nothing when there is none.
    template <class Step>
    void withGroup(String& name, Step step) {
        Object3d* group = getObject3d(name);
        if (group != nullptr) step(group);
    }
    // The buffers for the present render size; false when there is none
    // (or it cannot be had), and the frame is skipped.
    bool prepareBuffers();
    // The clipper and the fifteen mappers set to this scene's buffers.
    void pointRendererAtBuffers();
    void advanceFireTextures(float dt);
    // A frame of a scene whose file was missing: fires and clock move on,
    // nothing is painted.
    void advanceWithoutPicture(float dt);
    // The screen fire of a scene whose file was missing: it only draws
    // from the random sequence, as a fire of that width stepping at that
    // interval would, having gathered that much time already.
    void startUnpaintedFire(int width, float interval, float gathered);
    void advanceUnpaintedFire(float dt);
    // A screen fire made before the scene's file turned out unreadable goes;
    // its draws go on without it.
    void unpaintFire();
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
    // Takes the group at position index out of the group list into
    // detachedGroups, keeping every other group's parent; then (also for an
    // index outside the list) rebuilds the draw order.
    void removeGroupAt(int index);
    // The replay of the recorded pairs and the breadth-first walk that
    // records (and applies) them; processed null: every group rebuilt.
    int replayParentMulList(int mode, ObjectArrayList<Object3d>* processed, int processedCount);
    void buildParentMulList(ObjectArrayList<Object3d>* processed, int processedCount);
    // Drops the recorded pairs.
    void deleteParentMulList();
};
