#pragma once

#include <utility>

#include "assets/Loader.h"
#include "foundation/IntLinkedList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"
#include "foundation/StringLinkedList.h"

class EngineObject3d;
class LwoLoader;
class Object3d;
class Properties;
class SGI;
class Scene3d;
class ScreenHandler;

// The one object through which the program reaches the 3D engine. It owns
// what several scenes share: the models, the two texture lists, the
// background pictures, the font images and the screen handler, and it keeps
// the registry of scenes by name and the list of scenes that run each frame.
// Every command that names a scene finds it in the registry and hands the
// rest of its arguments to that scene.
//
// The shell makes one engine with Engine3d(640, 480, false) and keeps it in
// the global engine3d; getInstance returns that engine to the code below the
// engine that holds no pointer to it (the model-loading front and the scene
// run). Deleting the engine clears engine3d when it pointed at it.
//
// Ownership: every list and its elements, the screen handler, the scenes.
// The scenes share the lists and the screen handler and never free them.
// Models and textures are freed before the scenes, which is safe because no
// scene, group or item touches a model or a texture when it is destroyed.
//
// The members live in several source files:
//   Engine3d.cpp          construction, destruction, the instance, the font
//                         image, the frame rate and the members that do
//                         nothing;
//   Engine3dRegistry.cpp  the scene registry and the per-frame run;
//   Engine3dDisplay.cpp   the by-name look-up of a scene and the display and
//                         render-option commands;
//   Engine3dCameraCommands.cpp, Engine3dContentCommands.cpp,
//   Engine3dMotionCommands.cpp, Engine3dCollisionCommands.cpp,
//   Engine3dTaskCommands.cpp
//                         the other commands by scene name, one file per
//                         concern (sections below);
//   Engine3dResidency.cpp model loading, residency marks of models and
//                         textures, word lists, use counts;
//   Engine3dListings.cpp  the diagnostic listings under "data/".
class Engine3d {
public:
    // ---- Fields, in declaration order ----

    ObjectLinkedList<LwoLoader>* lwoList;            // models by model name
    ObjectLinkedList<SGI>* textureList;              // "NULL" and the imported textures
    ObjectLinkedList<SGI>* secondTextureList;        // textures named by cached models
    ObjectLinkedList<SGI>* backgroundPictureList;    // filled by the scenes
    ObjectLinkedList<SGI>* fontImageList;            // "0" is the image the scenes draw with
    ScreenHandler* screenHandler;
    StringLinkedList activeSceneList;  // names run by run(float), in order
    IntLinkedList textureUsedSnapshot;
    IntLinkedList lwoUsedSnapshot;
    int numberOfLights;  // light count of the last scene run with a camera
    ObjectLinkedList<Object3d>* object3dList;  // created empty, never filled
    ObjectLinkedList<Scene3d>* sceneList;      // the registry, in order of registration
    float frameStep;  // step of the self-timed run()
    Loader loader;
    float framesPerSecond;

    // ---- Construction and destruction (Engine3d.cpp) ----

    // The engine the shell uses: every list, "NULL" in textureList, the
    // screen handler and the font image. The arguments are not used.
    Engine3d(int width, int height, bool fullScreen);
    // An engine without any list; only getInstance makes one.
    Engine3d();
    // Frees models, screen handler, both texture lists, scenes, object
    // trees, background pictures and font images, in that order.
    ~Engine3d();

    Engine3d(const Engine3d&) = delete;
    Engine3d& operator=(const Engine3d&) = delete;

    // engine3d; an engine without lists is made and kept there only while
    // engine3d is null.
    static Engine3d* getInstance();

    // Appends the font image "data/texturerbin/tahoma3.rgb" to fontImageList
    // under its position ("0" first), also when it has no pixels.
    void loadFontImages();

    float getFps();
    void setFps(float fps);

    // Members that do nothing.
    void setupVertexShader();
    void setup3dRender();
    void clearScreen();
    void clear();
    void createFont(String, String, int, int);
    void setCamera(String, String, String, String);
    void lwoConvertBinToBump(String);
    void beginScene();
    void endScene();
    void setPresent(String);

