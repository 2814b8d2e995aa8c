#pragma once

#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"
#include "render/Collision.h"
#include "render/Math3d.h"

class AnotherRootObject;
class Bone3dMatrix;
class CollisionObject;
class CollisionObjectObject;
class FloatArrayList;
class IntArrayList;
class LightObject;
class LwoLoader;
class Object3d;
class Object3dChildObject;
class PointListObject;
class SGI;
class SGIObject;
class ScreenHandler;
class SplineOrLinearHandler;

// One item of a scene: an object (a model, a null object or a line), a light,
// a camera or a bone. It carries its item kind, its named motions and the
// values they produce, the matrices of its transform chain, links to its
// model, camera, parent camera and owning group, its light parameters and
// the state of the collision, visibility, direction-movement and bone
// features.
//
// Item kinds (itemKind, fixed by the constructor): 1 object, 2 light,
// 3 camera, 4 bone. Objects and bones keep their motions in motionList;
// lights and cameras have no list and get currentMotion directly.
//
// It is a plain record: groups, scenes, the scene reader and the lighting
// read and write its fields directly, so the fields keep their order and
// names. Matrices are row-vector 4x4 (translation in the fourth row).
//
// Ownership: the item owns its motion list and motions (also a current
// motion that is in no list), the collision lists and their records, the
// alternative root, the parent-chain list, the bone lists and matrices and
// its four Strings. Models, textures, the screen handler, the scene's groups,
// the sibling list, the cameras, the owner and the linked items are only
// pointed to.
//
// The members live in several source files:
//   EngineObject3d.cpp  construction, reset, clear, the plain accessors and
//                       setters, the light parameters, the members that do
//                       nothing, and the motion list;
//   further EngineObject3d*.cpp files  motion evaluation and transforms,
//                       drawing, tree passes, bones, collision.
class EngineObject3d {
public:
    // ---- Fields, in declaration order ----

    unsigned char proportional;         // cached proportional-scale test of the item and its parents
    unsigned char proportionalChecked;  // 1 once that test has run
    int precisionTMap;                  // mapper precision: 0 low, 1 medium, others draw nothing
    int parentRotationOnly;             // 1: a parent camera passes only its rotation
    unsigned char cameraMoveForward;
    unsigned char cameraMoveBackward;
    float lightMatrix[4][4];
    float lightDirectionMatrix[4][4];
    float coneAngleCos;      // cosine of the spot cone angle (read by the lighting)
    float edgeAngleCos;      // cosine of the spot edge angle
    float lightAngleFactor;  // 3.14/180 for lights; nothing reads it
    int lightType;           // 0 distant, 1 point, 2 spot
    ObjectLinkedList<Object3dChildObject>* boneList;  // objects: the bones that deform it
    ObjectLinkedList<FloatArrayList>* boneSumXList;
    ObjectLinkedList<FloatArrayList>* boneSumYList;
    ObjectLinkedList<FloatArrayList>* boneSumZList;
    EngineObject3d* startItem;  // start-to-end move; not owned
    EngineObject3d* endItem;    // not owned
    float startToEndDuration;
    float startToEndStartTime;
    float startToEndEndTime;

    // Second transform set, feeding preCalcWorldMatrix (parent chains of
    // lights and cameras, look-ahead).
    float preCalcPivotRotationMatrix[4][4];
    float preCalcPivotBankMatrix[4][4];
    float preCalcPivotHeadingMatrix[4][4];
    float preCalcPivotPitchMatrix[4][4];
    float preCalcBankMatrix[4][4];
    float preCalcHeadingMatrix[4][4];
    float preCalcPitchMatrix[4][4];
    float preCalcPivotMatrix[4][4];
    float preCalcPositionMatrix[4][4];
    // The lighting takes a light's position from row 4 and its direction
    // from row 3, negated.
    float preCalcWorldMatrix[4][4];
    float cameraMatrix[4][4];  // camera space; a camera's own is its view matrix
    float worldMatrix[4][4];

    // Main transform set, feeding worldMatrix.
    float pivotRotationMatrix[4][4];
    float pivotBankMatrix[4][4];
    float pivotHeadingMatrix[4][4];
    float pivotPitchMatrix[4][4];
    float bankMatrix[4][4];
    float headingMatrix[4][4];
    float pitchMatrix[4][4];
    float pivotMatrix[4][4];
    float positionMatrix[4][4];

