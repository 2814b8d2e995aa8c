// Bones and skinning: the influences and weights a bone set-up leaves, the
// per-frame deformation of the object's model, and what a damaged or
// unusual scene (cycles, missing weights, odd list lengths) does to them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "assets/LwoLoader.h"
#include "assets/ModelFixture.h"
#include "foundation/FloatArrayList.h"
#include "items/Object3dChildObject.h"
#include "items/SceneItems.h"

using namespace itemtest;
using modeltest::Vertex;

namespace {

// One object item with a drawable model and the bones that deform it, in
// one group, set up the way a loaded scene sets them up.
class Skin : public ::testing::Test {
protected:
    std::unique_ptr<LwoLoader> model;
    std::unique_ptr<Object3d> group;
    EngineObject3d* object = nullptr;

    // A new model of the vertices (fanned into triangles), every model
    // weight 1, and a new group holding an object item that shows it.
    void useVertices(const std::vector<Vertex>& vertices) {
        group.reset(new Object3d(nullptr, nullptr, nullptr, nullptr, nullptr));
        model.reset(new LwoLoader(nullptr, nullptr, nullptr));
        std::vector<modeltest::Triangle> triangles;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) triangles.push_back({0, i, i + 1});
        modeltest::makeDrawable(*model, vertices, triangles);
        model->boneWeights->head->object->clearBuffer(1.0f);
        String path("object"), groupName("G");
        object = group->addLwoObject(path, true, groupName, group.get());
        giveMotion(object, standingMotion(Pose()));
        object->lwoLoad(model.get());
        group->root = object;
    }

    // A bone of the object resting at rest, length long, standing in its
    // motion at pose, with its parent named (none when null).
    EngineObject3d* addBone(const char* name, const Pose& rest, float length, const Pose& pose, int falloff = 0,
                            const char* parent = nullptr) {
        EngineObject3d* bone = group->addBoneObject(String(name), String("G"), newBone());
        bone->boneOwner = object;
        bone->boneRestPositionX = rest.x;
        bone->boneRestPositionY = rest.y;
        bone->boneRestPositionZ = rest.z;
        bone->boneRestHeading = rest.heading;
        bone->boneRestPitch = rest.pitch;
        bone->boneRestBank = rest.bank;
        bone->boneRestLength = length;
        bone->boneFalloffType = falloff;
        SplineOrLinearHandler* motion = standingMotion(pose);
        if (parent != nullptr) {
            motion->parentByName = 1;
            motion->parentName = String(parent);
        }
        giveMotion(bone, motion);
        return bone;
    }

    EngineObject3d* addRestingBone(const char* name, const Pose& rest, float length, int falloff = 0) {
        return addBone(name, rest, length, rest, falloff);
    }

    static EngineObject3d* newBone() {
        return new EngineObject3d(kBone, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0,
                                  nullptr);
    }

    // What the scene does once it is loaded: parents resolved and every
    // bone's rest set-up in the order of the children, then the object's
    // weights and matrices and the bones' chains.
    void setUpBones() {
        group->correctParentName();
        group->createBones();
    }

    // What the draw does first every frame.
    void frame() {
        object->updateBoneMatrix();
        object->handleBones();
    }

    static float influence(EngineObject3d* bone, int v) { return bone->boneDistanceList->head->object->getFloat(v); }
    static float weight(EngineObject3d* bone, int v) { return bone->boneWeightList->head->object->getFloat(v); }

    void expectDeformed(int v, float x, float y, float z, float tolerance) {
        EXPECT_NEAR(x, model->boneX->getFloat(v), tolerance) << "vertex " << v;
        EXPECT_NEAR(y, model->boneY->getFloat(v), tolerance) << "vertex " << v;
        EXPECT_NEAR(z, model->boneZ->getFloat(v), tolerance) << "vertex " << v;
    }

    void expectAtRest(int v, float tolerance) {
        expectDeformed(v, model->vertexX->getFloat(v), model->vertexY->getFloat(v), model->vertexZ->getFloat(v),
                       tolerance);
    }
};

