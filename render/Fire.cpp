#include "render/Fire.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "foundation/IntArrayList.h"
#include "foundation/Random.h"

namespace {

const int kPaletteSize = 600;
const int kHottest = kPaletteSize - 1;
// Share of the old pixel kept under a band-mode flame, out of 255.
const int kBandAlpha = 119;

int clampInt(int value, int low, int high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// trunc toward zero; values beyond the channel range are pinned just outside
// it first, where the channel clamp gives the same result without an
// out-of-range conversion.
int truncateChannel(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 256.0) return 256;
    if (value <= -1.0) return -1;
    return static_cast<int>(value);
}

int channelOf(int colour, int shift) { return static_cast<int>((static_cast<uint32_t>(colour) >> shift) & 0xFFu); }

// (a b 257 + 32768) >> 16 with a flooring shift (the compiler's right shift
// of a negative value is arithmetic). Two's complement products in 64 bits,
// so no pair of ints overflows.
inline int alphaOf(int a, int b) {
    uint64_t product = static_cast<uint64_t>(static_cast<int64_t>(a)) *
                       static_cast<uint64_t>(static_cast<int64_t>(b)) * 257u + 32768u;
    return static_cast<int>(static_cast<int64_t>(product) >> 16);
}

// fire + 119/255 of (old - fire) per channel, the differences added at their
// bit positions to the fire colour.
inline int blendPixel(int oldColour, int fireColour) {
    int dRed = alphaOf(kBandAlpha, channelOf(oldColour, 16) - channelOf(fireColour, 16));
    int dGreen = alphaOf(kBandAlpha, channelOf(oldColour, 8) - channelOf(fireColour, 8));
    int dBlue = alphaOf(kBandAlpha, channelOf(oldColour, 0) - channelOf(fireColour, 0));
    return (fireColour & 0x00FFFFFF) + dRed * 65536 + dGreen * 256 + dBlue;
}

}  // namespace

Fire::Fire(int width, int height, int warmUpRounds)
    : palette(nullptr),
      heatGrid(nullptr),
      phase(0),
      width(width),
      height(height),
      targetPixels(nullptr),
      fireMode(0),
      heat0(0),
      heat1(0),
      rowDivisor(1),
      blendOldRed(0),
      blendOldGreen(0),
      blendOldBlue(0),
      blendAlpha(0),
      blendRed(0),
      blendGreen(0),
      blendBlue(0),
      warmUpRounds(warmUpRounds),
      accumulated(0.0f),
      interval(1.0f),
      columnTop(nullptr),
      targetWidth(0),
      targetHeight(0) {}

Fire::~Fire() {
    delete palette;
    delete heatGrid;
    delete columnTop;
}

void Fire::set(int fireMode, int heat0, int heat1, int rowDivisor, float interval) {
    this->fireMode = fireMode;
    this->heat0 = clampInt(heat0, 0, kHottest);
    this->heat1 = clampInt(heat1, 0, kHottest);
    this->rowDivisor = rowDivisor < 1 ? 1 : rowDivisor;
    this->interval = interval;
    setupFire();
}

void Fire::setupFire() {
    if (columnTop == nullptr) columnTop = new IntArrayList(width / 2);
    initFireColorsRed();
    initFireValues();
    int rows = rowCount();
    while (warmUpRounds > 0) {
        speckle(rows);
        disperseInit(rows);
        --warmUpRounds;
    }
}

long long Fire::warmUpRoundWork(int width, int height, int rowDivisor) {
    long long cols = width > 1 ? width / 2 : 0;
    long long rows = height > 0 ? height / (rowDivisor < 1 ? 1 : rowDivisor) : 0;
    return (cols + 1) * (rows + randomDrawWork);
}

void Fire::drawAsSteps(int width, int steps) {
    int cols = width / 2;
    for (int step = 0; step < steps; ++step) {
        for (int c = 0; c < cols; ++c) (void)Random(25).value;
    }
}

void Fire::initFireColorsRed() {
    const int colours[4][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {255, 170, 0}};
    IntArrayList* lists[4];
    for (int i = 0; i < 4; ++i) {
        lists[i] = new IntArrayList(3);
        for (int ch = 0; ch < 3; ++ch) lists[i]->setInt(colours[i][ch], ch);
    }
    initFireColors(lists[0], lists[1], lists[2], lists[3]);
    for (int i = 0; i < 4; ++i) delete lists[i];
}