    float sightMatrix1[4][4];
    float sightMatrix2[4][4];
    float sightMatrix3[4][4];
    float sightMatrix4[4][4];
    float sightMatrix5[4][4];
    float sightMatrix6[4][4];
    float workMatrix1[4][4];
    float workMatrix2[4][4];
    float workMatrix3[4][4];
    float workMatrix4[4][4];
    float workMatrix5[4][4];
    float workMatrix6[4][4];
    float workMatrix7[4][4];
    float directionMatrix[4][4];
    float workMatrix8[4][4];
    float storedRotationMatrix[4][4];
    float storedCollisionRotationMatrix[4][4];

    EngineObject3d* camera;        // the camera the item is seen through; not owned
    EngineObject3d* parentCamera;  // not owned
    unsigned char nullObject;      // 1: no model of its own
    unsigned char pivotPending;    // 1: the pivot rotations are still to be computed
    float heading;
    float pitch;
    float bank;
    float positionX;
    float positionY;
    float positionZ;
    float scaleX;
    float scaleY;
    float scaleZ;
    float ownScaleX;
    float ownScaleY;
    float ownScaleZ;
    unsigned char lineVisible;
    float lineStartX;
    float lineStartY;
    float lineStartZ;
    float lineEndX;
    float lineEndY;
    float lineEndZ;
    int lineColour;
    int startMode;
    int endMode;
    float directionHeading;
    float directionPitch;
    float directionBank;
    float directionSecondValue;
    float directionSpeed;
    float defaultPositionX;  // offsets added to channels 0-2
    float defaultPositionY;
    float defaultPositionZ;
    float defaultHeading;  // offsets added to channels 3-5
    float defaultPitch;
    float defaultBank;
    float storedDirectionHeading;
    float storedDirectionPitch;
    float storedDirectionBank;
    unsigned char storedTimedMovement;
    unsigned char storedMovementTimeSet;
    unsigned char storedMoveKey1;
    unsigned char storedMoveKey2;
    unsigned char storedMoveKey3;
    unsigned char storedMoveKey4;
    FloatArrayList* extraFloatList1;
    FloatArrayList* extraFloatList2;
    FloatArrayList* extraFloatList3;
    FloatArrayList* extraFloatList4;
    IntArrayList* extraIntList;
    unsigned char defaultMotion;  // the constructor's flag
    float startPositionX;
    float startPositionY;
    float startPositionZ;
    float endPositionX;
    float endPositionY;
    float endPositionZ;
    ObjectLinkedList<SGI>* textureList;  // shared, not owned
    ObjectLinkedList<SplineOrLinearHandler>* motionList;  // objects and bones
    SplineOrLinearHandler* currentMotion;  // evaluated each frame
    SplineOrLinearHandler* firstMotion;    // the first motion added by name
    ScreenHandler* screenHandler;          // shared, not owned
    unsigned char lighting;
    String name;
    String groupName;
    unsigned char positionOnly;  // the parent passes only its position
    unsigned char transparent;
    unsigned char transparentZWrite;
    int itemKind;
    LwoLoader* model;      // shared, not owned
    LwoLoader* boneModel;  // for a bone: the model it deforms; not owned
    float boneRestPositionX;
    float boneRestPositionY;
    float boneRestPositionZ;
    float boneRestHeading;
    float boneRestPitch;
    float boneRestBank;
    float boneRestLength;
    CollisionObject* selectedCollisionObject;  // not owned
    float hold;  // non-zero: the group does not advance this item's motion
    float storedDefaultPositionX;
    float storedDefaultPositionY;
    float storedDefaultPositionZ;
    float storedDefaultHeading;
    float storedDefaultPitch;
    float storedDefaultBank;
    float storedSceneFrame;
    unsigned char collisionFlagA;
    unsigned char collisionFlagB;
    unsigned char collided;
    unsigned char moveKey1;
    unsigned char moveKey2;
    unsigned char moveForward;
    unsigned char moveBackward;
    unsigned char timedMovement;
    float movementTime;
    float directionAnimSpeed;
    String directionMotionName;
    String directionMotionName2;
    Object3d* directionOwner;  // not owned
    float animSpeed;
    ObjectArrayList<CollisionObject>* collisionList;
    ObjectArrayList<CollisionObject>* visibilityCheckList;
    ObjectArrayList<CollisionObjectObject>* collisionBackList;
    AnotherRootObject* anotherRoot;
    unsigned char visible;
    ObjectArrayList<Object3d>* sceneTrees;       // the scene's groups; not owned
    ObjectArrayList<EngineObject3d>* siblings;   // the owning group's children; not owned
    ObjectArrayList<Object3dChildObject>* reserveTreeList;  // cached parent chain
    int showBone;
    int showBoneColour;
    unsigned char boneActive;
    float boneStrength;
    float boneScaleStrength;
    int boneFalloffType;
    EngineObject3d* boneOwner;  // for a bone: the object it deforms; not owned
    ObjectLinkedList<FloatArrayList>* boneRestXList;
    ObjectLinkedList<FloatArrayList>* boneRestYList;
    ObjectLinkedList<FloatArrayList>* boneRestZList;
    ObjectLinkedList<FloatArrayList>* boneDistanceList;
    ObjectLinkedList<FloatArrayList>* boneWeightList;
    ObjectLinkedList<PointListObject>* bonePointList;
    ObjectLinkedList<FloatArrayList>* boneDeformedXList;
    ObjectLinkedList<FloatArrayList>* boneDeformedYList;
    ObjectLinkedList<FloatArrayList>* boneDeformedZList;
    float boneRestInverse[4][4];
    unsigned char bonePreCalcFlag;
    unsigned char angleAfterPlane;
    ObjectArrayList<Bone3dMatrix>* boneMatrixList;  // one matrix per bone; non-null: drawn with bones
    float diffuseColour[3];  // light red, green, blue
    float ambientColour[3];  // light ambient red, green, blue
    float lightRange;
    float lightFalloff;
    int lightOptionType;  // 0 no shading, 1 intensity, 2 RGB
    ObjectLinkedList<LwoLoader>* modelList;  // shared, not owned
    EngineObject3d* fixedCamera;             // not owned
    unsigned char zBuffer;
    Math3d math3d;
    Collision collision;
    unsigned char directionMovement;
    unsigned char directionMovementKeyBoard;
    Object3d* owner;  // the owning group; not owned
    // Records taken out by removeCollisionObject: no list holds them any
    // more, but something may still point at them, so the item keeps them
    // until it is cleared. Null until the first removal.
    ObjectArrayList<CollisionObject>* removedCollisionList;