// Two bones along z, one at x = 0 and one at x = 3, both of length 1.
TEST_F(Skin, InfluencesFallOffWithDistanceAndWeightsShareThem) {
    useVertices({{2.0f, 0.0f, 0.5f}, {1.5f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.5f}, {2.0f, 0.0f, 0.5f}});
    model->boneWeights->head->object->setFloat(0.0f, 3);
    EngineObject3d* a = addRestingBone("a", Pose(), 1.0f);
    EngineObject3d* b = addRestingBone("b", at(3.0f, 0.0f, 0.0f), 1.0f);

    setUpBones();

    struct Row {
        int vertex;
        float influenceA, influenceB, weightA, weightB;
    };
    const Row rows[] = {
        {0, 1.0f / 16.0f, 1.0f, 1.0f / 17.0f, 16.0f / 17.0f},  // distances 2 and 1
        {1, 1.0f / 5.0625f, 1.0f / 5.0625f, 0.5f, 0.5f},       // equal distances
        {2, 0.0f, 1.0f / 81.0f, 0.0f, 1.0f},                   // on bone a's segment
        {3, 0.0f, 0.0f, 0.0f, 0.0f},                           // model weight 0
    };
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(r.influenceA, influence(a, r.vertex)) << "vertex " << r.vertex;
        EXPECT_FLOAT_EQ(r.influenceB, influence(b, r.vertex)) << "vertex " << r.vertex;
        EXPECT_FLOAT_EQ(r.weightA, weight(a, r.vertex)) << "vertex " << r.vertex;
        EXPECT_FLOAT_EQ(r.weightB, weight(b, r.vertex)) << "vertex " << r.vertex;
    }
    EXPECT_EQ(2, object->boneList->count);
    ASSERT_NE(nullptr, object->boneMatrixList);
    EXPECT_EQ(2, object->boneMatrixList->size);
}

TEST_F(Skin, FalloffTypeSetsThePowerOfTheDistance) {
    struct Case {
        int falloff;
        float influence;
    };
    for (Case c : {Case{-2, 0.5f}, Case{-1, 0.25f}, Case{0, 1.0f / 16.0f}, Case{1, 1.0f / 256.0f},
                   Case{2, 1.0f / 65536.0f}, Case{7, 1.0f / 65536.0f}}) {
        useVertices({{2.0f, 0.0f, 0.5f}, {2.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}});
        EngineObject3d* bone = addRestingBone("bone", Pose(), 1.0f, c.falloff);
        setUpBones();
        EXPECT_FLOAT_EQ(c.influence, influence(bone, 0)) << "falloff " << c.falloff;
    }
}

// A bone without a rest length is a point: vertices weigh by their distance
// to it instead of turning into no number at all.
TEST_F(Skin, BoneWithoutLengthWeighsByDistanceToItsBase) {
    useVertices({{2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -3.0f}});
    EngineObject3d* bone = addRestingBone("bone", Pose(), 0.0f);

    setUpBones();

    EXPECT_FLOAT_EQ(1.0f / 16.0f, influence(bone, 0));
    EXPECT_FLOAT_EQ(1.0f, influence(bone, 1));
    EXPECT_FLOAT_EQ(1.0f / 81.0f, influence(bone, 2));
    EXPECT_FLOAT_EQ(1.0f, weight(bone, 2));
}

// With the steepest fall-off (distance to the 16th power) vertices very near
// or very far from the bones leave the float range; they still get finite
// weights, and a vertex no bone reaches keeps its place.
TEST_F(Skin, SteepFalloffStaysFiniteAndUnreachedVerticesStay) {
    useVertices({{0.001f, 0.0f, 0.5f}, {1000.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}});
    Pose turnedAtOrigin = turned(Pose(), 90.0f, 0.0f, 0.0f);
    EngineObject3d* a = addBone("a", Pose(), 1.0f, turnedAtOrigin, 2);
    EngineObject3d* b = addBone("b", Pose(), 2.0f, turnedAtOrigin, 2);

    setUpBones();
    frame();

    EXPECT_GT(weight(a, 0), 0.0f);
    EXPECT_FLOAT_EQ(1.0f, weight(a, 0) + weight(b, 0));
    EXPECT_EQ(0.0f, weight(a, 1) + weight(b, 1));
    // Both bones turn about the origin: the near vertex turns with them and
    // the unreached one stays.
    const float angle = 90.0f * 3.14f / 180.0f;
    expectDeformed(0, 0.001f * std::cos(angle) + 0.5f * std::sin(angle), 0.0f,
                   -0.001f * std::sin(angle) + 0.5f * std::cos(angle), 1e-5f);
    expectAtRest(1, 0.0f);
}

TEST_F(Skin, RestPoseLeavesTheVerticesAtRest) {
    useVertices({{0.5f, 0.0f, 0.2f}, {-0.5f, 0.3f, 0.8f}, {0.0f, -0.4f, 1.5f}});
    addRestingBone("bone", turned(at(0.0f, 0.0f, 0.0f), 0.0f, 0.0f, 0.0f), 1.0f);

    setUpBones();
    frame();

    for (int v = 0; v < 3; ++v) expectAtRest(v, 1e-5f);
}

