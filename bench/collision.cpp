// The per-frame collision work of a scene item: a ground-following probe
// over a floor grid, an event probe that first places the whole floor in
// world space, and the view-volume test of one mesh inside another.
#include <benchmark/benchmark.h>

#include "assets/LwoLoader.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "items/CollisionObject.h"
#include "items/EngineObject3d.h"

namespace {

// A grid of cells x cells squares (two triangles each) from -1 to 1 in x and
// z at height y, with planes and collision lists.
void makeGrid(LwoLoader& model, int cells, float y) {
    const int side = cells + 1;
    const int vertices = side * side;
    const int triangles = 2 * cells * cells;
    model.vertexX = new FloatArrayList(vertices);
    model.vertexY = new FloatArrayList(vertices);
    model.vertexZ = new FloatArrayList(vertices);
    for (int v = 0; v < vertices; ++v) {
        model.vertexX->setFloat(-1.0f + 2.0f * (v % side) / cells, v);
        model.vertexY->setFloat(y, v);
        model.vertexZ->setFloat(-1.0f + 2.0f * (v / side) / cells, v);
    }
    model.corner1 = new IntArrayList(triangles);
    model.corner2 = new IntArrayList(triangles);
    model.corner3 = new IntArrayList(triangles);
    for (int cell = 0; cell < cells * cells; ++cell) {
        const int v = (cell / cells) * side + cell % cells;
        const int t = 2 * cell;
        const int corners[2][3] = {{v, v + 1, v + side + 1}, {v, v + side + 1, v + side}};
        for (int k = 0; k < 2; ++k) {
            model.corner1->setInt(corners[k][0], t + k);
            model.corner2->setInt(corners[k][1], t + k);
            model.corner3->setInt(corners[k][2], t + k);
        }
    }
    model.makeNormalsWithDistanceCollision(triangles);
    model.collisionX = new FloatArrayList(vertices);
    model.collisionY = new FloatArrayList(vertices);
    model.collisionZ = new FloatArrayList(vertices);
    model.collisionNormalX = new FloatArrayList(triangles);
    model.collisionNormalY = new FloatArrayList(triangles);
    model.collisionNormalZ = new FloatArrayList(triangles);
    model.collisionDistance = new FloatArrayList(triangles);
}

void placeAt(EngineObject3d& item, float x, float y, float z) {
    item.worldMatrix[3][0] = x;
    item.worldMatrix[3][1] = y;
    item.worldMatrix[3][2] = z;
}

// A floor grid owner and a probe through its far corner, so that every
// triangle is tested before the hit.
struct FloorProbe {
    LwoLoader floor{nullptr, nullptr, nullptr};
    EngineObject3d owner, top, bottom;

    explicit FloorProbe(int cells) {
        makeGrid(floor, cells, 0.0f);
        owner.model = &floor;
        placeAt(top, 0.99f, 1.0f, 0.995f);
        placeAt(bottom, 0.99f, -1.0f, 0.995f);
    }
};

void BM_GroundProbe(benchmark::State& state) {
    FloorProbe scene(static_cast<int>(state.range(0)));
    CollisionObject record(1, &scene.top, &scene.top, &scene.bottom, &scene.top);
    for (auto _ : state) {
        scene.owner.calcCollision(1.0f, &record);
        benchmark::DoNotOptimize(record.groundOffset);
    }
    state.SetItemsProcessed(state.iterations() * scene.floor.corner1->size);
}
BENCHMARK(BM_GroundProbe)->Arg(8)->Arg(32);

// The event probe first places the whole floor in world space.
void BM_EventProbe(benchmark::State& state) {
    FloorProbe scene(static_cast<int>(state.range(0)));
    CollisionObject record(2, &scene.top, &scene.bottom);
    for (auto _ : state) {
        scene.owner.calcCollisionEvent(1.0f, &record);
        benchmark::DoNotOptimize(record.eventHitType2);
    }
    state.SetItemsProcessed(state.iterations() * scene.floor.corner1->size);
}
BENCHMARK(BM_EventProbe)->Arg(8)->Arg(32);

// A grid under another grid without touching it: every triangle pair of the
// intersection phase is tried before the containment phase answers.
void BM_MeshInsideMesh(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    LwoLoader volumeModel(nullptr, nullptr, nullptr);
    LwoLoader testedModel(nullptr, nullptr, nullptr);
    makeGrid(volumeModel, cells, 1.0f);
    makeGrid(testedModel, cells, 0.0f);
    EngineObject3d volume, tested;
    volume.model = &volumeModel;
    tested.model = &testedModel;
    tested.scaleX = tested.scaleY = tested.scaleZ = 0.5f;
    for (auto _ : state) benchmark::DoNotOptimize(volume.checkObjectInsideObject(&tested));
    state.SetItemsProcessed(state.iterations() * volumeModel.corner1->size * testedModel.corner1->size);
}
BENCHMARK(BM_MeshInsideMesh)->Arg(4)->Arg(8);

}  // namespace