    // ---- Construction and destruction ----

    // The constructor the system uses. Kind 1 with defaultMotion set makes a
    // line item: a "default" motion of position 0, rotation 0 and scale 1;
    // the six floats are its start and end points (x1, y1, z1, x2, y2, z2).
    EngineObject3d(int kind, ObjectLinkedList<SGI>* textures, ScreenHandler* screen, ObjectLinkedList<LwoLoader>* models,
                   ObjectArrayList<Object3d>* sceneTrees, ObjectArrayList<EngineObject3d>* siblings, bool defaultMotion,
                   float x1, float y1, float z1, float x2, float y2, float z2, Object3d* owner);
    // An item of kind 0 with every field at its default but without any list.
    EngineObject3d();
    ~EngineObject3d();

    EngineObject3d(const EngineObject3d&) = delete;
    EngineObject3d& operator=(const EngineObject3d&) = delete;

    // Every field to its default and three new empty collision lists. Part of
    // construction only: whatever the item holds is dropped, not freed.
    void reset();
    // Deletes everything the item owns and leaves the pointers null.
    void clear();

    // ---- Plain accessors and setters ----

    float getPositionX();
    float getPositionY();
    float getPositionZ();
    // The world position: row 4 of worldMatrix.
    float getCalculatedPositionX();
    float getCalculatedPositionY();
    float getCalculatedPositionZ();
    // The look-ahead position: row 4 of preCalcWorldMatrix.
    float getCalculatedPositionXPreCalc();
    float getCalculatedPositionYPreCalc();
    float getCalculatedPositionZPreCalc();
    float getSizeX();
    float getSizeY();
    float getSizeZ();
    void setZBuffer(bool on);
    void setLineVisibly(bool on);
    void setLighting(bool on);
    void setParentOptionToRotationOnly();
    // The model's texture references; null without a model.
    ObjectLinkedList<SGIObject>* getTextureUsedList();