// A bone turned by 90 degrees of heading carries the vertices round the y
// axis through its base.
TEST_F(Skin, HeadingNinetyTurnsTheVerticesAboutTheBoneBase) {
    for (float baseX : {0.0f, 1.0f}) {
        const std::vector<Vertex> vertices = {{0.5f, 0.0f, 0.2f}, {-0.5f, 0.3f, 0.8f}, {0.0f, -0.4f, 1.5f}};
        useVertices(vertices);
        addBone("bone", at(baseX, 0.0f, 0.0f), 1.0f, turned(at(baseX, 0.0f, 0.0f), 90.0f, 0.0f, 0.0f));

        setUpBones();
        frame();

        const float a = 90.0f * 3.14f / 180.0f;
        for (int v = 0; v < 3; ++v) {
            float x = vertices[v].x - baseX;
            float z = vertices[v].z;
            expectDeformed(v, x * std::cos(a) + z * std::sin(a) + baseX, vertices[v].y,
                           -x * std::sin(a) + z * std::cos(a), 1e-5f);
        }
    }
}

// The scene may list a child bone before its parent: the child's rest
// matrix still takes the parent in, so the rest pose moves nothing.
TEST_F(Skin, ChildListedBeforeParentRestsOnItsParent) {
    useVertices({{1.5f, 0.3f, 0.0f}, {1.5f, -0.3f, 0.0f}, {1.2f, 0.0f, 0.3f}, {0.4f, 0.2f, 0.0f}});
    Pose childRest = at(0.0f, 0.0f, 1.0f);
    Pose parentRest = turned(Pose(), 90.0f, 0.0f, 0.0f);
    EngineObject3d* child = addBone("child", childRest, 1.0f, childRest, 0, "parent");
    addBone("parent", parentRest, 1.0f, parentRest);

    setUpBones();

    float own[4][4], parent[4][4], rest[4][4];
    worldOf(childRest, own);
    worldOf(parentRest, parent);
    Matris::mul4x4Matris(own, parent, rest);
    Matris::inverse4x4Matris(rest);
    EXPECT_LT(matrixDistance(child->boneRestInverse, rest), 1e-5f);
    EXPECT_EQ(2, child->reserveTreeList->size);

    frame();
    for (int v = 0; v < 4; ++v) expectAtRest(v, 1e-4f);
}

TEST_F(Skin, ModelWithoutWeightsLeavesTheObjectUnboned) {
    useVertices({{0.5f, 0.0f, 0.2f}, {-0.5f, 0.3f, 0.8f}, {0.0f, -0.4f, 1.5f}});
    delete model->boneWeights;
    model->boneWeights = nullptr;
    model->boneX->clearBuffer(7.0f);
    addBone("bone", Pose(), 1.0f, turned(Pose(), 90.0f, 0.0f, 0.0f));

    setUpBones();
    frame();

    EXPECT_EQ(nullptr, object->boneMatrixList);
    EXPECT_FLOAT_EQ(7.0f, model->boneX->getFloat(0));
}

// A vertex that a bone's influence cannot reach from any bone (here it lies
// on both segments) keeps its rest position instead of dropping to the
// origin.
TEST_F(Skin, VertexWithoutAnyWeightKeepsItsRestPosition) {
    useVertices({{0.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 0.5f}});
    addBone("a", Pose(), 1.0f, turned(Pose(), 90.0f, 0.0f, 0.0f));
    addBone("b", Pose(), 2.0f, turned(Pose(), 90.0f, 0.0f, 0.0f));

    setUpBones();
    frame();

    expectAtRest(0, 0.0f);
    EXPECT_GT(std::fabs(model->boneZ->getFloat(1) - 0.5f), 0.5f);
}

TEST_F(Skin, CyclicBoneParentsEnd) {
    useVertices({{0.5f, 0.0f, 0.2f}, {-0.5f, 0.3f, 0.8f}, {0.0f, -0.4f, 1.5f}});
    addBone("a", Pose(), 1.0f, Pose(), 0, "b");
    addBone("b", at(0.0f, 0.0f, 1.0f), 1.0f, at(0.0f, 0.0f, 1.0f), 0, "a");
    EngineObject3d* self = addBone("self", at(1.0f, 0.0f, 0.0f), 1.0f, at(1.0f, 0.0f, 0.0f), 0, "self");

    setUpBones();
    frame();

    EXPECT_EQ(1, self->reserveTreeList->size);
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(std::isfinite(model->boneX->getFloat(v)));
}

