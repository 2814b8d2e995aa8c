// Collision, event and visibility checks registered by name on a scene: a
// check is registered only when every name resolves, and the adjustment and
// removal commands reach the named item or the group's root.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/CollisionObject.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/Scene3d.h"

namespace {

using Names = std::vector<std::string>;

// Each test calls build() for a new scene. The helpers look items up by group and item name, and
// walk every group's children to count the records and hidden items that a registration leaves
// behind.
class SceneCollisionTest : public ::testing::Test {
protected:
    // floor {floor, arm}, walker {walker, angle, start, end, body, bounds},
    // probeA, probeB, mover {mover, box}, rebuild, target, and rootless, a
    // group with an item but no root.
    void build() {
        // reset deletes the scene of any earlier build(), so a test can rebuild between cases
        // without records piling up. The scene gets null for every pointer argument and true for
        // its last flag.
        scene.reset(new Scene3d(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true));
        // A group's first item carries the group's own name and becomes its root, so a group name
        // also names its root item. For example, item("walker", "walker") below is walker's root.
        addGroup("floor", {"arm"});
        addGroup("walker", {"angle", "start", "end", "body", "bounds"});
        addGroup("probeA", {});
        addGroup("probeB", {});
        addGroup("mover", {"box"});
        addGroup("rebuild", {});
        addGroup("target", {});
        // rootless still holds its item in its children, but its root is cleared. This gives the
        // tests a group that resolves by name yet has no root.
        Object3d* rootless = addGroup("rootless", {});
        rootless->root = nullptr;
    }

    // The group is added to the scene's list under its name before any item exists. The item named
    // like the group is made the root, and the other items follow in the given order.
    Object3d* addGroup(const char* name, const std::vector<const char*>& others) {
        Object3d* group = new Object3d(nullptr, nullptr, nullptr, nullptr, scene->objectList);
        scene->objectList->addLast(group, String(name));
        group->root = addItem(group, name);
        for (const char* other : others) addItem(group, other);
        return group;
    }

    // Every item gets a nine-channel motion handler and joins the group's children through
    // addBoneObject. The pointer that addBoneObject returns is the one callers keep.
    static EngineObject3d* addItem(Object3d* group, const char* name) {
        EngineObject3d* item = new EngineObject3d(1, nullptr, nullptr, nullptr, group->objectList, group->children,
                                                  false, 0, 0, 0, 0, 0, 0, group);
        item->currentMotion = new SplineOrLinearHandler(9);
        return group->addBoneObject(String(name), String(), item);
    }

    EngineObject3d* item(const char* group, const char* name) {
        String g(group), i(name);
        return scene->getObject3dChildByName(g, i);
    }

    Object3d* group(const char* name) {
        String g(name);
        return scene->getObject3d(g);
    }

    // Every item of the scene, in order.
    std::vector<EngineObject3d*> items() {
        // Groups are walked in list order and each group's children in order, so the rootless
        // group's item is counted too.
        std::vector<EngineObject3d*> all;
        for (int i = 0; i < scene->objectList->size; ++i) {
            Object3d* g = scene->objectList->getObject(i);
            for (int j = 0; j < g->children->size; ++j) all.push_back(g->children->getObject(j));
        }
        return all;
    }

    // Collision and visibility records are summed over all items. The tests expect exactly one
    // after a complete registration and none after an incomplete one.
    int records() {
        int n = 0;
        for (EngineObject3d* i : items()) n += i->collisionList->size + i->visibilityCheckList->size;
        return n;
    }

    // An item counts as hidden when visible is 0. A failed registration must leave this count at
    // 0.
    int hidden() {
        int n = 0;
        for (EngineObject3d* i : items()) n += i->visible == 0 ? 1 : 0;
        return n;
    }