    // ---- Light parameters ----

    void setLightType(int type);
    void setDiffuseColour(float red, float green, float blue);
    void setAmbientColour(float red, float green, float blue);
    void setLightRange(float range);
    void setLightFalloff(float falloff);
    // cos(degrees x 0.017453292)
    void setConeAngle(float degrees);
    void setEdgeAngle(float degrees);

    // ---- Members that take their arguments and do nothing ----

    void setUpTexture(float, float, float);
    void setUpBumpEnvMap(float, float, float);
    void setUpColrTrans(float, float, float);
    void setUpBump(float, float, float);
    void setLineXYZ(EngineObject3d*, EngineObject3d*);
    void setLineXYZ(float, float, float, float, float, float);
    void setLineColour(unsigned char, unsigned char, unsigned char);
    void boneCalc(String, FloatArrayList&, FloatArrayList&, FloatArrayList&);
    void createBoneIndexVertexBuffer(int);
    void createBoneVertexBuffer();
    void initBonesOld();
    void updateBone();

    // ---- The motion list ----

    // Adds motion under name unless an entry of that name already holds a
    // motion, or the item has no motion list (lights, cameras). Returns true
    // when the list took the motion (it then belongs to the item); on false
    // the caller still owns it. The first entry of the list becomes current
    // and firstMotion; a later one only copies firstMotion's parent
    // reference and does not become current.
    bool addMotion3d(SplineOrLinearHandler* motion, String& name);
    // The same under the item's name.
    bool addMotion3d(SplineOrLinearHandler* motion);
    // The motion of that name becomes current and restarts at time t.
    void setMotion3d(String& name, float t);
    // Restarts the motion of that name at time t; the current motion stays.
    void resetMotion3d(String& name, float t);
    // Restarts every motion of the list at time t, in list order.
    void resetAllMotion3d(float t);
    // The motion of that name; null when absent.
    SplineOrLinearHandler* getMotion3d(String& name);

    // ---- Motion evaluation and transforms (EngineObject3dMotion.cpp) ----
    //
    // An evaluation turns the current motion's channels (plus the default
    // position and angles) into position, rotation and scale and builds the
    // rotation and translation matrices of one set; nothing happens without a
    // current motion. Every product rewrites the translation rows of the
    // pivot and position matrices it multiplies (scaled in place), so each
    // product must follow exactly one fresh evaluation.

    // Main set, by item kind (1 object, 2 light, 3 camera, 4 bone); other
    // kinds do nothing.
    void startSplineOrLinearHandler();
    void startSplineOrLinearHandlerObject3dChild();
    void startSplineOrLinearHandlerLight();
    void startSplineOrLinearHandlerCamera();
    void startSplineOrLinearHandlerBone();
    // Second (preCalc) set.
    void startSplineOrLinearHandlerForObject3dChild();
    void startSplineOrLinearHandlerForLight();
    // Second set through the camera builder (inverse rotations, translation
    // by minus the position); position and angles are not stored.
    void startSplineOrLinearHandlerForCamera();

    // worldMatrix = S x P x R x B x X x H x T of the main set, the pivot row
    // scaled by the scale first. Runs for every item every frame.
    void mulTheMatrisTogetherForObjectAndBones();
    // worldMatrix = P x R x B x X x H x T (position row x scale / own scale).
    void mulTheMatrisTogetherObject3dChild();
    // preCalcWorldMatrix = the same product of the main set (look-ahead).
    void mulTheMatrisTogetherPreCalc();
    // preCalcWorldMatrix = P' x B' x X' x H' x T' of the second set.
    void mulTheMatrisTogetherForObject3dChild();
    void mulTheMatrisTogetherForLight();
    // preCalcWorldMatrix = P' x H' x X' x B' x T' (a camera's view matrix).
    void mulTheMatrisTogetherForCamera();
    // directionMatrix = B x X x H of the main set; the default position
    // steps 0.35 forward or back (backward wins) along its third row.
    void mulTheMatrisTogetherForCameraDirectionMovement();