    // ---- Scene registry and run (Engine3dRegistry.cpp) ----
    //
    // A file argument with nothing after its last "/" is a scene name and
    // becomes "data/Scene/" + file + ".lws"; any other is a path used as it
    // is. A scene registered under a name that is already there is neither
    // made nor loaded. A scene whose file cannot be read is registered all
    // the same, without content, and so is one whose path leaves its folder
    // (absolute, or with a ".." step: Loader::leavesItsFolder), which is not
    // read at all.

    // A software scene (it draws into buffers of its own) under name, with a
    // progress line of stars.
    void addSceneSoftware(String name, String file);
    // Scenes that are not software scenes, without output:
    // "data/Scene/" + dir + file + ".lws" under name;
    void addScene(String name, String dir, String file);
    // file by the rule above, under name;
    void addScene(String name, String file);
    // a path under its base name (the text after the last "/", before the
    // last "."), or a scene name as above under itself;
    void addScene(String path);
    // every file of the list (or every value of the key/value file) under
    // its base name, without looking for names already registered;
    void init(StringLinkedList& files);
    void init(Properties& files);
    // an empty scene under name.
    void addEmptyScene(String name);

    // The path a scene load reads for a file argument, by the rule above.
    static String sceneFilePath(const String& file);
    // Whether that load finds a scene text: its path does not leave its
    // folder and the scrambled copy the reader prefers, or the file itself,
    // is one the reader reads whole (a regular file, not empty, not too
    // large for it). Lets the shell name the scene files it cannot play.
    static bool canReadSceneFile(const String& file);
    // The scene file a command reads (addCamera, addObject3dToScene) as the
    // command gives it, or the null text, which reads as a missing file,
    // when the path leaves its folder.
    static String commandSceneFile(const String& file);

    // The first scene registered under name; null when there is none.
    Scene3d* getScene(String name);
    // The scene at position index (0-based); null outside the registry.
    Scene3d* getScene(int index);
    // Restarts the scene (time and motions to 0, light list rebuilt) and
    // appends the name to the active list, registered or not.
    void showScene(String name);
    // Empties the active list, then showScene(name).
    void setScene(String name);
    // Runs every scene of the active list once, in order (a name listed
    // twice runs twice); names without a scene are skipped.
    void run(float dt);
    // Runs the active scenes for ever, timing each frame itself.
    void run();
    // Runs the scene at 1-based position number (decimal text); nothing
    // for an empty text or a position outside the registry.
    void drawScene(String number, float dt);
    // Whether the scene at 0-based position index is within 3 frames of
    // its end; false outside the registry.
    bool checkEndOfScene(int index);
    // How often the scene's time has wrapped; -1 when it is not registered.
    int getSceneTurnCounter(String name);

    // ---- Display and render options (Engine3dDisplay.cpp) ----
    //
    // Each command finds its scene by name (sameName), the first registered one
    // when two share it, and does nothing (a getter returns null) when there
    // is none. Groups and items are found by name by the scene, which does
    // nothing when they are missing.

    // Render size of later view ports in place of the size they are given;
    // -1 (or any size of 0 or less) means none.
    void setSceneScaleResolution(String scene, int width, int height);
    // Light option (0 none, 1 intensity, 2 RGB) of every item of the scene,
    // or of every item of one group.
    void setSceneLightOptionType(String scene, int type);
    void setLightOptionType(String scene, String group, int type);
    // Mappers of every item of the group: 0 low, 1 medium precision; any
    // other value draws nothing.
    void setPrecisionTMap(String scene, String group, int precision);
    void setTransparent(String scene, String group, String item, bool transparent);
    // The screen fire of the scene: on, with these settings; made on the
    // first call only.
    void setFire(String scene, int mode, int heat0, int heat1, int rowDivisor, int warmUp, float interval,
                 int width, int height);
    // A fire on the texture "data/texturer/" + texture + ".rgb" of
    // secondTextureList, animated by the scene; nothing when it is absent.
    void setFireTexture(String scene, String texture, int mode, int heat0, int heat1, int rowDivisor, int warmUp,
                        float interval);
    void setBackGroundColour(String scene, unsigned char red, unsigned char green, unsigned char blue);
    // While on, the frame is filled with the background colour before each
    // frame; while off the previous frame stays under the new one.
    void setClearBackBufferWithColour(String scene, bool clear);
    // View port origin, and the render size: the scale size where one is
    // set, per axis, else width and height.
    void setViewPort(String scene, int x, int y, int width, int height);
    void setViewPort(String scene);
    void setDestRec(String scene, int x, int y, int width, int height);
    void setBackgroundPositionStatic(String scene, int x, int y);
    // Finds the scene and changes nothing.
    void setBackgroundPosition(String scene, int x, int y);
    // The background picture record of that name, shared by all scenes;
    // null when the scene is not registered.
    SGI* loadBackgroundPicture(String scene, String name);
    void setTextTransparent(String scene, bool transparent);
    // The text drawn over every frame of the scene.
    void initFrontText(String scene, String text);
    void initFrontText(String scene, String text, int x, int y);
    void initFrontText(String scene, String text, int x, int y, unsigned char red, unsigned char green,
                       unsigned char blue);
    void resetFrontText(String scene);
    void setZBuffer(String scene, String group, String item, bool on);
    void setOnlyZBuffer(String scene, bool on);
    void setLwoLighting(String scene, String group, String item, bool on);
    void setLwoLighting(String scene, String group, bool on);
    void setTransparentZWriteEnable(String scene, String group, String item, bool on);
    // Update-one-time mode of the group: on, it is rebuilt once and then
    // frozen until the eye comes nearer than its update distance.
    void setUpdateOneTime(String scene, String group, bool on);
    void setUpdateOneTimeDistance(String scene, String group, float distance);