    std::unique_ptr<Scene3d> scene;
};

// One registration member with its names: which of them are looked up, and
// which are groups whose root it needs.
struct Form {
    // Label used in the trace of each case.
    const char* what;
    // Names passed to the member, by position.
    Names names;
    // Positions in names that the member resolves. Replacing any one of them with "missing" must
    // prevent the registration.
    std::vector<int> lookedUp;
    // Positions in names that name a group whose root the member uses. Replacing any one of them
    // with "rootless" must prevent the registration.
    std::vector<int> rootNeeded;
    int hides;  // items hidden by a registration
    // Calls the member on the scene with the prepared names.
    std::function<void(Scene3d&, std::vector<String>&)> call;
};

// Each form is run once complete and once per broken name, always on a freshly built scene.
TEST_F(SceneCollisionTest, ARegistrationNeedsEveryNameAndEveryRoot) {
    using S = std::vector<String>;
    // In "addXCollision nine", position 2 ("check") is the record's own name and is never looked
    // up. Positions 0 and 8 (floor, rebuild) are the groups whose roots are used.
    const std::vector<Form> forms = {
        {"addXCollision nine",
         {"floor", "walker", "check", "angle", "start", "end", "body", "bounds", "rebuild"},
         {0, 1, 3, 4, 5, 6, 7, 8},
         {0, 8},
         1,
         [](Scene3d& s, S& n) { s.addXCollision(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]); }},
        {"addYCollision nine",
         {"floor", "walker", "check", "angle", "start", "end", "body", "bounds", "rebuild"},
         {0, 1, 3, 4, 5, 6, 7, 8},
         {0, 8},
         1,
         [](Scene3d& s, S& n) { s.addYCollision(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]); }},
        {"addXCollision eight",
         {"floor", "check", "arm", "probeA", "probeB", "mover", "box", "rebuild"},
         {0, 2, 3, 4, 5, 6, 7},
         {0, 3, 4, 5, 7},
         1,
         [](Scene3d& s, S& n) { s.addXCollision(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]); }},
        {"addYCollision eight",
         {"floor", "check", "arm", "probeA", "probeB", "mover", "box", "rebuild"},
         {0, 2, 3, 4, 5, 6, 7},
         {0, 3, 4, 5, 7},
         1,
         [](Scene3d& s, S& n) { s.addYCollision(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]); }},
        {"addCheckObjectVisible five",
         {"floor", "walker", "check", "start", "target"},
         {0, 1, 3, 4},
         {0},
         0,
         [](Scene3d& s, S& n) { s.addCheckObjectVisible(n[0], n[1], n[2], n[3], n[4]); }},
        {"addCheckObjectVisible four",
         {"floor", "check", "walker", "target"},
         {0, 2, 3},
         {0, 2},
         0,
         [](Scene3d& s, S& n) { s.addCheckObjectVisible(n[0], n[1], n[2], n[3]); }},
        {"addXEvent",
         {"floor", "arm", "walker", "check", "start", "end"},
         {0, 1, 2, 4, 5},
         {},
         0,
         [](Scene3d& s, S& n) { s.addXEvent(n[0], n[1], n[2], n[3], n[4], n[5]); }},
        {"addYEvent",
         {"floor", "arm", "walker", "check", "start", "end"},
         {0, 1, 2, 4, 5},
         {},
         0,
         [](Scene3d& s, S& n) { s.addYEvent(n[0], n[1], n[2], n[3], n[4], n[5]); }},
    };
    // For "addXCollision nine" this makes 1 + 8 + 2 = 11 runs: the complete call, eight missing
    // names and two rootless groups.
    for (const Form& form : forms) {
        // Every name given, then each looked-up name missing in turn, then
        // each group that must have a root given as one without.
        std::vector<std::pair<int, const char*>> changes = {{-1, ""}};
        // -1 marks the complete call; each later pair names the position to replace and its
        // replacement.
        for (int i : form.lookedUp) changes.push_back({i, "missing"});
        for (int i : form.rootNeeded) changes.push_back({i, "rootless"});
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(form.what) + " name " + std::to_string(change.first) + " " + change.second);
            // A fresh scene per change, so a record or hidden item from the previous run cannot be
            // counted here.
            build();
            std::vector<String> names;
            for (size_t i = 0; i < form.names.size(); ++i) {
                // Only the position named by the change is replaced; every other name stays as the
                // form gives it.
                names.push_back(String(static_cast<int>(i) == change.first ? change.second : form.names[i].c_str()));
            }
            form.call(*scene, names);
            // Only the unchanged call may register; any broken name must leave no record and hide
            // nothing.
            const bool complete = change.first < 0;
            EXPECT_EQ(records(), complete ? 1 : 0);
            EXPECT_EQ(hidden(), complete ? form.hides : 0);
        }
    }
}

