// Which groups a frame of a scene animates and draws: every group, or, with
// a "pyramid" view volume, the groups of the draw list and those the volume
// finds.
#include <string>
#include <vector>

#include "SceneGroups.h"

namespace {

const int kObject = 1;
const int kCamera = 3;

struct PathCase {
    const char* volumeName;  // "pyramid" turns the visibility path on
    bool checkBoxed;         // the volume checks the boxed group, which it never meets
    std::vector<std::string> processed;
};

class ProcessedGroupsTest : public SceneGroupsTest, public ::testing::WithParamInterface<PathCase> {
protected:
    // The volume, a plain group, a group holding an "insidebox" (left out of
    // the draw list) and the camera, each armed to freeze once it is drawn
    // and standing at a mark its own evaluation replaces.
    void SetUp() override {
        Object3d* volume = addGroup(GetParam().volumeName, kObject);
        addGroup("Plain", kObject);
        Object3d* boxed = addGroup("Boxed", kObject);
        addItem(boxed, "insidebox", kObject);
        scene.currentCamera = addGroup("Camera", kCamera)->root;
        // The boxed root has no model, so the volume never meets it.
        if (GetParam().checkBoxed) volume->root->addCollisionObject(4, String("Boxed"), boxed->root, boxed);
        scene.resizeTreeSort();
        for (int i = 0; i < groupCount(); ++i) {
            Object3d* group = scene.objectList->getObject(i);
            group->updateState = 1;
            group->updateDistance = -1.0f;
            placeAt(group, 99.0f);
        }
        scene.sceneLength = 100.0f;
        scene.renderWidth = 8;
        scene.renderHeight = 6;
    }

    // The groups the frame processed: frozen after their draw, each also
    // evaluated (its mark replaced). The others keep their state (a checked
    // group's root is placed by the volume's check all the same).
    std::vector<std::string> processedGroups() {
        std::vector<std::string> processed;
        for (int i = 0; i < groupCount(); ++i) {
            Object3d* group = scene.objectList->getObject(i);
            if (group->updateState != 2) continue;
            EXPECT_NE(worldX(group), 99.0f) << group->root->name.data;
            processed.push_back(group->root->name.data);
        }
        return processed;
    }
};

TEST_P(ProcessedGroupsTest, OneFrame) {
    scene.run(1.0f);
    EXPECT_EQ(processedGroups(), GetParam().processed);
    EXPECT_EQ(scene.sceneTime, 1.0f);
    // The visible list only borrowed its groups: all four are still there.
    EXPECT_EQ(groupCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProcessedGroupsTest,
    ::testing::Values(
        // Without a volume every group runs.
        PathCase{"volume", true, {"volume", "Plain", "Boxed", "Camera"}},
        // A volume whose checks find nothing: the draw-list groups only, so
        // the boxed group is neither animated nor drawn.
        PathCase{"pyramid", true, {"pyramid", "Plain", "Camera"}},
        // A volume without checks makes no check at all: every group runs.
        PathCase{"pyramid", false, {"pyramid", "Plain", "Boxed", "Camera"}}));

}  // namespace
