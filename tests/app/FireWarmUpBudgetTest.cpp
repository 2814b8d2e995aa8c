// The budget of work that holds the fires' warm-up before the show to about
// a second, over fires of every size a record can ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorFolder.h"
#include "app/FireWarmUpBudget.h"
#include "render/Fire.h"

namespace {

struct BudgetRecord {
    int width, height, rowDivisor, rounds;
    bool cut;
};

struct BudgetCase {
    const char* name;
    std::vector<BudgetRecord> records;  // in file order, sharing the budget
};

class FireWarmUpBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

// A round is counted for at least the cells it steps and the columns its
// bottom row draws for; each granted count keeps its work within what was
// left, a cut one is the most that fits, and the records together stay
// within the budget. The sample demo's counts run whole.
TEST_P(FireWarmUpBudgetTest, GrantedRoundsStayWithinTheWork) {
    FireWarmUpBudget budget;
    long long used = 0;
    for (const BudgetRecord& r : GetParam().records) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height) + " / " + std::to_string(r.rowDivisor) +
                     ", " + std::to_string(r.rounds) + " rounds");
        long long work = Fire::warmUpRoundWork(r.width, r.height, r.rowDivisor);
        long long cols = r.width / 2;
        long long rows = r.height / (r.rowDivisor < 1 ? 1 : r.rowDivisor);
        EXPECT_GE(work, cols * rows + cols);
        EXPECT_GT(work, 0);
        long long left = budget.workLeft;
        int granted = budget.take(r.rounds, work);
        EXPECT_EQ(granted != r.rounds, r.cut);
        if (r.rounds <= 0) continue;
        ASSERT_GE(granted, 0);
        EXPECT_LE(granted * work, left);
        if (granted < r.rounds) {
            EXPECT_GT((granted + 1) * work, left);
        }
        EXPECT_EQ(budget.workLeft, left - granted * work);
        used += granted * work;
    }
    EXPECT_LE(used, FireWarmUpBudget::totalWork);
}

INSTANTIATE_TEST_SUITE_P(
    Fires, FireWarmUpBudgetTest,
    ::testing::Values(
        BudgetCase{"SampleDemo", {{640, 480, 12, 20, false}, {64, 64, 4, 20, false}}},
        BudgetCase{"ScreenFiresShareIt", {{640, 480, 1, 1000, false}, {640, 480, 1, 1000, true}}},
        BudgetCase{"Texture2048", {{2048, 2048, 1, 99999999, true}}},
        BudgetCase{"Texture4096", {{4096, 4096, 1, 4000, true}}},
        // Less than one round of a screen fire is left for the sample's counts.
        BudgetCase{"SpentBudgetCutsLaterRecords",
                   {{2048, 2048, 1, 99999999, true}, {640, 480, 1, 99999999, true}, {640, 480, 12, 20, true}}},
        BudgetCase{"LargestSideNoRoundFits", {{32767, 32767, 1, 1, true}}},
        BudgetCase{"NoRowsStillDraws", {{640, 480, 1000000, 999999999, true}}},
        BudgetCase{"NoColumns", {{1, 4096, 1, 999999999, true}}},
        BudgetCase{"CountsOfZeroOrLessPass", {{640, 480, 1, 0, false}, {640, 480, 1, -7, false}}}),
    CaseName());

}  // namespace