// One registration of each kind on one scene, checking which item each record field points at.
TEST_F(SceneCollisionTest, RegistrationsPutTheNamedItemsIntoTheirRecords) {
    build();
    String floor("floor"), walker("walker"), check("check"), angle("angle"), start("start"), end("end"),
        body("body"), bounds("bounds"), rebuild("rebuild"), arm("arm"), probeA("probeA"), probeB("probeB"),
        mover("mover"), box("box"), target("target"), sight("sight");

    // The Y collision (checkType 1) is registered first, so it is index 0 of the floor root's
    // list.
    scene->addYCollision(floor, walker, check, angle, start, end, body, bounds, rebuild);
    // "sight" serves only as the record's own name here; it resolves to nothing and is not looked
    // up.
    scene->addXCollision(floor, sight, arm, probeA, probeB, mover, box, rebuild);
    scene->addYEvent(floor, arm, walker, check, start, end);
    scene->addCheckObjectVisible(floor, check, walker, target);
    scene->addCheckObjectSight(floor, arm, check);
    scene->addCheckObjectSight(floor, check);

    // The floor root holds both collisions in registration order.
    EngineObject3d* owner = item("floor", "floor");
    ASSERT_EQ(owner->collisionList->size, 2);
    CollisionObject* y = owner->collisionList->getObject(0);
    EXPECT_EQ(y->checkType, 1);
    EXPECT_EQ(y->ownerItem, owner);
    EXPECT_EQ(y->angleItem, item("walker", "angle"));
    EXPECT_EQ(y->probeStartItem, item("walker", "start"));
    EXPECT_EQ(y->probeEndItem, item("walker", "end"));
    EXPECT_EQ(y->movedItem, item("walker", "body"));
    EXPECT_EQ(y->boundsItem, item("walker", "bounds"));
    EXPECT_EQ(y->group, group("walker"));
    EXPECT_EQ(y->rebuildItem, item("rebuild", "rebuild"));
    // The moved item gets a back reference to the record that moves it.
    EXPECT_EQ(item("walker", "body")->collisionBackList->size, 1);

    CollisionObject* x = owner->collisionList->getObject(1);
    EXPECT_EQ(x->checkType, 0);
    EXPECT_EQ(x->angleItem, item("floor", "arm"));
    EXPECT_EQ(x->probeStartItem, item("probeA", "probeA"));
    EXPECT_EQ(x->probeEndItem, item("probeB", "probeB"));
    EXPECT_EQ(x->movedItem, item("mover", "mover"));
    EXPECT_EQ(x->boundsItem, item("mover", "box"));
    EXPECT_EQ(x->group, group("mover"));

    // An event goes on the named item's list ("arm"), not on the group's root.
    CollisionObject* event = item("floor", "arm")->collisionList->getObject(0);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->checkType, 3);
    EXPECT_EQ(event->probeStartItem, item("walker", "start"));
    EXPECT_EQ(event->probeEndItem, item("walker", "end"));

    // Visibility checks have their own list, apart from the collisions.
    ASSERT_EQ(owner->visibilityCheckList->size, 1);
    CollisionObject* visible = owner->visibilityCheckList->getObject(0);
    EXPECT_EQ(visible->checkType, 4);
    // The four-name form names walker as a group, so the probe is walker's root.
    EXPECT_EQ(visible->probeStartItem, item("walker", "walker"));
    EXPECT_EQ(visible->group, group("target"));
    // The sight checks registered nothing.
    EXPECT_EQ(records(), 4);
}

