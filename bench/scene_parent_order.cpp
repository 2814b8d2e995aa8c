// The per-frame work of a scene over its group roots: the replay of the
// recorded (parent root, child root) pairs, on the ordinary path and on the
// visibility path (only some groups processed), against the build after the
// set of groups changed; and the light list the run rebuilds every frame.
#include <benchmark/benchmark.h>

#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/Scene3d.h"

namespace {

const int kObject = 1;
const int kLight = 2;
const int kCamera = 3;

Scene3d* emptyScene() { return new Scene3d(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true); }

// A group whose root is an item of that kind hanging under the group at the
// 1-based position parent (-1: top level), moved a little along x.
Object3d* addGroup(Scene3d& scene, int kind, int parent) {
    Object3d* group = new Object3d(nullptr, nullptr, nullptr, nullptr, scene.objectList);
    String name("group");
    name += scene.objectList->size;
    scene.objectList->addLast(group, name);
    EngineObject3d* root = new EngineObject3d(kind, nullptr, nullptr, nullptr, scene.objectList, group->children,
                                              false, 0, 0, 0, 0, 0, 0, group);
    group->root = group->addBoneObject(name, String(), root);
    root->currentMotion = new SplineOrLinearHandler(9);
    root->currentMotion->parentGroupIndex = parent;
    root->worldMatrix[3][0] = 0.5f;
    return group;
}

// n object groups where group i hangs under group i / 4 (four children per
// parent), then two lights and a camera at the top level.
void fillScene(Scene3d& scene, int n) {
    for (int i = 0; i < n; ++i) addGroup(scene, kObject, i == 0 ? -1 : i / 4 + 1);
    addGroup(scene, kLight, -1);
    addGroup(scene, kLight, -1);
    scene.currentCamera = addGroup(scene, kCamera, -1)->root;
    scene.resizeTreeSort();
}

void BM_ReplayRootPairs(benchmark::State& state) {
    Scene3d* scene = emptyScene();
    const int n = static_cast<int>(state.range(0));
    fillScene(*scene, n);
    scene->treeSortParentObject(0);
    for (auto _ : state) {
        scene->treeSortParentObject(0);
        benchmark::DoNotOptimize(scene->objectList->getObject(n - 1)->root->worldMatrix[3][0]);
    }
    state.SetItemsProcessed(state.iterations() * (n - 1));
    delete scene;
}
BENCHMARK(BM_ReplayRootPairs)->Arg(16)->Arg(200);

// The visibility path: every other group processed this frame.
void BM_ReplayRootPairsOfVisibleGroups(benchmark::State& state) {
    Scene3d* scene = emptyScene();
    const int n = static_cast<int>(state.range(0));
    fillScene(*scene, n);
    int visible = 0;
    for (int i = 0; i < n; i += 2) scene->visibleList->setObject(scene->objectList->getObject(i), visible++);
    scene->treeSortParentObject(0, scene->visibleList, visible);
    for (auto _ : state) {
        scene->treeSortParentObject(0, scene->visibleList, visible);
        benchmark::DoNotOptimize(scene->objectList->getObject(n - 2)->root->worldMatrix[3][0]);
    }
    state.SetItemsProcessed(state.iterations() * (n - 1));
    for (int i = 0; i < visible; ++i) scene->visibleList->elements[i]->object = nullptr;
    delete scene;
}
BENCHMARK(BM_ReplayRootPairsOfVisibleGroups)->Arg(16)->Arg(200);

void BM_BuildRootOrder(benchmark::State& state) {
    Scene3d* scene = emptyScene();
    fillScene(*scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene->resizeTreeSort();
        scene->treeSortParentObject(0);
    }
    delete scene;
}
BENCHMARK(BM_BuildRootOrder)->Arg(16)->Arg(200);

void BM_LightList(benchmark::State& state) {
    Scene3d* scene = emptyScene();
    fillScene(*scene, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene->getNumberOfLights());
    delete scene;
}
BENCHMARK(BM_LightList)->Arg(16)->Arg(200);

}  // namespace
