// Choosing the model of a scene item and counting the uses of its textures.
#include <gtest/gtest.h>

#include <memory>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "foundation/ObjectLinkedList.h"
#include "items/EngineObject3d.h"

namespace {

// Kind 1 with the given model list as the fourth argument; every other argument is null, false or
// zero.
std::unique_ptr<EngineObject3d> makeObject(ObjectLinkedList<LwoLoader>* models) {
    return std::make_unique<EngineObject3d>(1, nullptr, nullptr, models, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0,
                                            nullptr);
}

}  // namespace

TEST(ItemModelChoiceTest, SelectLwoObjectFindsTheModelByName) {
    ObjectLinkedList<LwoLoader> models;
    LwoLoader* ship = new LwoLoader(nullptr, nullptr, nullptr);
    // The name passed to addLast is the key selectLwoObject is expected to match.
    models.addLast(ship, String("ship"));
    String shipName("ship");
    String rockName("rock");

    auto item = makeObject(&models);
    // A listed name sets model to that loader and clears nullObject to 0.
    item->selectLwoObject(shipName);
    EXPECT_EQ(item->model, ship);
    EXPECT_EQ(item->nullObject, 0);

    // A name the list lacks drops the model and leaves nullObject as it was.
    item->setNullObject();
    item->selectLwoObject(rockName);
    EXPECT_EQ(item->model, nullptr);
    EXPECT_EQ(item->nullObject, 1);

    // Without a model list nothing changes.
    auto loose = makeObject(nullptr);
    // lwoLoad attaches the model directly; with a null list the miss must keep it, whereas the
    // listed item above dropped its model on a miss.
    loose->lwoLoad(ship);
    loose->selectLwoObject(rockName);
    EXPECT_EQ(loose->model, ship);
}

TEST(ItemModelChoiceTest, LoadUpdateAndNullObjectFlags) {
    LwoLoader model(nullptr, nullptr, nullptr);
    auto item = makeObject(nullptr);
    EXPECT_EQ(item->nullObject, 1);
    // A fresh item starts flagged 1, and updateLwoObject with no model must not clear it.
    item->updateLwoObject();
    EXPECT_EQ(item->nullObject, 1);

    item->lwoLoad(&model);
    EXPECT_EQ(item->model, &model);
    EXPECT_EQ(item->nullObject, 0);

    item->setNullObject();
    EXPECT_EQ(item->nullObject, 1);
    // With a model loaded, updateLwoObject brings the flag back to 0 after setNullObject raised
    // it.
    item->updateLwoObject();
    EXPECT_EQ(item->nullObject, 0);

    String renamed("marker");
    // The named overload both flags and renames; the loaded model pointer is kept.
    item->setNullObject(renamed);
    EXPECT_EQ(item->nullObject, 1);
    EXPECT_TRUE(item->name == "marker");
    EXPECT_EQ(item->model, &model);
    // Renaming to its own name keeps it.
    item->setNullObject(item->name);
    EXPECT_TRUE(item->name == "marker");
}

TEST(ItemModelChoiceTest, EveryTextureReferenceOfTheModelCountsOneUse) {
    SGI wood;
    SGI stone;
    LwoLoader model(nullptr, nullptr, nullptr);
    auto item = makeObject(nullptr);
    item->checkWhichTexturesMostUsed();  // no model: nothing to count

    item->lwoLoad(&model);
    item->checkWhichTexturesMostUsed();  // no texture references yet

    // The list holds four references: wood twice, stone once and one null entry that must be
    // skipped. The expected counts of 2 and 1 also show that the two earlier calls added nothing.
    model.modelTextures = new ObjectLinkedList<SGIObject>();
    model.modelTextures->addLast(new SGIObject(&wood));
    model.modelTextures->addLast(new SGIObject(&stone));
    model.modelTextures->addLast(new SGIObject(&wood));
    model.modelTextures->addLast(new SGIObject(nullptr));
    item->checkWhichTexturesMostUsed();
    EXPECT_EQ(wood.getTimesUsed(), 2);
    EXPECT_EQ(stone.getTimesUsed(), 1);
}