// The vertex lists of a model need not agree in length: nothing is read or
// written past the shortest (the sanitizer build checks the accesses).
TEST_F(Skin, ShortListsBoundEveryLoop) {
    useVertices({{0.5f, 0.0f, 0.2f}, {-0.5f, 0.3f, 0.8f}, {0.0f, -0.4f, 1.5f}, {0.1f, 0.1f, 0.1f}});
    delete model->transformedX;
    model->transformedX = new FloatArrayList(2);
    delete model->boneY;
    model->boneY = new FloatArrayList(3);
    EngineObject3d* bone = addBone("bone", Pose(), 1.0f, turned(Pose(), 90.0f, 0.0f, 0.0f));

    setUpBones();
    frame();

    EXPECT_EQ(2, bone->boneRestXList->head->object->size);
    EXPECT_EQ(2, bone->boneWeightList->head->object->size);
    // Vertex 2 has no bone weight: it stays.
    expectAtRest(2, 0.0f);
    EXPECT_NE(model->vertexX->getFloat(0), model->boneX->getFloat(0));
}

// A bone registered without any per-vertex data counts as no influence.
TEST_F(Skin, BoneWithoutDataCountsAsNoInfluence) {
    useVertices({{0.5f, 0.0f, 0.2f}, {-0.5f, 0.3f, 0.8f}, {0.0f, -0.4f, 1.5f}});
    EngineObject3d* bare = group->addBoneObject(String("bare"), String("G"), newBone());
    object->addBone(bare);
    EngineObject3d* bone = addBone("bone", Pose(), 1.0f, Pose());

    setUpBones();
    frame();

    EXPECT_FLOAT_EQ(1.0f, weight(bone, 0));
    for (int v = 0; v < 3; ++v) expectAtRest(v, 1e-5f);
}

// Bones that are group roots find their parent bones through the scene's
// groups; a bone of another model on the way is passed over and the walk
// goes on through its parent group.
TEST(SceneBones, ChainPassesOverBonesOfAnotherModel) {
    LwoLoader own(nullptr, nullptr, nullptr), other(nullptr, nullptr, nullptr);
    const std::vector<Vertex> vertices = {{0.5f, 0.0f, 0.2f}, {-0.5f, 0.3f, 1.8f}, {0.0f, -0.4f, 2.5f}};
    modeltest::makeDrawable(own, vertices, {{0, 1, 2}});
    modeltest::makeDrawable(other, vertices, {{0, 1, 2}});
    own.boneWeights->head->object->clearBuffer(1.0f);
    SceneGroups scene;
    EngineObject3d* object = scene.addGroupRoot("object", kObject, Pose());
    object->lwoLoad(&own);
    EngineObject3d* stranger = scene.addGroupRoot("stranger", kObject, Pose());
    stranger->lwoLoad(&other);
    Pose parentRest = turned(Pose(), 90.0f, 0.0f, 0.0f);
    Pose foreignRest = at(0.0f, 5.0f, 0.0f);
    Pose childRest = at(0.0f, 0.0f, 1.0f);
    EngineObject3d* parent = scene.addGroupRoot("parent", kBone, parentRest);
    EngineObject3d* foreign = scene.addGroupRoot("foreign", kBone, foreignRest, 3);
    EngineObject3d* child = scene.addGroupRoot("child", kBone, childRest, 4);
    const Pose* rests[] = {&parentRest, &foreignRest, &childRest};
    EngineObject3d* bones[] = {parent, foreign, child};
    for (int i = 0; i < 3; ++i) {
        bones[i]->boneOwner = i == 1 ? stranger : object;
        bones[i]->boneRestPositionX = rests[i]->x;
        bones[i]->boneRestPositionY = rests[i]->y;
        bones[i]->boneRestPositionZ = rests[i]->z;
        bones[i]->boneRestHeading = rests[i]->heading;
        bones[i]->boneRestLength = 1.0f;
    }

    // The scene's bone fix-up: the child first, as a scene file may list it.
    for (EngineObject3d* bone : {child, foreign, parent}) bone->preCalcBoneRestPostion();
    for (int g = 0; g < scene.groups.size; ++g) scene.group(g)->createBones();

    ASSERT_EQ(2, child->reserveTreeList->size);
    EXPECT_EQ(parent, child->reserveTreeList->getObject(1)->item);
    float own4[4][4], parent4[4][4], rest[4][4];
    worldOf(childRest, own4);
    worldOf(parentRest, parent4);
    Matris::mul4x4Matris(own4, parent4, rest);
    Matris::inverse4x4Matris(rest);
    EXPECT_LT(matrixDistance(child->boneRestInverse, rest), 1e-5f);
    EXPECT_EQ(2, object->boneList->count);
    EXPECT_EQ(1, stranger->boneList->count);
}

}  // namespace