void Fire::initFireColors(IntArrayList* c1, IntArrayList* c2, IntArrayList* c3, IntArrayList* c4) {
    delete palette;
    palette = new IntArrayList(kPaletteSize);
    int entry = 0;
    // One ramp step: per channel, start + fraction x (end - start) as a single
    // rounding of the exact value, cut toward zero, clamped, in the red byte.
    auto addStep = [&](double fraction, IntArrayList* from, IntArrayList* to) {
        for (int ch = 0; ch < 3; ++ch) {
            double start = from->getInt(ch);
            double span = static_cast<double>(to->getInt(ch)) - start;
            int value = clamp(truncateChannel(std::fma(fraction, span, start)));
            palette->setInt(value << 16, entry++);
        }
    };
    for (int k = 0; k <= 65; ++k) addStep(k / 100.0, c1, c2);
    for (int j = -66; j <= -1; ++j) addStep(j * 0.03125, c2, c3);
    for (int k = -68; k <= -1; ++k) addStep(k / 100.0, c3, c4);
}

void Fire::initFireValues() {
    if (heatGrid != nullptr) return;
    long long cells = static_cast<long long>(width) * height * 2;
    // A size beyond an int leaves an empty grid, which every step refuses.
    heatGrid = new IntArrayList(cells > 0 && cells <= INT32_MAX ? static_cast<int>(cells) : 0);
}

void Fire::fireLoop(int* target, float dt) { fireLoop(target, width, height, dt); }

void Fire::fireLoop(int* target, int targetWidth, int targetHeight, float dt) {
    targetPixels = target;
    this->targetWidth = targetWidth;
    this->targetHeight = targetHeight;
    int rows = rowCount();
    if (accumulated >= interval) {
        accumulated = 0.0f;
        speckle(rows);
        disperseInit(rows);
    }
    disperse(rows);
    accumulated = accumulated + dt;
}

int Fire::rowCount() const { return height / (rowDivisor < 1 ? 1 : rowDivisor); }

// The step reads up to one cell past the last row (the right neighbour of the
// last column wraps into column 0 of the row below), so the grid must hold
// rows x cols cells plus one, in both phases.
bool Fire::gridHolds(int rows) const {
    if (heatGrid == nullptr || rows < 1) return false;
    long long cols = width / 2;
    return static_cast<long long>(heatGrid->size) >= 2 * (static_cast<long long>(rows) * cols + 1);
}

void Fire::speckle(int rows) {
    if (heatGrid == nullptr) return;
    int cols = width / 2;
    bool fits = gridHolds(rows);
    int* grid = heatGrid->data;
    for (int c = 0; c < cols; ++c) {
        // Drawn for every column even when there is no bottom row, so the
        // shared random sequence advances the same way.
        int draw = Random(25).value;
        if (!fits || draw > 1) continue;
        int heat = draw == 0 ? heat0 : heat1;
        int cell = 2 * ((rows - 1) * cols + c);
        grid[cell] = heat;
        grid[cell + 1] = heat;
    }
}

void Fire::disperseInit(int rows) {
    if (palette == nullptr || heatGrid == nullptr) return;
    int u = phase == 1 ? 1 : 0;
    int v = 1 - u;
    if ((fireMode == 0 || fireMode == 1) && rows >= 2 && gridHolds(rows)) {
        int cols = width / 2;
        int* grid = heatGrid->data;
        for (int r = 0; r < rows - 1; ++r) {
            const int* here = grid + 2 * (r * cols);
            const int* below = grid + 2 * ((r + 1) * cols);
            int* out = grid + 2 * (r * cols);
            for (int c = 1; c < cols; ++c) {
                int s = below[2 * (c - 1) + v] + below[2 * c + v] + below[2 * (c + 1) + v] +
                        here[2 * (c - 1) + v] + here[2 * (c + 1) + v];
                int cooled = s / 5 - 1;
                out[2 * c + u] = cooled >= 0 ? cooled : 0;
            }
        }
    }
    phase = 1 - phase;
}

int Fire::colourOfHeat(int heat) const {
    return static_cast<unsigned>(heat) < static_cast<unsigned>(palette->size) ? palette->data[heat] : 0;
}