    // Parent products, called parent first, then child; nothing when either
    // is null.
    // child preCalcWorldMatrix = child's (affine) x parent's.
    void calculateParentObject3dChild(EngineObject3d* parent, EngineObject3d* child);
    // child worldMatrix = child's (affine) x parent's.
    void calculateBoneParent(EngineObject3d* parent, EngineObject3d* child);
    // child preCalcWorldMatrix = child's x parent's (full product), through
    // this item's workMatrix8.
    void calculateParentLight(EngineObject3d* parent, EngineObject3d* child);
    // child preCalcWorldMatrix = parent's (affine) x child's: both hold view
    // matrices, so the parent stands on the left.
    void calculateParentCamera(EngineObject3d* parent, EngineObject3d* child);

    // cameraMatrix = worldMatrix (affine) x the cameraMatrix of camera; a
    // camera fixed with setCamera wins over the argument. Without any camera
    // cameraMatrix is left as it is.
    void addCamera(EngineObject3d* camera);
    // A light's cameraMatrix = worldMatrix x the camera's cameraMatrix (full
    // product); groups is not used. Nothing without a camera.
    void setLightPosition(ObjectArrayList<Object3d>* groups, EngineObject3d* camera);
    // fixedCamera = camera = the argument.
    void setCamera(EngineObject3d* camera);
    void setParentCamera(EngineObject3d* camera);

    // Advances the current motion by dt (wrapping at the scene length).
    void increaseTime(float dt, float firstFrame, float length);
    // Moves the current motion to scene frame f.
    void setMotion3dFrame(float f);
    // The motion of that name becomes current and moves to scene frame f.
    void setMotion3dFrame(String& name, float f);

    // ---- Drawing (EngineObject3dDraw.cpp) ----
    //
    // The item's model into the running scene's frame and depth buffers:
    // bones brought up to date, vertices into camera space, facing test,
    // per-vertex lighting, then every polygon through the clipper to the
    // mapper MapperChoice gives for the item's transparency, precision,
    // light option and the polygon's texturing. Allocates nothing per frame.

    // draw(lights) for a model in load state 2; the colour is not used.
    void draw3dAcc(ObjectLinkedList<LightObject>* lights, float red, float green, float blue);
    // Draws nothing without a model, without a current motion, with the
    // motion's drawFlag 0 or with a scale of 0.01 or less on any axis. A
    // polygon whose texture index names no texture, or a texture without
    // pixels, is not drawn; without lights the vertices are unlit (0).
    void draw(ObjectLinkedList<LightObject>* lights);
    // True when the current motion and the current motion of every group
    // root up the parentGroupIndex chain (1-based into groups) have
    // proportional scale channels. A missing motion, group or root, and a
    // chain longer than there are groups (a cycle), give false.
    bool checkProportional(ObjectArrayList<Object3d>* groups);

    // ---- Tree passes (EngineObject3dTree.cpp) ----
    //
    // Matrices that depend on an item's ancestors outside its group's own
    // parent pass. A group-level chain follows parentGroupIndex (1-based into
    // groups) from group root to group root; an in-group chain follows
    // parentIndex (1-based into siblings). An item reached without a current
    // motion ends its chain, and a walk ends when it meets an item already in
    // the chain, so a cycle of parents cannot hang a pass. A group-level pass
    // whose parent group index names no group stops at once: the evaluations
    // made stay, nothing is composed. A group without a root ends the walk and
    // the pass composes what it has.