    // ---- Camera and scene time (Engine3dCameraCommands.cpp) ----
    //
    // As every command by scene name: nothing (a getter its default) when
    // the scene is not registered; a missing group or item inside it is the
    // scene's to ignore.

    // The clock, the current camera's motion and every group at frame.
    void setSceneFrame(String scene, float frame);
    // The scene clock in frames; 0.0.
    float getSceneFrame(String scene);
    // sceneFinished while the clock reads exactly 0.0, else false; false.
    bool checkIfSceneIsFinished(String scene);
    void resetSceneIfFinished(String scene, bool reset);
    // Every group's matrices built at frame for the position getters; the
    // clock stays and nothing is drawn.
    void preCalcScene(String scene, float frame);
    // The group's root becomes the current camera when it is a camera; its
    // motion restarts.
    void setCamera(String scene, String group);
    // The group's root becomes the current camera whatever its kind; its
    // motion is put at the scene clock. The bool is not used.
    void setCamera(String scene, String group, bool);
    // The current camera; null.
    EngineObject3d* getCamera(String scene);
    // The cameras of another scene file join the scene (scene name second);
    // the current camera stays.
    void addCamera(String sceneFile, String scene);
    // The current camera's default position on one axis.
    void setCameraXPosition(String scene, float x);
    void setCameraYPosition(String scene, float y);
    void setCameraZPosition(String scene, float z);
    // The item is placed relative to the root of cameraGroup.
    void setParentCamera(String scene, String group, String item, String cameraGroup);
    // The root of cameraGroup hangs under parentItem of parentGroup.
    void setCameraParentObject(String scene, String parentGroup, String parentItem, String cameraGroup);
    void setCameraParentOptionToRotationOnly(String scene, String group);
    void setKeyBoardCamera(String scene, bool on);
    // The object (light, camera) root named item is placed under otherItem
    // of otherGroup; objects and lights are listed again on every call.
    void setAnotherObject3dChildRoot(String scene, String item, String otherGroup, String otherItem);
    void setAnotherLightRoot(String scene, String item, String otherGroup, String otherItem);
    void setAnotherCameraRoot(String scene, String item, String otherGroup, String otherItem);
    void resetAnotherRoot(String scene);

    // ---- Content (Engine3dContentCommands.cpp) ----