void Fire::disperse(int rows) {
    if (palette == nullptr || heatGrid == nullptr || targetPixels == nullptr) return;
    if (rows < 1 || targetWidth <= 0 || targetHeight <= 0) return;
    if (fireMode == 1) {
        if (columnTop == nullptr || columnTop->size < width / 2) return;
        findColumnTops();
        paintSilhouette(rows);
    } else if (fireMode == 0) {
        paintBand(rows);
    }
}

// Scans row by row, which reads the buffer in memory order; columns outside
// the target count as unlit.
void Fire::findColumnTops() {
    int cols = width / 2;
    int* top = columnTop->data;
    for (int i = 0; i < cols; ++i) top[i] = height;
    int scanRows = height < targetHeight ? height : targetHeight;
    int targetCols = (targetWidth + 1) / 2;
    int scanCols = cols < targetCols ? cols : targetCols;
    int pending = scanCols;
    for (int y = 0; y < scanRows && pending > 0; ++y) {
        const int* row = targetPixels + static_cast<ptrdiff_t>(y) * targetWidth;
        for (int i = 0; i < scanCols; ++i) {
            if (top[i] == height && row[2 * i] != 0) {
                top[i] = y;
                --pending;
            }
        }
    }
}

// Heat cells drawn unblended as 2x2 blocks standing on the first lit pixel
// of their column, black cells included.
void Fire::paintSilhouette(int rows) {
    if (!gridHolds(rows)) return;
    int cols = width / 2;
    const int* grid = heatGrid->data;
    const int* top = columnTop->data;
    int* pixels = targetPixels;
    int p = phase == 1 ? 1 : 0;
    for (int r = 0; r < rows - 1; ++r) {
        for (int c = 1; c < cols; ++c) {
            if (top[c] == height) continue;
            int y0 = top[c] - 2 * rows + 2 * r;
            if (y0 < 0) continue;
            int colour = colourOfHeat(grid[2 * (r * cols + c) + p]);
            int x0 = 2 * c;
            for (int dy = 0; dy < 2; ++dy) {
                int y = y0 + dy;
                if (y >= targetHeight) break;
                int* row = pixels + static_cast<ptrdiff_t>(y) * targetWidth;
                if (x0 < targetWidth) row[x0] = colour;
                if (x0 + 1 < targetWidth) row[x0 + 1] = colour;
            }
        }
    }
}

// Heat cells blended over the bottom of the picture, one pixel column left of
// the silhouette blocks.
void Fire::paintBand(int rows) {
    if (!gridHolds(rows)) return;
    int cols = width / 2;
    const int* grid = heatGrid->data;
    int* pixels = targetPixels;
    int p = phase == 1 ? 1 : 0;
    bool blended = false;
    int lastOld = 0;
    int lastColour = 0;
    for (int r = 0; r < rows - 1; ++r) {
        int y0 = height - 2 * rows + 2 * r;
        if (y0 < 0) continue;
        for (int dy = 0; dy < 2; ++dy) {
            int y = y0 + dy;
            if (y >= targetHeight) break;
            int* row = pixels + static_cast<ptrdiff_t>(y) * targetWidth;
            for (int c = 1; c < cols; ++c) {
                int x0 = 2 * c - 1;
                if (x0 >= targetWidth) break;
                int colour = colourOfHeat(grid[2 * (r * cols + c) + p]);
                lastOld = row[x0];
                row[x0] = blendPixel(row[x0], colour);
                if (x0 + 1 < targetWidth) {
                    lastOld = row[x0 + 1];
                    row[x0 + 1] = blendPixel(row[x0 + 1], colour);
                }
                lastColour = colour;
                blended = true;
            }
        }
    }
    // The per-pixel blend skips the scratch fields; fill them once from the
    // last pixel, as if every pixel had gone through blendColour.
    if (blended) blendColour(lastOld, lastColour);
}

int Fire::clamp(int value) {
    if (value >= 256) return 255;
    if (value < 0) return 0;
    return value;
}

int Fire::do_alpha(int a, int b) { return alphaOf(a, b); }

int Fire::blendColour(int oldColour, int fireColour) {
    blendOldRed = channelOf(oldColour, 16);
    blendOldGreen = channelOf(oldColour, 8);
    blendOldBlue = channelOf(oldColour, 0);
    blendAlpha = kBandAlpha;
    int blended = blendPixel(oldColour, fireColour);
    blendRed = channelOf(blended, 16);
    blendGreen = channelOf(blended, 8);
    blendBlue = channelOf(blended, 0);
    return blended;
}
