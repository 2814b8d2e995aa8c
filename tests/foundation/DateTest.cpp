#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <ctime>
#include <string>

#include "foundation/Day.h"
#include "foundation/Hour.h"
#include "foundation/Minutes.h"
#include "foundation/Month.h"
#include "foundation/Second.h"
#include "foundation/Year.h"

namespace {

// Pins the local time zone to UTC for the test and restores it afterwards.
class DateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) oldTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_) {
            setenv("TZ", oldTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

template <class Field>
std::string textOf(const Field& f) {
    if (f.text == nullptr) return "<null>";
    return std::string(f.text, static_cast<size_t>(f.length));
}

const long kSaturday = 1236431045;  // 2009-03-07 13:04:05 UTC

}  // namespace

TEST_F(DateTest, EachClassFormatsItsField) {
    EXPECT_EQ(textOf(Day(kSaturday)), "07");
    EXPECT_EQ(textOf(Month(kSaturday)), "03");
    EXPECT_EQ(textOf(Year(kSaturday)), "2009");
    EXPECT_EQ(textOf(Hour(kSaturday)), "13");
    EXPECT_EQ(textOf(Minutes(kSaturday)), "04");
    EXPECT_EQ(textOf(Second(kSaturday)), "05");

    Day day(kSaturday);
    EXPECT_EQ(day.length, 2);
    Year year(0);
    EXPECT_EQ(textOf(year), "1970");
    EXPECT_EQ(year.length, 4);
}

TEST_F(DateTest, WithoutATimeTheFieldIsOfThePresent) {
    time_t now = time(nullptr);
    Year year;
    int y = std::stoi(textOf(year));
    EXPECT_GE(y, gmtime(&now)->tm_year + 1900);
    EXPECT_LE(y, gmtime(&now)->tm_year + 1901);
}

// A time whose year does not fit localtime's fields gives no text, no crash.
TEST_F(DateTest, AnUnconvertibleTimeLeavesNoText) {
    Day day(LONG_MAX);
    EXPECT_EQ(day.text, nullptr);
    EXPECT_EQ(day.length, 0);
    Year year(LONG_MIN);
    EXPECT_EQ(year.text, nullptr);
    EXPECT_EQ(year.length, 0);
}

// get hands out a buffer of its own; a reader may take over text.
TEST_F(DateTest, TextsCanBeTakenOver) {
    Month month(kSaturday);
    char* extra = month.get(0);
    ASSERT_NE(extra, nullptr);
    EXPECT_STREQ(extra, "01");
    free(extra);

    char* taken = month.text;
    month.text = nullptr;
    EXPECT_STREQ(taken, "03");
    free(taken);
}