    // Marker models on null objects, bones and lights.
    void showNulls(String scene);
    void showBones(String scene);
    void showLights(String scene);
    void setObjectChildVisibly(String scene, String group, String item, bool visible);
    void setObject3dVisibly(String scene, String group, bool visible);
    // The item or the group itself, still the scene's; null.
    EngineObject3d* getObject3dChildByName(String scene, String group, String item);
    Object3d* getSceneObject(String scene, String group);
    // The group leaves the scene; a pointer to it stays valid while the
    // scene lives.
    void removeObjectFromScene(String scene, String group);
    void removeLineFromScene(String scene, String line);
    // The group's items of that sub-group name leave it.
    void removeGroup(String scene, String group, String subGroup);
    void removeGroupAndSetRootNull(String scene, String group, String subGroup);
    // The line group of that name, made when the scene has none; null.
    Object3d* addLineToScene(String scene, String line, float x1, float y1, float z1, float x2, float y2, float z2);
    // Loads a model (a name, or a path ending in "lwo") into lwoList; the
    // scene name second.
    void addLwoToScene(String model, String scene);
    // The item draws the loaded model of that name (none when there is no
    // such model).
    void setLwo(String scene, String group, String item, String model);
    // Marks the item a null object; it is still drawn.
    void setLwoToNull(String scene, String group, String item);
    // The objects of another scene file as a new group (scene name second);
    // the group, null when the file gives none.
    Object3d* addObject3dToScene(String sceneFile, String scene, String group);
    Object3d* addObject3dToScene(String sceneFile, String scene, String group, String third);
    Object3d* addObject3dToScene(String sceneFile, String scene, String group, String third, String fourth);
    void addObject3dToSceneNoLoadingLabel(String sceneFile, String scene, String group, String third, String fourth);

    // ---- Motion and placement (Engine3dMotionCommands.cpp) ----

    // The item (or every item of the group) that holds the motion of that
    // name takes it as its current motion: restarted at frame 0, or placed
    // at frame unless frame is exactly -1.0. The parents of the group and of
    // the scene are resolved again, also when the group is missing.
    void setMotion3d(String scene, String group, String item, String motion);
    void setMotion3d(String scene, String group, String item, String motion, float frame);
    void setMotion3d(String scene, String group, String motion);
    void setMotion3d(String scene, String group, String motion, float frame);
    // The motions of another scene file join the group's items under the
    // name motion (scene name second).
    void addMotion3dToObject3d(String sceneFile, String scene, String group, String motion);
    void forceResetForMotion3d(String scene, String group, String item);
    // Channel 0 of the item's current motion at its last key; false.
    bool checkIfMotion3dForObject3dIsFinished(String scene, String group, String item);
    // The group's time in frames; -1.0.
    float getMotion3dTimeForObject3d(String scene, String group);
    // The group's animation speed; only for a group with a root.
    void setAnimSpeed(String scene, String group, float speed);
    // The same for any group of that name, or for every group.
    void setLwoAnimSpeed(String scene, String group, float speed);
    void setLwoAnimSpeed(String scene, float speed);
    // Key key of the item's current motion on channel 0, 1, 2 (position)
    // or 6, 7, 8 (size); nothing for a key out of range.
    void setObjectChildXPositionMotion(String scene, String group, String item, float value, int key);
    void setObjectChildYPositionMotion(String scene, String group, String item, float value, int key);
    void setObjectChildZPositionMotion(String scene, String group, String item, float value, int key);
    void setObjectChildXSizeMotion(String scene, String group, String item, float value, int key);
    void setObjectChildYSizeMotion(String scene, String group, String item, float value, int key);
    void setObjectChildZSizeMotion(String scene, String group, String item, float value, int key);
    // Every key of the channel (0 to 8); nothing for another channel.
    void setChannelAllValues(String scene, String group, String item, int channel, float value);
    // The item's default position; 0.0.
    float getDefualtXPosition(String scene, String group, String item);
    float getDefualtYPosition(String scene, String group, String item);
    float getDefualtZPosition(String scene, String group, String item);
    void setDefualtXPosition(String scene, String group, String item, float value);
    void setDefualtYPosition(String scene, String group, String item, float value);
    void setDefualtZPosition(String scene, String group, String item, float value);
    // The degrees added to heading (X), pitch (Y) and bank (Z).
    void setDefualtXAngle(String scene, String group, String item, float degrees);
    void setDefualtYAngle(String scene, String group, String item, float degrees);
    void setDefualtZAngle(String scene, String group, String item, float degrees);

    // ---- Collision, events and sight (Engine3dCollisionCommands.cpp) ----
    //
    // A registration happens only when every name resolves. The nine-text
    // collisions: owner group, moving group, name, five items of the moving
    // group, a third group. The eight-text ones: owner group, name, an item
    // of the owner group, three groups, an item of the last of them, a
    // fourth group.

