/*
 * Checks that a Scene3d is built with its own object list and a scene reader tied to it and the
 * given model list, with its drawing lists left unset. It also checks that destroying a filled
 * scene frees every list, buffer and queue exactly once, which the second test proves by filling
 * each container by hand first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/LwoLoader.h"
#include "assets/SGIObject.h"
#include "items/Engine3dTask.h"
#include "items/Object3dChildObject.h"
#include "scenes/LightObject.h"
#include "scenes/Object3dObject.h"
#include "SceneReaderFixture.h"

TEST(Scene3dTest, ConstructedEmptyWithItsReader) {
    ObjectLinkedList<LwoLoader> models;
    Scene3d scene(nullptr, nullptr, nullptr, nullptr, nullptr, &models, true);
    ASSERT_NE(scene.objectList, nullptr);
    EXPECT_EQ(scene.objectList->size, 0);
    ASSERT_NE(scene.lwsLoader, nullptr);
    EXPECT_EQ(scene.lwsLoader->scene, &scene);
    EXPECT_EQ(scene.lwsLoader->objectList, scene.objectList);
    EXPECT_EQ(scene.lwsLoader->lwoList, &models);
    EXPECT_EQ(std::string(scene.cameraName.data), "(unnamed)");
    EXPECT_EQ(scene.currentCamera, nullptr);
    EXPECT_EQ(scene.ambientRed, 1.0f);
    EXPECT_EQ(scene.ambientBlue, 1.0f);
    EXPECT_EQ(scene.sceneScaleWidth, -1);
    EXPECT_EQ(scene.sceneScaleHeight, -1);
    EXPECT_TRUE(scene.resetWhenFinished);
    EXPECT_TRUE(scene.softwareRendering);
    EXPECT_EQ(scene.textRed, 255);
    EXPECT_EQ(scene.backgroundRed, 0);
    EXPECT_EQ(scene.fireMode, 1);
    EXPECT_EQ(scene.fireHeat0, 80);
    EXPECT_EQ(scene.fireHeat1, 199);
    EXPECT_EQ(scene.fireRowDivisor, 8);
    EXPECT_EQ(scene.fireWarmUp, 1);
    EXPECT_NE(scene.taskList, nullptr);
    EXPECT_NE(scene.lightList, nullptr);
    EXPECT_NE(scene.anotherRootList, nullptr);
    EXPECT_NE(scene.textureNameList, nullptr);
    // Lists sized by the group count stay null until something fills them.
    EXPECT_EQ(scene.visibleList, nullptr);
    EXPECT_EQ(scene.drawList, nullptr);
    EXPECT_EQ(scene.parentMulList, nullptr);
    EXPECT_EQ(scene.fireTextureList, nullptr);
    EXPECT_EQ(scene.frameBuffer, nullptr);
}

// Every list that only borrows groups or items leaves them to the group
// list; the sanitizer build reports a group freed twice or anything leaked.
TEST_F(SceneReaderTest, DestructionFreesEachThingOnce) {
    load("LWSC\n3\nAddNullObject A\nAddNullObject B\nAddLight LightName Sun ShowLight 0 5 LightMotion "
         "NumChannels 0\nAddBone BoneName Orphan\n");
    // Four things are added but only three groups appear, so the bone adds no group of its own.
    ASSERT_EQ(groupCount(), 3);
    int n = groupCount();
    scene->visibleList = new ObjectArrayList<Object3d>(n);
    scene->drawList = new ObjectArrayList<Object3dObject>(n);
    // There is room for n*n entries, but only the first n are set, so destruction also meets unset
    // slots.
    scene->parentMulList = new ObjectArrayList<Object3dChildObject>(n * n);
    for (int i = 0; i < n; ++i) {
        // The visible list holds the groups themselves, while the other two lists get new wrappers
        // around each group or root.
        scene->visibleList->setObject(group(i), i);
        scene->drawList->setObject(new Object3dObject(group(i)), i);
        scene->parentMulList->setObject(new Object3dChildObject(root(i)), i);
    }
    scene->lightList->addLast(new LightObject(root(2)));
    scene->anotherRootList->addLast(new Object3dChildObject(root(0)));
    scene->taskList->addLast(new Engine3dTask());
    scene->textureNameList->addLast(new String("t"), String("t"));
    scene->fireTextureList = new ObjectLinkedList<SGIObject>();
    scene->fireTextureList->addLast(new SGIObject(nullptr));
    // These queues come from malloc and the buffers below from calloc, so the scene must release
    // them with free.
    scene->parentQueue = static_cast<int*>(malloc(sizeof(int) * (n + 1)));
    scene->childQueue = static_cast<int*>(malloc(sizeof(int) * (n + 1)));
    scene->frameBuffer = static_cast<int*>(calloc(4, sizeof(int)));
    scene->depthBuffer = static_cast<float*>(calloc(4, sizeof(float)));
    // Destroying the scene inside the test ties any double free or leak to this test.
    scene.reset();
}
