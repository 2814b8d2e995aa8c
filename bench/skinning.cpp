// The bone pass of a drawn boned object, run once per frame before its
// vertices go to camera space: every bone's matrix through its chain of
// parent bones, then the weighted sum of every vertex over the bones. The
// model is a tube of a few thousand vertices along a chain of six bones, each
// bone hanging from the one before.
#include <benchmark/benchmark.h>

#include <cmath>

#include "assets/LwoLoader.h"
#include "foundation/FloatArrayList.h"
#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "items/EngineObject3d.h"
#include "items/SplineOrLinearHandler.h"

namespace {

const int kRings = 200;
const int kRingVertices = 20;
const int kVertices = kRings * kRingVertices;
const int kBones = 6;

FloatArrayList* filled(int n) { return new FloatArrayList(n); }

// A tube of radius 0.5 from z = 0 to z = kBones, with every model weight 1.
void makeTube(LwoLoader& model) {
    model.vertexX = filled(kVertices);
    model.vertexY = filled(kVertices);
    model.vertexZ = filled(kVertices);
    for (int ring = 0; ring < kRings; ++ring) {
        for (int k = 0; k < kRingVertices; ++k) {
            int v = ring * kRingVertices + k;
            float angle = 6.2831853f * static_cast<float>(k) / kRingVertices;
            model.vertexX->setFloat(0.5f * std::cos(angle), v);
            model.vertexY->setFloat(0.5f * std::sin(angle), v);
            model.vertexZ->setFloat(static_cast<float>(kBones) * static_cast<float>(ring) / kRings, v);
        }
    }
    model.transformedX = filled(kVertices);
    model.boneX = filled(kVertices);
    model.boneY = filled(kVertices);
    model.boneZ = filled(kVertices);
    model.boneWeights = new ObjectLinkedList<FloatArrayList>();
    FloatArrayList* weights = filled(kVertices);
    weights->clearBuffer(1.0f);
    model.boneWeights->addLast(weights, String("weights"));
}

// A motion standing at (0, 0, z) turned by heading, child of item parent
// (1-based, -1 none).
SplineOrLinearHandler* standing(float z, float heading, int parent) {
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    const float values[9] = {0.0f, 0.0f, z, heading, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 9; ++i) motion->empty(i, values[i]);
    motion->parentIndex = parent;
    return motion;
}

struct BonedTube {
    LwoLoader model{nullptr, nullptr, nullptr};
    ObjectArrayList<EngineObject3d> children;
    EngineObject3d* object;

    BonedTube() {
        makeTube(model);
        object = newItem(1, "tube");
        object->lwoLoad(&model);
        for (int j = 0; j < kBones; ++j) {
            EngineObject3d* bone = newItem(4, "bone");
            bone->boneOwner = object;
            bone->boneRestPositionZ = j == 0 ? 0.0f : 1.0f;
            bone->boneRestLength = 1.0f;
            // Bone j sits at position j + 2 of the children and hangs from
            // the bone before it.
            String name("motion");
            bone->addMotion3d(standing(bone->boneRestPositionZ, 10.0f, j == 0 ? -1 : j + 1), name);
        }
        for (int i = 1; i <= kBones; ++i) children.getObject(i)->preCalcBoneRestPostion();
        object->createBoneSkinInfo();
        for (int i = 1; i <= kBones; ++i) children.getObject(i)->makeReserveTreeListBone();
    }

    EngineObject3d* newItem(int kind, const char* name) {
        EngineObject3d* item =
            new EngineObject3d(kind, nullptr, nullptr, nullptr, nullptr, &children, false, 0, 0, 0, 0, 0, 0, nullptr);
        children.addLast(item, String(name));
        return item;
    }
};

void BM_BoneMatrices(benchmark::State& state) {
    BonedTube tube;
    for (auto _ : state) {
        tube.object->updateBoneMatrix();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_BoneMatrices);

void BM_SkinVertices(benchmark::State& state) {
    BonedTube tube;
    tube.object->updateBoneMatrix();
    for (auto _ : state) {
        tube.object->handleBones();
        benchmark::DoNotOptimize(tube.model.boneX->data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_SkinVertices);

void BM_BonePassPerFrame(benchmark::State& state) {
    BonedTube tube;
    for (auto _ : state) {
        tube.object->updateBoneMatrix();
        tube.object->handleBones();
        benchmark::DoNotOptimize(tube.model.boneX->data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_BonePassPerFrame);

}  // namespace