    void addXCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6, String a7,
                       String a8, String a9);
    void addXCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6, String a7,
                       String a8);
    void addYCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6, String a7,
                       String a8, String a9);
    void addYCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6, String a7,
                       String a8);
    // An event on ownerItem: the segment fromItem-toItem (of pathGroup)
    // against the owner's model.
    void addXEvent(String scene, String ownerGroup, String ownerItem, String pathGroup, String name,
                   String fromItem, String toItem);
    void addYEvent(String scene, String ownerGroup, String ownerItem, String pathGroup, String name,
                   String fromItem, String toItem);
    // The event flag of the first record of that name, as the last run
    // left it, on the item or on the group's root; false.
    bool getXEvent(String scene, String group, String item, String name);
    bool getXEvent(String scene, String group, String name);
    bool getYEvent(String scene, String group, String item, String name);
    bool getYEvent(String scene, String group, String name);
    void addCheckObjectVisible(String scene, String viewGroup, String itemGroup, String name, String item,
                               String targetGroup);
    void addCheckObjectVisible(String scene, String viewGroup, String name, String itemGroup, String targetGroup);
    // Register nothing.
    void addCheckObjectSight(String scene, String group, String item, String name);
    void addCheckObjectSight(String scene, String group, String name);
    void setCollisionDistanceFall(String scene, String group, String item, String name, float fall);
    void setCollisionDistanceFall(String scene, String group, String name, float fall);
    void setCollisionDistanceLimits(String scene, String group, String item, String name, float lower, float upper);
    void setCollisionDistanceLimits(String scene, String group, String name, float lower, float upper);
    void setCollisionObject(String scene, String group, String item, String name);
    void setCollisionObject(String scene, String group, String name);
    // The first entry of that name out of each of the item's lists.
    void removeCollisionObject(String scene, String group, String item, String name);
    void removeCollisionObject(String scene, String group, String name);
    // Every entry of the item's lists, of the root's, or of every item's.
    void removeCollisionObjects(String scene, String group, String item);
    void removeCollisionObjects(String scene, String group);
    void removeCollisionObjects(String scene);
    // The check object := the group's root (null without one).
    void setCheckObject(String scene, String group);

    // ---- Tasks, direction movement and positions (Engine3dTaskCommands.cpp) ----

    // Tasks are recorded only: nothing here runs them.
    void addRemoveTask(String scene, String groupA, String groupB, String text3, String text4, String text5,
                       float time);
    void addSwitchCameraTask(String scene, String camera1, String camera2, float time);
    void addDirectionMomvementTask(String scene, String text1, String text2, float value1, String text3, float x,
                                   float y, float z);
    void removeAllTasks(String scene);
    // The group's root becomes the scene's direction-movement object.
    void setDirectionMovementValues(String scene, String group, float speed, float value2, float movingAnimSpeed,
                                    String motion1, String motion2);
    void setDirectionMovement(String scene, String group, bool on);
    void setDirectionMovement(String scene, String group, String item, bool on);
    void setDirectionMovementKeyBoard(String scene, String group, String item, bool keyBoard);
    void setDirectionMovementResetPosition(String scene, String group, String item, String otherGroup,
                                           String otherItem);
    // The item takes only its parent's position from now on.
    void calcPositionOnly(String scene, String group, String item);
    // A coordinate of the item's world (or look-ahead) position; -1.0 for a
    // missing item, 0.0 for a missing group or scene.
    float getCalculatedXPosition(String scene, String group, String item);
    float getCalculatedYPosition(String scene, String group, String item);
    float getCalculatedZPosition(String scene, String group, String item);
    float getCalculatedXPositionPreCalc(String scene, String group, String item);
    float getCalculatedYPositionPreCalc(String scene, String group, String item);
    float getCalculatedZPositionPreCalc(String scene, String group, String item);
    // The item moves from start to end over duration frames from startTime.
    // start and end must each be null or an item of that scene (compared by
    // address); otherwise nothing is stored. value1 and value2 are not used.
    void setStartEndPositionObject(String scene, String group, String item, EngineObject3d* start,
                                   EngineObject3d* end, float value1, float duration, float startTime, int startMode,
                                   int endMode, float value2);

    // ---- Model and texture residency and loading (Engine3dResidency.cpp) ----
    //
    // Every model of lwoList and texture of textureList has a residency
    // state: 0 not in use, 1 in use, 2 permanent, 3 pre-loaded. Marking with
    // preload gives 3, else with permanent 2, else 1, and only ever raises 0
    // or 1; the resets lower 1 (and 3 when asked) to 0. States outside 0..3
    // never change. secondTextureList is never marked, counted or cleaned.
    // On an engine without lists every command does nothing (or gives
    // false, null or 0). Models load into the engine getInstance returns.

    // Loads the model (a name, or a path ending in ".lwo") unless loaded;
    // the three differ only in the mode handed to the model's release.
    void lwoLoad(String name);
    void lwoLoadWithCollision(String name);
    void lwoLoadAndSaveAscii(String name);
    // Marks the loaded model of that name and the textures it refers to.
    void loadLwoAndTextureForLwo(String name, bool permanent, bool preload);
    void loadLwoAndTextureTemporaryForLwo(String name);
    // Marks the model of every item of the scene and the model's textures.
    void loadLwoAndTextureForScene(String scene, bool permanent, bool preload);
    void loadLwoAndTextureForSceneTemporaryCached(String scene);
    // Lowers 1 (and 3 with all) to 0 and keeps every state as a snapshot.
    void resetTextureUsed(String, bool all);
    void resetLwoUsed(String, bool all);
    // Whether the list still holds exactly the states of the last snapshot.
    bool textureUsedEqual(String);
    bool lwoUsedEqual(String);
    // Releases the texture references and texture-layer lists of every
    // model in state 0 (the geometry stays and still draws); the texture
    // clean-up frees nothing.
    void cleanTextureUsed(String);
    void cleanLwoUsed(String);
    // Adds one use to every texture per reference per item of every scene.
    void checkWhichTexturesMostUsed();
    int getTextoryMemory();
    // The scene's own list of the texture names its items use (the scene
    // keeps it); null when the scene is not registered.
    ObjectLinkedList<String>* getTextureUsedList(String scene);
    // Makes every texture named in the word-list file permanent, creating
    // the missing ones without pixels; logs each word in
    // "data/defaultTextures.doc".
    void loadDefaultTexture(String file);
    // Loads every model named in "data/lwoDefault.txt" and makes the ones
    // found under that word permanent; logs them in "data/defaultLwo.doc".
    void loadDefaultLWO();
    // Marks the textures named in "data/ButtonCachedAdd/" + name + ".txt"
    // pre-loaded, leaving permanent ones; unknown names are ignored.
    void addTexture3(String name);
    // Turns the first four vertices of the shared model (loaded when
    // missing) into a view-port rectangle at depth, provided the scene is
    // registered and the size is positive.
    void changeViewPort(String scene, String model, int width, int height, float depth);

    // ---- Diagnostic listings (Engine3dListings.cpp) ----
    //
    // Each rewrites its file under "data/": a first line, then one line per
    // list element with a non-empty text, every line ending in a single LF.

    // "data/AllTextures.doc": the path of every texture of textureList.
    void writeAllTextures();
    // "data/AllLwo.doc": the name of every model of lwoList.
    void writeAllLWO();
    // "data/numberOfTimesUsedTexture.doc": "Start", then per texture of
    // textureList its path, use count and size in bytes, least used first,
    // then the total size.
    void printNumberOfTexturesUsedToFile();

private:
    // Makes a scene on the engine's lists and registers it under name;
    // loads file first unless it is null.
    Scene3d* registerScene(const String& name, const String* file, bool software);
    // The registry's first scene of that name (an empty name matches the
    // empty name in either form); null without a registry.
    Scene3d* findScene(const String& name);
    // The common form of a command by scene name: step(scene) on the scene
    // findScene gives; nothing when there is none.
    template <class Step>
    void withScene(const String& name, Step step) {
        Scene3d* scene = findScene(name);
        if (scene != nullptr) step(scene);
    }
    // The same for a command with a result: step(scene), or fallback (taken
    // as the type step returns) when there is no scene.
    template <class Step>
    auto fromScene(const String& name, decltype(std::declval<Step&>()(static_cast<Scene3d*>(nullptr))) fallback,
                   Step step) -> decltype(fallback) {
        Scene3d* scene = findScene(name);
        return scene != nullptr ? step(scene) : fallback;
    }
};

// The engine the shell made; null before and after.
extern Engine3d* engine3d;
