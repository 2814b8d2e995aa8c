// Writing a model's binary cache file (and reading it back) for models of
// growing size: both must stay linear in the polygon count.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "assets/LwoLoader.h"
#include "assets/ModelCacheContent.h"
#include "assets/SGI.h"

namespace {

// A strip of P triangles over P + 2 vertices, every polygon untextured.
void fillStrip(ModelCacheContent& content, int polygons) {
    // Triangle i uses vertices i, i + 1 and i + 2, so P polygons need P + 2 vertices. For example,
    // 1000 polygons give 1002 vertices, and the last triangle (999) reaches index 1001, the
    // highest one.
    content.makeGeometry(polygons, polygons + 2);
    for (int i = 0; i < polygons; ++i) {
        content.corner1->setInt(i, i);
        content.corner2->setInt(i + 1, i);
        content.corner3->setInt(i + 2, i);
    }
    for (int j = 0; j < polygons + 2; ++j) {
        // Consecutive points run (j, j % 2, 10), zigzagging between y = 0 and y = 1, so no three
        // neighbours lie on a line and no triangle is flat.
        content.vertexX->setFloat(static_cast<float>(j), j);
        content.vertexY->setFloat(static_cast<float>(j % 2), j);
        content.vertexZ->setFloat(10.0f, j);
    }
    content.makeAttributes(0);
    content.colour->clearBuffer(0xFF0000);
    content.texture->clearBuffer(-1);
}

// mkstemp creates a uniquely named file and closes its descriptor at once, so only the path is
// kept; the destructor unlinks it.
struct TempFile {
    TempFile() {
        char pattern[] = "/tmp/model_cache_bench.XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path = pattern;
    }
    ~TempFile() { unlink(path.c_str()); }
    std::string path;
};

}  // namespace

static void BM_ModelCacheWrite(benchmark::State& state) {
    const int polygons = static_cast<int>(state.range(0));
    ModelCacheContent content;
    fillStrip(content, polygons);
    TempFile file;
    LwoLoader model(nullptr, nullptr, nullptr);
    model.vertbinPath = String(file.path.c_str());
    // The same file is rewritten on every iteration, and the result goes through DoNotOptimize so
    // the call is kept.
    for (auto _ : state) benchmark::DoNotOptimize(model.writeBinList(content));
    state.SetComplexityN(polygons);
}
// Multiplier 10 over 1000 to 100000 runs 1000, 10000 and 100000 polygons, for the oN fit.
BENCHMARK(BM_ModelCacheWrite)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

static void BM_ModelCacheRead(benchmark::State& state) {
    const int polygons = static_cast<int>(state.range(0));
    ModelCacheContent content;
    fillStrip(content, polygons);
    TempFile file;
    LwoLoader model(nullptr, nullptr, nullptr);
    model.vertbinPath = String(file.path.c_str());
    // The file is written once, before timing, so only reading is measured.
    model.writeBinList(content);
    for (auto _ : state) {
        // Set back to 2 before each read, so every iteration starts readBinList from the same load
        // state.
        model.modelLoadState = 2;
        benchmark::DoNotOptimize(model.readBinList());
    }
    state.SetComplexityN(polygons);
}
BENCHMARK(BM_ModelCacheRead)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