// Any type can be given to the generic forms; a record that lacks the items
// its type needs is passed over by the per-frame run.
TEST_F(SceneCollisionTest, GenericFormsOfAnyTypeLeaveARecordTheRunPassesOver) {
    // Types 0 to 5, each on a fresh scene, through both the four- and five-name generic forms.
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        build();
        String floor("floor"), check("check"), walker("walker"), start("start"), target("target");
        scene->addCollisionObject(type, floor, check, walker, target);
        scene->addCollisionObject(type, floor, walker, check, start, target);
        EngineObject3d* owner = item("floor", "floor");
        // Both calls register whatever the type, giving two records.
        EXPECT_EQ(records(), 2);
        // Type 5 hides the owner group (and the named item).
        EXPECT_EQ(owner->visible, type == 5 ? 0 : 1);
        EXPECT_EQ(item("walker", "start")->visible, type == 5 ? 0 : 1);
        // The run is given a null argument; every type's records must be passed over without the
        // call failing.
        owner->calcCollision(1.0f, nullptr, 0, 0);
    }
}

// Records are reached either through the group root (two names) or through a named item (three
// names).
TEST_F(SceneCollisionTest, AdjustmentAndRemovalReachTheItemOrTheRoot) {
    build();
    String floor("floor"), walker("walker"), rootCheck("onRoot"), armCheck("onArm"), angle("angle"), start("start"),
        end("end"), body("body"), bounds("bounds"), rebuild("rebuild"), arm("arm"), none("none");
    scene->addYCollision(floor, walker, rootCheck, angle, start, end, body, bounds, rebuild);
    scene->addXEvent(floor, arm, walker, armCheck, start, end);
    // The Y collision lives on the floor root and the X event on arm, each as index 0 of its list.
    CollisionObject* onRoot = item("floor", "floor")->collisionList->getObject(0);
    CollisionObject* onArm = item("floor", "arm")->collisionList->getObject(0);

    EXPECT_EQ(scene->getCollisionObject(floor, rootCheck), onRoot);
    EXPECT_EQ(scene->getCollisionObject(floor, arm, armCheck), onArm);
    // Looking up by group alone searches only the root's list, so the event on arm is not found
    // this way.
    EXPECT_EQ(scene->getCollisionObject(floor, armCheck), nullptr);
    EXPECT_EQ(scene->getCollisionObject(none, rootCheck), nullptr);
    EXPECT_EQ(scene->getCollisionObject(floor, none, armCheck), nullptr);

    // Each setter reaches the same record as the matching getter above.
    scene->setCollisionObject(floor, rootCheck);
    scene->setCollisionObject(floor, arm, armCheck);
    scene->setCollisionDistanceFall(floor, rootCheck, 2.5f);
    scene->setCollisionDistanceFall(floor, arm, armCheck, 1.5f);
    scene->setCollisionDistanceLimits(floor, rootCheck, -2.0f, 3.0f);
    scene->setCollisionDistanceLimits(floor, arm, armCheck, -1.0f, 1.0f);
    // An unknown group changes nothing: onRoot keeps 2.5 below.
    scene->setCollisionDistanceFall(none, rootCheck, 9.0f);
    EXPECT_EQ(item("floor", "floor")->selectedCollisionObject, onRoot);
    EXPECT_EQ(item("floor", "arm")->selectedCollisionObject, onArm);
    EXPECT_EQ(onRoot->fallSpeed, 2.5f);
    EXPECT_EQ(onArm->fallSpeed, 1.5f);
    EXPECT_EQ(onRoot->lowerDistanceLimit, -2.0f);
    EXPECT_EQ(onRoot->upperDistanceLimit, 3.0f);
    EXPECT_EQ(onArm->lowerDistanceLimit, -1.0f);

    // Removing by group and check name drops only the root's record; an unknown check name on arm
    // removes nothing.
    scene->removeCollisionObject(floor, rootCheck);
    scene->removeCollisionObject(floor, arm, none);
    EXPECT_EQ(item("floor", "floor")->collisionList->size, 0);
    EXPECT_EQ(item("floor", "arm")->collisionList->size, 1);
    // The whole-list removals clear arm and then the root, leaving no record anywhere.
    scene->removeCollisionObjects(floor, arm);
    scene->removeCollisionObjects(floor);
    EXPECT_EQ(records(), 0);
}

}  // namespace
