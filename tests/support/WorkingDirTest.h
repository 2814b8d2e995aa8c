#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "support/TempDirTest.h"

// A TempDirTest that runs each test inside its fresh folder, for code that
// reads or writes files relative to the working directory; the previous
// working directory comes back afterwards.
class WorkingDirTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        char* cwd = getcwd(nullptr, 0);
        ASSERT_NE(cwd, nullptr);
        previous = cwd;
        free(cwd);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    void TearDown() override {
        ASSERT_EQ(chdir(previous.c_str()), 0);
        TempDirTest::TearDown();
    }

    std::string previous;
};
