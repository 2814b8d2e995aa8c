// Every item of a scene advances and evaluates its nine keyframe channels
// (position, rotation, scale) once per frame. One iteration here is one item's
// frame: the per-frame advance of a nine-channel motion and the read of its
// nine values, over keys as the scene files give them (mostly splines, some
// linear segments, repeating and constant end behaviours) and through the
// scene wrap.
#include <benchmark/benchmark.h>

#include "foundation/FloatLinkedList.h"
#include "foundation/IntLinkedList.h"
#include "items/SplineOrLinearHandler.h"

namespace {

const float kSceneLength = 600.0f;

void fillMotion(SplineOrLinearHandler& motion, int keys) {
    for (int channel = 0; channel < 9; ++channel) {
        FloatLinkedList values, frames, tension, continuity, bias;
        IntLinkedList linear;
        for (int k = 0; k < keys; ++k) {
            frames.addLast(static_cast<float>(k * 480 / keys));
            values.addLast(static_cast<float>((k * 37 + channel * 11) % 50) - 25.0f);
            linear.addLast(k % 5 == 4 ? 1 : 0);
            tension.addLast(0.0f);
            continuity.addLast(0.0f);
            bias.addLast(0.0f);
        }
        motion.addChannel(channel, values, frames, linear, tension, continuity, bias);
        motion.setEndBehavior(channel, channel % 3 == 0 ? 1 : 2);
    }
    motion.init();
}

void BM_NineChannelMotionFrame(benchmark::State& state) {
    SplineOrLinearHandler motion(9);
    fillMotion(motion, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        motion.behaviorHandler(1.37f, 0.0f, kSceneLength);
        float sum = 0.0f;
        for (int channel = 0; channel < 9; ++channel) sum += motion.getChannelValue(channel);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_NineChannelMotionFrame)->Arg(2)->Arg(8)->Arg(32);

}  // namespace
