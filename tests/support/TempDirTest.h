#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A test fixture with a fresh temporary folder per test, removed afterwards,
// and helpers to put files in it and read them back.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/demoplayer-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Writes text to name inside the folder (creating sub-folders) and
    // returns the file's full path.
    std::string write(const std::string& name, const std::string& text) const {
        std::string file = path(name);
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
        put(file, text);
        return file;
    }

    static void put(const std::string& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        ASSERT_TRUE(out.good()) << file;
        out << text;
    }

    // The whole file, or "" when it cannot be read.
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        return bytes.str();
    }

    std::string dir;
};
