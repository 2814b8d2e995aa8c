// The per-frame parent passes of one object group: the scale pass and the
// transform pass replayed from the cached pair order, against the build of
// that order after a structural change.
#include <benchmark/benchmark.h>

#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"

namespace {

// A group of n line items in a tree where item i hangs under item i / 4
// (four children per parent), each with a small translation.
void fillGroup(Object3d& group, int n) {
    for (int i = 0; i < n; ++i) {
        String name("item");
        name += i;
        EngineObject3d* item = group.addLine(name, 0, 0, 0, 0, 0, 0, &group);
        item->currentMotion->parentIndex = i == 0 ? -1 : i / 4 + 1;
        item->worldMatrix[3][0] = 0.5f;
        item->worldMatrix[3][1] = 0.25f;
    }
}

void BM_ReplayParentPasses(benchmark::State& state) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    const int n = static_cast<int>(state.range(0));
    fillGroup(group, n);
    group.treeSortParentObject(1);
    group.treeSortParentObject(0);
    for (auto _ : state) {
        group.treeSortParentObject(1);
        group.treeSortParentObject(0);
        benchmark::DoNotOptimize(group.children->getObject(n - 1)->worldMatrix[3][0]);
    }
    state.SetItemsProcessed(state.iterations() * (n - 1));
}
BENCHMARK(BM_ReplayParentPasses)->Arg(16)->Arg(200);

void BM_BuildParentOrder(benchmark::State& state) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    const int n = static_cast<int>(state.range(0));
    fillGroup(group, n);
    for (auto _ : state) {
        group.resizeTree();
        group.treeSortParentObject(1);
        group.treeSortParentObject(0);
    }
}
BENCHMARK(BM_BuildParentOrder)->Arg(16)->Arg(200);

}  // namespace
