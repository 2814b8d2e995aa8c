// Importing a UV-mapped LightWave object and writing its full model cache
// text, for grids of growing size (the largest about 50,000 triangles): the
// import must stay close to linear in the triangles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "../tests/importer/LwoWriter.h"
#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/BinaryInput.h"
#include "foundation/IntArrayList.h"
#include "importer/LwoChunkWalk.h"
#include "render/ScreenHandler.h"

namespace {

void convertGrid(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    const lwotest::Bytes bytes = lwotest::uvGrid(cells);
    for (auto _ : state) {
        ObjectLinkedList<SGI> textures;
        textures.addLast(new SGI(), String("NULL"));
        ScreenHandler screen;
        LwoLoader model(&textures, nullptr, &screen);
        model.lwoInput = new BinaryInput();
        char* copy = static_cast<char*>(malloc(bytes.size()));
        memcpy(copy, bytes.data(), bytes.size());
        model.lwoInput->setInternBuffer(copy, static_cast<int>(bytes.size()));
        LwoChunkWalk::import(model);
        int length = 0;
        char* text = model.vertexListText(2, &length);
        benchmark::DoNotOptimize(text);
        free(text);
    }
    state.counters["triangles"] = 2.0 * cells * cells;
}

}  // namespace

BENCHMARK(convertGrid)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);
