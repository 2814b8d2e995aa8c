/*
 * Exercises how EngineObject3d is built, what it owns and how its plain setters and getters
 * behave. makeItem builds an item of a given kind with every shared pointer null. The kind table
 * then shows which lists the constructor creates: objects (kind 1) get bone and motion lists,
 * bones (kind 4) only a motion list, and lights, cameras and kind 7 neither. Later tests fill
 * every owned list and delete only the item, so a leak shows under LeakSanitizer. They also call
 * clear() before the destructor to show the second release finds null pointers.
 */
#include "items/EngineObject3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "items/AnotherRootObject.h"
#include "items/Bone3dMatrix.h"
#include "items/CollisionObject.h"
#include "items/CollisionObjectObject.h"
#include "items/Object3dChildObject.h"
#include "items/PointListObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/ScreenHandler.h"

namespace {

// The six floats 1 to 6 reach the line fields only when defaultMotion is set. A line then starts
// at X 1, Z 3 and ends at X 4, Z 6, while a plain object keeps 0.
EngineObject3d* makeItem(int kind, bool defaultMotion = false) {
    return new EngineObject3d(kind, nullptr, nullptr, nullptr, nullptr, nullptr, defaultMotion, 1.0f, 2.0f, 3.0f,
                              4.0f, 5.0f, 6.0f, nullptr);
}

// The comparison is exact, so any rounding in an entry makes it fail.
bool isIdentity(const float m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

// One row per kind, giving which of the boneList, motionList and currentMotion pointers the
// constructor must leave non-null.
struct KindCase {
    const char* label;
    int kind;
    bool defaultMotion;
    bool hasBoneList;
    bool hasMotionList;
    bool hasCurrentMotion;
};

}  // namespace

TEST(EngineObject3dTest, ConstructionByKind) {
    // A line is kind 1 with defaultMotion set, and differs from a plain object here only by
    // already having a current motion.
    const std::vector<KindCase> cases = {
        {"model or null object", 1, false, true, true, false},
        {"line", 1, true, true, true, true},
        {"light", 2, false, false, false, false},
        {"camera", 3, false, false, false, false},
        {"bone", 4, false, false, true, false},
        {"unknown kind", 7, false, false, false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        EngineObject3d* item = makeItem(c.kind, c.defaultMotion);
        EXPECT_EQ(item->itemKind, c.kind);
        EXPECT_EQ(item->defaultMotion, c.defaultMotion ? 1 : 0);
        EXPECT_EQ(item->boneList != nullptr, c.hasBoneList);
        EXPECT_EQ(item->motionList != nullptr, c.hasMotionList);
        EXPECT_EQ(item->currentMotion != nullptr, c.hasCurrentMotion);
        // firstMotion stays null for every kind, including the line whose current motion already
        // exists.
        EXPECT_EQ(item->firstMotion, nullptr);

        // Defaults every kind shares.
        EXPECT_NE(item->collisionList, nullptr);
        EXPECT_NE(item->visibilityCheckList, nullptr);
        EXPECT_NE(item->collisionBackList, nullptr);
        EXPECT_EQ(item->nullObject, 1);
        EXPECT_EQ(item->pivotPending, 1);
        EXPECT_EQ(item->visible, 1);
        EXPECT_EQ(item->parentRotationOnly, 0);
        EXPECT_EQ(item->cameraMoveForward, 0);
        EXPECT_EQ(item->lightType, 0);
        EXPECT_EQ(item->coneAngleCos, 0.0f);
        EXPECT_EQ(item->edgeAngleCos, 0.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(item->diffuseColour[i], 0.0f);
            EXPECT_EQ(item->ambientColour[i], 0.0f);
        }
        // Size reads 1 and calculated positions read 0 even though makeItem passes 1 to 6, so
        // those floats seed neither scale nor world position.
        EXPECT_EQ(item->getSizeX(), 1.0f);
        EXPECT_EQ(item->ownScaleZ, 1.0f);
        EXPECT_EQ(item->getCalculatedPositionX(), 0.0f);
        EXPECT_EQ(item->getCalculatedPositionZPreCalc(), 0.0f);
        EXPECT_EQ(item->directionAnimSpeed, 100.0f);
        EXPECT_EQ(item->animSpeed, 1.0f);
        EXPECT_EQ(item->zBuffer, 1);
        EXPECT_EQ(item->directionMovementKeyBoard, 1);
        EXPECT_EQ(item->lighting, 1);
        EXPECT_TRUE(isIdentity(item->worldMatrix));
        EXPECT_TRUE(isIdentity(item->preCalcWorldMatrix));
        EXPECT_TRUE(isIdentity(item->storedCollisionRotationMatrix));
        EXPECT_TRUE(isIdentity(item->boneRestInverse));
        EXPECT_TRUE(isIdentity(item->lightMatrix));
        EXPECT_EQ(item->name.data, nullptr);
        EXPECT_EQ(item->groupName.data, nullptr);
        delete item;
    }
}

TEST(EngineObject3dTest, LightStoresTheRotationBuildersAngleFactor) {
    EngineObject3d* light = makeItem(2);
    // EXPECT_FLOAT_EQ allows only a few ulps, so the light's stored factor must match this value
    // closely. Objects leave it at 0.
    EXPECT_FLOAT_EQ(light->lightAngleFactor, 0.017444445f);
    delete light;
    EngineObject3d* object = makeItem(1);
    EXPECT_EQ(object->lightAngleFactor, 0.0f);
    delete object;
}

TEST(EngineObject3dTest, LineHoldsAStillDefaultMotion) {
    EngineObject3d* line = makeItem(1, true);
    ASSERT_NE(line->currentMotion, nullptr);
    // The default motion goes into the motion list under "default", so the list holds exactly one
    // entry and currentMotion is that same entry.
    EXPECT_EQ(line->motionList->count, 1);
    EXPECT_EQ(line->motionList->getObject(String("default")), line->currentMotion);
    // Of the nine channels, 0 to 5 read 0 and 6 to 8 read 1.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(line->currentMotion->getChannelValue(i), i < 6 ? 0.0f : 1.0f) << i;
    EXPECT_EQ(line->lineVisible, 1);
    // A line starts with colour 0xffffff and visible, while a plain object keeps both at 0.
    EXPECT_EQ(line->lineColour, 0xffffff);
    EXPECT_EQ(line->lineStartX, 1.0f);
    EXPECT_EQ(line->lineStartZ, 3.0f);
    EXPECT_EQ(line->lineEndX, 4.0f);
    EXPECT_EQ(line->lineEndZ, 6.0f);

    EngineObject3d* model = makeItem(1, false);
    EXPECT_EQ(model->lineVisible, 0);
    EXPECT_EQ(model->lineColour, 0);
    EXPECT_EQ(model->lineStartX, 0.0f);
    delete model;
    delete line;
}

// Each shared pointer is compared by address, so the constructor stores the texture list, screen,
// model list, siblings and owner as given. The fifth argument is null here.
TEST(EngineObject3dTest, ConstructorKeepsTheSharedPointers) {
    ObjectLinkedList<SGI> textures;
    ObjectLinkedList<LwoLoader> models;
    ObjectArrayList<EngineObject3d> siblings;
    ScreenHandler screen;
    alignas(8) char ownerStorage[8];
    Object3d* owner = reinterpret_cast<Object3d*>(ownerStorage);  // only stored, never used
    EngineObject3d item(3, &textures, &screen, &models, nullptr, &siblings, false, 0, 0, 0, 0, 0, 0, owner);
    EXPECT_EQ(item.textureList, &textures);
    EXPECT_EQ(item.screenHandler, &screen);
    EXPECT_EQ(item.modelList, &models);
    EXPECT_EQ(item.siblings, &siblings);
    EXPECT_EQ(item.owner, owner);
}

// Run under LeakSanitizer: everything an item owns, for every kind, is freed
// by its destructor, including a light's and a camera's current motion.
TEST(EngineObject3dTest, DestroyingAFilledItemOfEveryKindFreesWhatItOwns) {
    // Kinds 0 and 5 run along with the four named kinds, and only kind 1 gets the line's default
    // motion.
    for (int kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        EngineObject3d* item = makeItem(kind, kind == 1);
        // other lives on the stack for the whole iteration and is the object that the child,
        // collision and root records point at.
        EngineObject3d other(1, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);

        // Kinds with a motion list take the motion through addMotion3d, which returns true on
        // success. The others get it straight in currentMotion, so both ways of holding a motion
        // are freed.
        if (item->motionList != nullptr) {
            String name("walk");
            EXPECT_TRUE(item->addMotion3d(new SplineOrLinearHandler(9), name));
        } else {
            item->currentMotion = new SplineOrLinearHandler(9);
        }
        // Lights, cameras and kinds 0 and 5 have no bone list of their own, so one is made here
        // for the destructor to free.
        if (item->boneList == nullptr) item->boneList = new ObjectLinkedList<Object3dChildObject>();
        item->boneList->addLast(new Object3dChildObject(&other), String("bone"));
        // Capacity 2 with only slot 0 set, so the list is freed with an empty slot in it.
        item->boneMatrixList = new ObjectArrayList<Bone3dMatrix>(2);
        item->boneMatrixList->setObject(new Bone3dMatrix(), 0);
        item->reserveTreeList = new ObjectArrayList<Object3dChildObject>();
        item->reserveTreeList->addLast(new Object3dChildObject(&other));
        item->bonePointList = new ObjectLinkedList<PointListObject>();
        // One point record holds a zeroed array of four ints and the other a null pointer,
        // covering both a filled and an empty record.
        item->bonePointList->addLast(new PointListObject(new int[4]()));
        item->bonePointList->addLast(new PointListObject(nullptr));
        // Eleven per-bone float list slots, each given a new list holding one FloatArrayList of
        // capacity 3.
        ObjectLinkedList<FloatArrayList>** floatLists[] = {
            &item->boneSumXList,      &item->boneSumYList,      &item->boneSumZList,     &item->boneRestXList,
            &item->boneRestYList,     &item->boneRestZList,     &item->boneDistanceList, &item->boneWeightList,
            &item->boneDeformedXList, &item->boneDeformedYList, &item->boneDeformedZList,
        };
        for (ObjectLinkedList<FloatArrayList>** list : floatLists) {
            *list = new ObjectLinkedList<FloatArrayList>();
            (*list)->addLast(new FloatArrayList(3));
        }
        item->extraFloatList1 = new FloatArrayList(2);
        item->extraFloatList4 = new FloatArrayList(2);
        item->extraIntList = new IntArrayList();
        // The same record sits in collisionList and, wrapped in a CollisionObjectObject, in
        // collisionBackList under the same name, so the two lists share it.
        CollisionObject* record = new CollisionObject(1, &other, &other, &other, &other);
        item->collisionList->addLast(record, String("floor"));
        item->visibilityCheckList->addLast(new CollisionObject(4, &other), String("view"));
        item->collisionBackList->addLast(new CollisionObjectObject(record), String("floor"));
        item->anotherRoot = new AnotherRootObject(String("root"), &other);

        // Only the item is deleted; everything set above is released through it, or LeakSanitizer
        // reports it.
        delete item;
    }
}

TEST(EngineObject3dTest, ClearLeavesNothingToFreeTwice) {
    EngineObject3d* light = makeItem(2);
    light->currentMotion = new SplineOrLinearHandler(9);
    // clear() frees what the item holds and nulls currentMotion, collisionList and boneList, so
    // the destructor's second pass finds null pointers.
    light->clear();
    EXPECT_EQ(light->currentMotion, nullptr);
    EXPECT_EQ(light->collisionList, nullptr);
    EXPECT_EQ(light->boneList, nullptr);
    delete light;  // clears again
}

// The default constructor sets kind 0 and creates no lists, yet size still reads 1 and the camera
// matrix is identity.
TEST(EngineObject3dTest, DefaultConstructedItemHoldsNothing) {
    EngineObject3d* item = new EngineObject3d();
    EXPECT_EQ(item->itemKind, 0);
    EXPECT_EQ(item->collisionList, nullptr);
    EXPECT_EQ(item->motionList, nullptr);
    EXPECT_EQ(item->owner, nullptr);
    EXPECT_EQ(item->getSizeY(), 1.0f);
    EXPECT_TRUE(isIdentity(item->cameraMatrix));
    String name("a");
    // With no motion list, addMotion3d returns false here for a null motion.
    EXPECT_FALSE(item->addMotion3d(nullptr, name));
    delete item;
}

TEST(EngineObject3dTest, SpotAnglesUseTheTrueDegreeFactor) {
    struct Case {
        float degrees;
        float cosine;
    };
    // setConeAngle and setEdgeAngle store cosines, checked within 1e-6: 60 degrees must give 0.5,
    // 90 must give 0 and 180 must give -1.
    const Case cases[] = {{60.0f, 0.5f}, {0.0f, 1.0f}, {90.0f, 0.0f}, {180.0f, -1.0f}};
    EngineObject3d* light = makeItem(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        light->setConeAngle(c.degrees);
        light->setEdgeAngle(c.degrees);
        EXPECT_NEAR(light->coneAngleCos, c.cosine, 1e-6f);
        EXPECT_NEAR(light->edgeAngleCos, c.cosine, 1e-6f);
    }
    delete light;
}

// The light setters store their arguments unchanged, and the boolean setters store 1 or 0 in int
// fields.
TEST(EngineObject3dTest, LightParametersAndFlags) {
    EngineObject3d* light = makeItem(2);
    light->setLightType(2);
    light->setDiffuseColour(0.1f, 0.2f, 0.3f);
    light->setAmbientColour(0.4f, 0.5f, 0.6f);
    light->setLightRange(7.0f);
    light->setLightFalloff(8.0f);
    EXPECT_EQ(light->lightType, 2);
    EXPECT_EQ(light->diffuseColour[0], 0.1f);
    EXPECT_EQ(light->diffuseColour[2], 0.3f);
    EXPECT_EQ(light->ambientColour[1], 0.5f);
    EXPECT_EQ(light->lightRange, 7.0f);
    EXPECT_EQ(light->lightFalloff, 8.0f);

    light->setZBuffer(false);
    light->setLineVisibly(true);
    light->setLighting(false);
    // This takes no argument and sets parentRotationOnly to 1.
    light->setParentOptionToRotationOnly();
    EXPECT_EQ(light->zBuffer, 0);
    EXPECT_EQ(light->lineVisible, 1);
    EXPECT_EQ(light->lighting, 0);
    EXPECT_EQ(light->parentRotationOnly, 1);
    delete light;
}

// The calculated positions are entries [3][0] to [3][2] of worldMatrix, and the PreCalc ones the
// same entries of preCalcWorldMatrix. getPositionY and getSizeZ return positionY and scaleZ
// directly.
TEST(EngineObject3dTest, PositionsComeFromTheFourthRows) {
    EngineObject3d* item = makeItem(1);
    item->worldMatrix[3][0] = 1.0f;
    item->worldMatrix[3][1] = 2.0f;
    item->worldMatrix[3][2] = 3.0f;
    item->preCalcWorldMatrix[3][0] = 4.0f;
    item->preCalcWorldMatrix[3][1] = 5.0f;
    item->preCalcWorldMatrix[3][2] = 6.0f;
    item->positionY = 9.0f;
    // Setting scaleZ to 0.5 while ownScaleZ stays 1 shows that getSizeZ reads scaleZ.
    item->scaleZ = 0.5f;
    EXPECT_EQ(item->getCalculatedPositionX(), 1.0f);
    EXPECT_EQ(item->getCalculatedPositionY(), 2.0f);
    EXPECT_EQ(item->getCalculatedPositionZ(), 3.0f);
    EXPECT_EQ(item->getCalculatedPositionXPreCalc(), 4.0f);
    EXPECT_EQ(item->getCalculatedPositionYPreCalc(), 5.0f);
    EXPECT_EQ(item->getCalculatedPositionZPreCalc(), 6.0f);
    EXPECT_EQ(item->getPositionY(), 9.0f);
    EXPECT_EQ(item->getSizeZ(), 0.5f);
    delete item;
}

// getTextureUsedList returns null while no model is set, and the model's own modelTextures list
// once it is.
TEST(EngineObject3dTest, TextureUsedListIsTheModelsAndNullWithoutOne) {
    ObjectLinkedList<SGI> textures;
    ObjectLinkedList<SGI> secondTextures;
    ScreenHandler screen;
    LwoLoader model(&textures, &secondTextures, &screen);
    model.modelTextures = new ObjectLinkedList<SGIObject>();
    EngineObject3d* item = makeItem(1);
    EXPECT_EQ(item->getTextureUsedList(), nullptr);
    item->model = &model;
    EXPECT_EQ(item->getTextureUsedList(), model.modelTextures);
    delete item;  // the model is not the item's
}
