#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/FileTools.h"
#include "foundation/NetWorkTools.h"
#include "support/TempDirTest.h"

namespace {

class FileToolsTest : public TempDirTest {
protected:
    static int openDescriptors() {
        int count = 0;
        DIR* fds = opendir("/proc/self/fd");
        while (fds != nullptr && readdir(fds) != nullptr) ++count;
        if (fds != nullptr) closedir(fds);
        return count;
    }

};

TEST_F(FileToolsTest, ReadsWholeFilesAroundTheItemBoundaries) {
    for (int size : {1, 2, 511, 512, 513, 1023, 1024, 1025, 70001}) {
        std::string text;
        for (int i = 0; i < size; ++i) text.push_back(static_cast<char>('a' + (i * 7) % 26));
        text[size / 2] = 0;  // embedded NUL bytes are file content too
        std::string file = path("data.bin");
        put(file, text);

        FileTools tools;
        int length = -1;
        ASSERT_EQ(tools.readStringFile(file.c_str(), &length), 1) << size;
        ASSERT_NE(tools.buffer, nullptr);
        EXPECT_EQ(length, size);
        EXPECT_EQ(std::string(tools.buffer, length), text) << size;
        EXPECT_EQ(tools.buffer[length], 0);
        free(tools.buffer);
    }
}

TEST_F(FileToolsTest, ReadFailuresLeaveNoBuffer) {
    FileTools tools;
    int length = 77;
    EXPECT_EQ(tools.readStringFile(nullptr, &length), 2);
    EXPECT_EQ(length, 77);

    EXPECT_EQ(tools.readStringFile(path("missing").c_str(), &length), 0);
    EXPECT_EQ(tools.buffer, nullptr);

    put(path("empty"), "");
    EXPECT_EQ(tools.readStringFile(path("empty").c_str(), &length), 3);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(tools.buffer, nullptr);

    int status = tools.readStringFile(dir.c_str(), &length);
    EXPECT_TRUE(status == 0 || status == 3) << status;
    EXPECT_EQ(tools.buffer, nullptr);
}

TEST_F(FileToolsTest, WritesReplaceAndAppend) {
    FileTools tools;
    std::string file = path("out.txt");
    put(file, "a much longer old content");
    EXPECT_EQ(tools.writeFile(file.c_str(), "new", 3), 1);
    EXPECT_EQ(contents(file), "new");

    std::string log = path("log.txt");
    EXPECT_EQ(tools.writeToFileEnd(log.c_str(), "one\n", 4), 1);
    EXPECT_EQ(tools.writeToFileEnd(log.c_str(), "two\n", 4), 1);
    EXPECT_EQ(contents(log), "one\ntwo\n");

    EXPECT_EQ(tools.writeFile(file.c_str(), "x", 1, "a+b"), 1);
    EXPECT_EQ(contents(file), "newx");
}

TEST_F(FileToolsTest, WriteFailuresAreReported) {
    FileTools tools;
    std::string file = path("zero.txt");
    put(file, "old");
    // Zero bytes still create or empty the file, but count as a failed write.
    EXPECT_EQ(tools.writeFile(file.c_str(), "x", 0), 4);
    EXPECT_EQ(contents(file), "");
    EXPECT_EQ(tools.writeFile(nullptr, "x", 1), 2);
    EXPECT_EQ(tools.writeFile(path("no/such/dir.txt").c_str(), "x", 1), 0);
    EXPECT_EQ(tools.writeToFileEnd(path("no/such/dir.txt").c_str(), "x", 1), 0);
    EXPECT_EQ(tools.writeFile(file.c_str(), nullptr, 5), 4);
}

TEST_F(FileToolsTest, FullDiskIsAFailureAndLeaksNoDescriptor) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    FileTools tools;
    int before = openDescriptors();
    for (int i = 0; i < 2000; ++i) {
        // The small write is buffered: the error only surfaces when the file closes.
        ASSERT_EQ(tools.writeFile("/dev/full", "abc", 3), 4);
        ASSERT_EQ(tools.writeToFileEnd("/dev/full", "abc", 3), 4);
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST(NetWorkToolsTest, EveryOperationHasItsFixedResult) {
    NetWorkTools net;
    char bytes[4] = {1, 2, 3, 4};
    int split = 5, len = 6;
    EXPECT_EQ(net.sendData(3, bytes, 4, 1024), 1);
    EXPECT_EQ(net.sendData(-1, nullptr, 0, 0), 1);
    EXPECT_EQ(net.recieveData(3, 1024, 10), nullptr);
    EXPECT_EQ(net.recieveHttpData(3, 0, 1024, &split, &len), nullptr);
    EXPECT_EQ(net.recieveClientHttpData(3, 0, 1024, &split, &len), nullptr);
    EXPECT_EQ(split, 5);
    EXPECT_EQ(len, 6);
    net.clearInternBuffer(bytes, 4);
    EXPECT_EQ(bytes[0], 1);
}

}  // namespace
