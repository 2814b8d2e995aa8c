// The per-frame work of a scene's items before drawing: advance every item's
// motion, evaluate its channels into position, rotation and scale, multiply
// its world matrix and its camera-space matrix. Also the world product alone
// against the same product made of plain 4x4 products.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/FloatLinkedList.h"
#include "foundation/IntLinkedList.h"
#include "items/EngineObject3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"

namespace {

// A scene is a camera plus `count` items, each driven by a nine-channel motion from
// animatedMotion. Each benchmark iteration first evaluates and multiplies the camera and copies
// its world matrix into cameraMatrix, then evaluates, multiplies and camera-transforms every item
// and advances its time. EvaluatedItem holds one item evaluated once at frame 17, plus a saved
// pivot matrix that each product restores first. The last two benchmarks compare
// mulTheMatrisTogetherForObjectAndBones with seven plain mul4x4Matris products that give the same
// world matrix.
const float kSceneLength = 240.0f;

// One channel with spline keys every 30 frames, values varying by item and
// channel.
void keyChannel(SplineOrLinearHandler& motion, int channel, float base, float swing) {
    FloatLinkedList values, frames, tension, continuity, bias;
    IntLinkedList linear;
    // Nine keys at frames 0, 30, ..., 240, so the last key falls on kSceneLength.
    for (int k = 0; k <= 8; ++k) {
        frames.addLast(30.0f * static_cast<float>(k));
        // The factor (k * 7 + channel) % 5 - 2 runs from -2 to 2; for k = 1 and channel 3 it is 10
        // % 5 - 2 = -2, giving base - 2 * swing.
        values.addLast(base + swing * static_cast<float>((k * 7 + channel) % 5 - 2));
        // Every key is a spline key (linear 0) with zero tension, continuity and bias.
        linear.addLast(0);
        tension.addLast(0.0f);
        continuity.addLast(0.0f);
        bias.addLast(0.0f);
    }
    motion.addChannel(channel, values, frames, linear, tension, continuity, bias);
}

SplineOrLinearHandler* animatedMotion(int item) {
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    // Only 13 variants exist: items 0, 13, 26, ... get identical keys.
    float f = static_cast<float>(item % 13);
    // Channels 0-2 swing by 10 around 3f, channels 3-5 by 45 around 10f, and channels 6-8 by 0.2
    // around 1, so those three stay between 0.6 and 1.4.
    for (int c = 0; c < 3; ++c) keyChannel(*motion, c, f * 3.0f, 10.0f);
    for (int c = 3; c < 6; ++c) keyChannel(*motion, c, f * 10.0f, 45.0f);
    for (int c = 6; c < 9; ++c) keyChannel(*motion, c, 1.0f, 0.2f);
    motion->pivotX = 0.5f;
    motion->pivotHeading = f;
    // init runs only after all nine channels and the pivot values are set.
    motion->init();
    return motion;
}

struct Scene {
    std::unique_ptr<EngineObject3d> camera;
    std::vector<std::unique_ptr<EngineObject3d>> items;

    explicit Scene(int count) {
        camera = std::make_unique<EngineObject3d>(3, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0,
                                                  0, 0, nullptr);
        // The camera's motion is assigned directly rather than through addMotion3d as the items'
        // are.
        camera->currentMotion = animatedMotion(0);
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<EngineObject3d>(1, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0,
                                                         0, 0, 0, 0, nullptr);
            String name("motion");
            item->addMotion3d(animatedMotion(i), name);
            items.push_back(std::move(item));
        }
    }
};

void BM_EvaluateAndMultiplyItems(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    EngineObject3d& camera = *scene.camera;
    for (auto _ : state) {
        // The camera is evaluated and copied into cameraMatrix before the item loop, so each
        // addCamera uses this frame's camera.
        camera.startSplineOrLinearHandlerForCamera();
        camera.mulTheMatrisTogetherForCamera();
        Matris::copy4x4Matris(camera.preCalcWorldMatrix, camera.cameraMatrix);
        for (auto& item : scene.items) {
            item->startSplineOrLinearHandler();
            item->mulTheMatrisTogetherForObjectAndBones();
            item->addCamera(&camera);
            // Time advances after the matrices are built, so the next iteration evaluates a later
            // frame.
            item->increaseTime(0.8f, 0.0f, kSceneLength);
        }
        camera.increaseTime(0.8f, 0.0f, kSceneLength);
        benchmark::ClobberMemory();
    }
    // Items per iteration equal the item count; the camera's work is not counted.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EvaluateAndMultiplyItems)->Arg(100)->Arg(1000)->Arg(10000);

// One evaluated item; every product starts from the same fresh evaluation
// (the product scales the pivot row in place).
struct EvaluatedItem {
    std::unique_ptr<EngineObject3d> item;
    float pivot[4][4];

    EvaluatedItem() {
        item = std::make_unique<EngineObject3d>(1, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0,
                                                0, nullptr);
        String name("motion");
        item->addMotion3d(animatedMotion(5), name);
        item->currentMotion->setSceneFrame(17.0f);
        item->startSplineOrLinearHandler();
        Matris::copy4x4Matris(item->pivotMatrix, pivot);
    }
};

void BM_WorldProductExpanded(benchmark::State& state) {
    EvaluatedItem e;
    for (auto _ : state) {
        // Restoring the pivot keeps the in-place scaling from compounding across iterations.
        Matris::copy4x4Matris(e.pivot, e.item->pivotMatrix);
        e.item->mulTheMatrisTogetherForObjectAndBones();
        benchmark::DoNotOptimize(e.item->worldMatrix);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldProductExpanded);

// The same world matrix from seven full 4x4 products.
void BM_WorldProductPlain(benchmark::State& state) {
    EvaluatedItem e;
    EngineObject3d& it = *e.item;
    float s[4][4];
    for (auto _ : state) {
        Matris::copy4x4Matris(e.pivot, it.pivotMatrix);
        // Scales the pivot row in place, mirroring the expanded product.
        it.pivotMatrix[3][0] *= it.scaleX;
        it.pivotMatrix[3][1] *= it.scaleY;
        it.pivotMatrix[3][2] *= it.scaleZ;
        Matris::mul4x4Matris(it.pivotMatrix, it.pivotRotationMatrix, it.workMatrix1);
        Matris::mul4x4Matris(it.workMatrix1, it.bankMatrix, it.workMatrix2);
        Matris::mul4x4Matris(it.workMatrix2, it.pitchMatrix, it.workMatrix3);
        Matris::mul4x4Matris(it.workMatrix3, it.headingMatrix, it.workMatrix4);
        Matris::mul4x4Matris(it.workMatrix4, it.positionMatrix, it.workMatrix1);
        // The scale matrix goes on the left as the seventh product.
        Matris::clear4x4Matris(s);
        s[0][0] = it.scaleX;
        s[1][1] = it.scaleY;
        s[2][2] = it.scaleZ;
        Matris::mul4x4Matris(s, it.workMatrix1, it.worldMatrix);
        benchmark::DoNotOptimize(it.worldMatrix);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldProductPlain);

}  // namespace
