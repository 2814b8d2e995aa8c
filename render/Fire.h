#pragma once

class IntArrayList;

// A rising-flame effect painted into a 32-bit pixel buffer (0x00RRGGBB words,
// rows one after another from row 0) that the caller owns.
//
// The flame lives in a heat grid at half the buffer's width: cols = width / 2
// and rows = height / rowDivisor, cell (r, c) of phase p at index
// 2 (r cols + c) + p. Row rows - 1 is re-lit at random, every simulation step
// each cell takes the cooled mean of its neighbours from the other phase, and
// every frame each cell is painted as a 2x2 block through a 600-entry palette
// indexed by heat.
//
// The painting never leaves the target: it is clipped to the target's real
// size when fireLoop is given one, and otherwise to width x height.
class Fire {
public:
    IntArrayList* palette;   // owned; 600 entries
    IntArrayList* heatGrid;  // owned; width x height x 2 cells allocated
    int phase;               // the phase disperseInit writes next
    int width;
    int height;
    int* targetPixels;  // not owned
    int fireMode;       // 1 silhouette, 0 band, anything else paints nothing
    int heat0;          // heat of a bottom cell re-lit by a draw of 0
    int heat1;          // heat of a bottom cell re-lit by a draw of 1
    int rowDivisor;
    // Written by blendColour for inspection; nothing reads them.
    int blendOldRed;
    int blendOldGreen;
    int blendOldBlue;
    int blendAlpha;
    int blendRed;
    int blendGreen;
    int blendBlue;
    int warmUpRounds;   // steps still to run before the first frame
    float accumulated;  // time since the last simulation step
    float interval;     // time between simulation steps
    IntArrayList* columnTop;  // owned; per grid column, row of the first lit pixel
    // Size of the buffer targetPixels points at; painting is clipped to it.
    int targetWidth;
    int targetHeight;

    Fire(int width, int height, int warmUpRounds);
    ~Fire();

    Fire(const Fire&) = delete;
    Fire& operator=(const Fire&) = delete;

    // Stores the settings and builds palette, grid and column list, then runs
    // the remaining warm-up. A row divisor below 1 is taken as 1 and heats
    // are clamped into the palette (0..599), so configuration files cannot
    // make the effect divide by zero or index outside the palette.
    void set(int fireMode, int heat0, int heat1, int rowDivisor, float interval);
    void setupFire();

    // Per frame: one simulation step once the gathered time reaches the
    // interval, then the paint, then dt is gathered. The target must hold
    // width x height words.
    void fireLoop(int* target, float dt);
    // The same for a target of targetWidth x targetHeight words, which may
    // differ from the fire's own size: the flame keeps its position and is
    // cut off at the target's edges.
    void fireLoop(int* target, int targetWidth, int targetHeight, float dt);

    // The work of one warm-up round of a fire of width x height with this
    // row divisor, counted in heat-cell updates (about 2 to 4 ns each): the
    // step updates about cols x rows cells (cols = width / 2, rows = height /
    // rowDivisor, as the fire takes them) and the bottom row takes one
    // random draw per column, which costs about randomDrawWork updates. One
    // more column stands for the work of each row that no cell counts, so a
    // round of any size counts some work and a number of rounds can be held
    // to a budget of work.
    static long long warmUpRoundWork(int width, int height, int rowDivisor);
    static constexpr int randomDrawWork = 10;
    // Takes from the random sequence every fire shares the draws that steps
    // simulation steps of a fire of this width take (one per column), for
    // an owner that makes no fire: every other fire then stays as it was.
    static void drawAsSteps(int width, int steps);

    void initFireColorsRed();
    // The palette from four (red, green, blue) colours: three ramps c1->c2,
    // c2->c3 and c3->c4, one channel value per entry in the red byte.
    void initFireColors(IntArrayList* c1, IntArrayList* c2, IntArrayList* c3, IntArrayList* c4);
    void initFireValues();
    // Re-lits the bottom row: per column a draw of Random(25).
    void speckle(int rows);
    // One simulation step from phase 1 - phase into phase, then flips phase.
    void disperseInit(int rows);
    // Paints the grid's current phase into the target.
    void disperse(int rows);

    // 255 above 255, 0 below 0.
    int clamp(int value);
    // (a b 257 + 32768) >> 16: a b / 255 to the nearest integer.
    int do_alpha(int a, int b);
    // Keeps 119/255 of the old pixel and adds the rest of the fire colour.
    int blendColour(int oldColour, int fireColour);

private:
    int rowCount() const;
    bool gridHolds(int rows) const;
    int colourOfHeat(int heat) const;
    void findColumnTops();
    void paintSilhouette(int rows);
    void paintBand(int rows);
};
