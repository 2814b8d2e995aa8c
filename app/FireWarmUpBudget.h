#pragma once

// The work the fires' warm-up may do before the show starts. The warm-up
// runs before the window opens, where the user cannot stop it, so the
// rounds of every fire record of one reading of the fire file together are
// held to about a second of start-up.
//
// Work is counted in heat-cell updates (Fire::warmUpRoundWork gives a
// round's): a round's cost grows with the fire's size, from 640x480 screen
// fires to textures thousands of pixels on a side, so a count of rounds
// alone bounds nothing.
class FireWarmUpBudget {
public:
    // About a second at the 2 to 4 ns an update takes here (4 ns on the
    // largest grids, which no longer fit the caches). The sample demo's
    // fires use about a tenth of a percent of it.
    static constexpr long long totalWork = 250000000;

    long long workLeft;

    FireWarmUpBudget();

    // The rounds of a count that fit the work left when each round does
    // workPerRound, and takes their work from what is left: the whole count
    // when it fits, else as many rounds as fit (0 when none does). A count
    // of 0 or less, or rounds that do no work, pass as they are and take
    // nothing.
    int take(int rounds, long long workPerRound);
};