    // Exactly reserveTreeCamera(groups).
    void setCameraPosition(ObjectArrayList<Object3d>* groups);
    // The camera's view matrix through its ancestor roots: scales multiplied
    // down the chain, the view matrix composed into preCalcWorldMatrix and
    // copied to cameraMatrix.
    void reserveTreeCamera(ObjectArrayList<Object3d>* groups);
    // The item's look-ahead world matrix through its group-level chain, into
    // preCalcWorldMatrix.
    void reserveTreeObject3dChild(ObjectArrayList<Object3d>* groups);
    // The same through its parents inside its own group; nothing without
    // siblings.
    void reserveTreeObject3dChild();
    // A light's matrix through its group-level chain, into preCalcWorldMatrix.
    void reserveTreeLight(ObjectArrayList<Object3d>* groups);
    // True, and visible set to 1, when the item or one of its group-level
    // ancestor roots is camera (a camera item); false otherwise or for a null
    // camera. An alternative root is not followed here.
    bool setVisiblyParentCameraLight(EngineObject3d* camera, ObjectArrayList<Object3d>* groups);
    // The item's look-ahead world matrix at scene frame frame through its
    // in-group chain, into preCalcWorldMatrix. Each motion of the chain is
    // put back afterwards at the whole frame its first channel's local time
    // stood at.
    void preCalcMotionFrame(float frame);
    // One frame of the move from startItem to endItem over
    // startToEndDuration frames, ending at startToEndEndTime: the default
    // position follows the straight line between the two, and the item is
    // evaluated again. After the end time nullObject is set, which ends every
    // later move. step is not used.
    void calcStartToEndObjectPosition(float step, float sceneTime);
    // Residency marking of the model and of its textures: a state of 0 or 1
    // becomes 3 when preCached, else 2 when permanent, else 1; other states
    // stay. Nothing without a model.
    void loadLwoForObjectChild(bool permanent, bool preCached);
    void loadTextureForObjectChild(bool permanent, bool preCached);
    // The model first, then its textures.
    void loadLwoAndTextureForObjectChild(bool permanent, bool preCached);

    // ---- Bones and skinning (EngineObject3dBones.cpp) ----
    //
    // Bones (kind 4) deform the model of their owner object (kind 1). At
    // load each bone records its rest matrices and its influence on every
    // vertex; the object turns the influences into weights and gets one
    // matrix per bone. Every frame the draw calls updateBoneMatrix and
    // handleBones on the object. A bone's parent bones are the items of
    // kind 4 on its parent chain that deform the same model; other items on
    // the chain are passed over.

    // Bone: its rest matrices, per-vertex lists and influences; registers it
    // with its owner. Does its work once per bone, and only when the owner
    // has a model.
    void preCalcBoneRestPostion();
    // Bone: with true the rest chain (preCalcBoneScene with sceneTrees,
    // else preCalcBone() with siblings), with false the current chain
    // (reserveTreeBone); nothing with neither list.
    void preCalcBone(bool rest);
    // Bone: the rest world matrix through its parent bones at group level
    // (preCalcBoneScene) or inside its group (preCalcBone()).
    void preCalcBoneScene();
    void preCalcBone();
    // A bone: its rotation, pivot and position matrices from its rest values;
    // any other item: its motion evaluation.
    void initMatrisForPreCalcBones();
    // boneRestInverse := the inverse of the rest world matrix, and
    // preCalcWorldMatrix := the inverse of the rest matrix of the tip, one
    // rest length along the bone's z axis. worldMatrix is left inverted.
    void createBoneInverseMatrisForPreCalc();
    // Bone: its influence on every vertex (x, y, z: the rest positions) of
    // model, falling off with the distance from the bone's rest segment,
    // into new lists under name. Nothing when the model has no weights.
    void boneCalcWithBoneWeight(LwoLoader* model, String name, FloatArrayList& x, FloatArrayList& y,
                                FloatArrayList& z);
    // Bone: rebuilds reserveTreeList, the bone and its parent bones outward.
    void makeReserveTreeListBone();
    // Bone: its current world matrix through reserveTreeList.
    void reserveTreeBone();
    // Object: appends bone to boneList under the bone's name.
    void addBone(EngineObject3d* bone);
    // Object with bones, a model and model weights: the bones' weights, then
    // one matrix per bone. Without model weights the object stays unboned.
    void createBoneSkinInfo();
    // Object: every bone's influences divided by the vertex's total over all
    // bones; a vertex without any influence gets weight 0 from every bone.
    void preCalcBoneProcentPower();
    // Object: a fresh boneMatrixList of one matrix per bone.
    void initBones();
    // Object, per frame: matrix j := bone j's boneRestInverse x its current
    // world matrix.
    void updateBoneMatrix();
    // Object, per frame: every deformed vertex of the model is the weighted
    // sum of its rest position carried by each bone's matrix. A vertex whose
    // model weight or whose every bone weight is 0 keeps its rest position.
    void handleBones();
    // Members no caller uses: a bone's weighted vertices into its deformed
    // lists, and the object's sum of them into its bone sum lists.
    void rotateBoneVertexWithWeight();
    void rotateBonesAndUpdate();

    // ---- The model ----

    // With a model list: model = the model of that name (null when absent);
    // a model found clears nullObject.
    void selectLwoObject(String& name);
    // model = the argument; nullObject = 0.
    void lwoLoad(LwoLoader* model);
    // nullObject = 0 when a model is set.
    void updateLwoObject();
    void setNullObject();
    // Renames the item, then setNullObject().
    void setNullObject(String& name);
    // One more use for every texture the model refers to.
    void checkWhichTexturesMostUsed();

    // ---- Collision (EngineObject3dCollision.cpp) ----
    //
    // The item holding a record is its owner, normally a static mesh. Every
    // frame the scene runs each record of the owner's collisionList by its
    // checkType: 0 the owner's mesh meets or lies in the bounds item's mesh,
    // then the moved items are restored; 1 the probe segment (between the
    // world positions of the probe items) against the owner's mesh in the
    // model's own coordinates, then the ground response or a restore; 2 and
    // 3 the probe against the owner's mesh in world space, which sets or
    // clears the record's event flag; other types probe as 1 without a
    // response. Type 4 records are visibility entries (checkObjectVisible).
    // A record lacking an item or model list its type needs does nothing.

    // The full form: this item is the record's owner; the bounds item is
    // hidden. Type 4 goes to visibilityCheckList, others to collisionList;
    // type 1 also leaves a back-reference in the moved item's
    // collisionBackList.
    void addCollisionObject(int type, String name, EngineObject3d* angle, EngineObject3d* probeStart,
                            EngineObject3d* probeEnd, EngineObject3d* moved, EngineObject3d* bounds, Object3d* group,
                            EngineObject3d* rebuild);
    // A probe record (a, b), always into collisionList.
    void addCollisionObject(int type, String name, EngineObject3d* a, EngineObject3d* b);
    // A record (item, group): type 4 into visibilityCheckList, others into
    // collisionList.
    void addCollisionObject(int type, String name, EngineObject3d* item, Object3d* group);
    // Runs every record of collisionList; only step is used.
    void calcCollision(float step, EngineObject3d* camera, int width, int height);
    // One record of type other than 2 and 3.
    void calcCollision(float step, CollisionObject* record);
    // One record of type 2 or 3; step is not used.
    void calcCollisionEvent(float step, CollisionObject* record);
    // The model-space probe between the look-ahead positions of the probe
    // items (object items get their look-ahead first); true at a crossing.
    bool calcCollisionPreCalc(float step, CollisionObject* record);
    // The ground response to a hit at hit on a triangle of normal normal:
    // first contact places the moved item, a walking item follows the ground
    // or starts to fall where it drops by more than lowerDistanceLimit, a
    // falling item descends by step x fallSpeed and lands on landingOffset.
    void yCollied(float step, CollisionObject* record, FPoint& normal, FPoint& hit);
    // Does nothing.
    void xCollied(CollisionObject* record, FPoint& normal, FPoint& hit);
    // Puts the moved items back as they were before this frame's move and
    // stops their movement keys; null items are skipped.
    void colliedReStore(CollisionObject* record);
    // The record's group and rebuild item get their look-ahead matrices as
    // world matrices; null ones are skipped.
    void colliedReserveTree(CollisionObject* record);
    // angleItem's default pitch and bank follow the plane of normal, seen
    // through movedItem's world matrix; the heading that picks the pitch
    // formula is this item's own.
    void setObjectAngleAfterPlane(EngineObject3d* angleItem, EngineObject3d* movedItem, FPoint& normal);

    // By name: the first slot of that name counts. The record of collisionList; null.
    CollisionObject* getCollisionObject(String& name);
    void setCollisionObject(String name);
    void setCollisionDistanceFall(String name, float fallSpeed);
    void setCollisionDistanceLimits(String name, float lower, float upper);
    // Takes the first record of that name out of collisionList and out of
    // visibilityCheckList into removedCollisionList; the moved item's
    // back-reference to it is deleted.
    void removeCollisionObject(String name);
    // Deletes every record of both lists (and the back-references other
    // items hold to them) and every back-reference this item holds.
    void removeCollisionObjects();
    // Every record of collisionList back to its first contact.
    void resetCollisionObjects();

    // Store and restore: defaults, direction angles and movement keys; the
    // world matrix; the camera matrix; the current motion's scene frame.
    void tempStoreDefualt();
    void reStoreDefualt();
    void tempStoreCollisionRotate();
    void reStoreCollisionRotate();
    void tempStoreRotate();
    void reStoreRotate();
    void tempCollisionSceneFrame();
    void restoreCollisionSceneFrame();

    // ---- Visibility and sight checks (EngineObject3dSight.cpp) ----
    //
    // Mesh tests on the models' collision lists. Triangle loops run over the
    // shortest corner list and pass over a triangle whose corners name no
    // collision vertex.

    // Called on the view-volume item: every type-4 entry whose item meets
    // the volume puts its group into slot start + k of visibleList (the list
    // borrows groups: a group the slot held is not deleted). Returns start
    // plus the number found, 0 for an empty entry list, start without one;
    // never more than visibleList's slot count.
    int checkObjectVisible(int start, ObjectArrayList<Object3d>* groups, ObjectArrayList<Object3d>* visibleList);
    // True when other's mesh crosses this item's mesh or lies wholly behind
    // every face plane of it (both in world space).
    bool checkObjectInsideObject(EngineObject3d* other);
    // The same for the entry's probeStartItem.
    bool checkObjectInsideObject(CollisionObject* entry);
    // True when every corner of the mesh lies strictly behind the plane
    // n.p = d (also for a mesh without triangles).
    bool checkObjectInside(float nx, float ny, float nz, float d, IntArrayList* corners1, IntArrayList* corners2,
                           IntArrayList* corners3, FloatArrayList* xs, FloatArrayList* ys, FloatArrayList* zs);
    // True when the triangle crosses a triangle of the mesh.
    bool checkObjectInside(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                           IntArrayList* corners1, IntArrayList* corners2, IntArrayList* corners3, FloatArrayList* xs,
                           FloatArrayList* ys, FloatArrayList* zs);
    // sightMatrix6 := the inverse rotation of (heading, pitch, bank) x the
    // camera's cameraMatrix.
    void computeSight(EngineObject3d* camera, float heading, float pitch, float bank);
    // Diagnostic: writes a few values of the camera's matrix to
    // "normXYZP.doc" in the working directory. The floats are not used.
    bool checkObjectInsideSight(CollisionObject* entry, EngineObject3d* camera, float, float);
    // reserveTreeList := this item and its parents inside its group, each
    // evaluated into the second set; at most as many steps as there are
    // siblings, ending at an item met before or one without a motion.
    void makeReserveTreeListCamera();

    // ---- Direction movement (EngineObject3dDirection.cpp) ----

    void setDirectionMovement(bool on);
    bool getDirectionMovement();
    void setDirectionMovementKeyBoard(bool on);
    // Always true.
    bool colliedDirectionMovementCheck(float, float);
    // mover: the group whose animation speed and motion the movement sets;
    // second and motionName2 are only kept.
    void setDirectionMovementValues(Object3d* mover, float speed, float second, float moverAnimSpeed, String motionName,
                                    String motionName2);
    // Zeroes the default position and angles and the direction angles, then
    // resets the records of collisionOwner.
    void setDirectionMovementResetPosition(EngineObject3d* collisionOwner);
    // One frame: the state a collision restore returns to is stored while
    // the item is not restored; then, with the movement on, a timed movement
    // counts down and the item moves.
    void executeDirectionMovement(float step, ObjectArrayList<Object3d>* groups);
    // The default position X and Z step forward (or backward, which wins)
    // by step x directionSpeed along directionHeading; the owner group runs
    // at directionAnimSpeed while a key is down. groups is not used.
    void mulTheMatrisTogetherForDirectionMovement(float step, ObjectArrayList<Object3d>* groups);

private:
    // Every field to its default (light fields, colours and camera keys 0,
    // every pointer null); allocates nothing.
    void setDefaults();
    // The kind-specific part of construction.
    void setUpLight();
    void setUpCamera();
    void setUpObject(float x1, float y1, float z1, float x2, float y2, float z2);
    // True when the motion is held by motionList.
    bool motionListHolds(const SplineOrLinearHandler* motion);
    // True when an entry of motionList (which must exist) has that name and
    // holds a motion; an entry of that name without a motion does not count.
    bool listHoldsMotionNamed(const String& key);
};
