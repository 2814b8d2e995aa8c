#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "foundation/FileTools.h"
#include "foundation/NetWorkTools.h"
#include "support/BoundedChild.h"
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

    // The names in a folder, hidden ones included.
    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
        return names;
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

    // A folder is not a file: it reads as missing.
    EXPECT_EQ(tools.readStringFile(dir.c_str(), &length), 0);
    EXPECT_EQ(tools.buffer, nullptr);
}

// Whether a file can be read whole agrees with the read, and nothing is
// read to tell: a file too large for the int length the read hands back is
// refused by both. The large files are sparse (they take no disk), and the
// read refuses them before it allocates anything.
TEST_F(FileToolsTest, CanReadWholeAgreesWithTheRead) {
    std::filesystem::create_directories(path("folder"));
    put(path("empty"), "");
    put(path("one byte"), "x");
    const long long kTooLarge[] = {INT_MAX, 3LL << 30};
    for (long long size : kTooLarge) {
        std::string name = path("sparse " + std::to_string(size));
        put(name, "");
        std::filesystem::resize_file(name, static_cast<std::uintmax_t>(size));
    }
    std::string largestReadable = path("largest");
    put(largestReadable, "");
    std::filesystem::resize_file(largestReadable, INT_MAX - 1);
    struct Case {
        std::string path;
        bool readable;
        int status;  // of the read; -1: not read (it would hold 2 GB)
    } cases[] = {
        {path("missing"), false, 0},
        {path("folder"), false, 0},
        {path("empty"), false, 3},
        {path("one byte"), true, 1},
        {largestReadable, true, -1},
        {path("sparse " + std::to_string(kTooLarge[0])), false, 3},
        {path("sparse " + std::to_string(kTooLarge[1])), false, 3},
    };
    EXPECT_FALSE(FileTools::canReadWhole(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileTools::canReadWhole(c.path.c_str()), c.readable);
        if (c.status < 0) continue;
        FileTools tools;
        int length = -1;
        EXPECT_EQ(tools.readStringFile(c.path.c_str(), &length), c.status);
        free(tools.buffer);
    }
}

// Anything but a regular file reads as missing, at once: a fifo without a
// writer held the open for ever, so each read runs in a child process with
// a limit that only a hang reaches.
TEST_F(FileToolsTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink(path("fifo").c_str(), path("link to fifo").c_str()), 0);
    std::filesystem::create_directories(path("folder"));
    put(path("file"), "text");
    ASSERT_EQ(symlink(path("file").c_str(), path("link to file").c_str()), 0);
    struct Case {
        std::string path;
        int status;
    } cases[] = {
        {path("fifo"), 0}, {path("link to fifo"), 0}, {path("folder"), 0}, {"/dev/null", 0},
        {"/dev/zero", 0},  {path("file"), 1},         {path("link to file"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int status = runInChild([&c]() {
            FileTools tools;
            int length = 0;
            int read = tools.readStringFile(c.path.c_str(), &length);
            bool whole = read != 1 || (length == 4 && std::string(tools.buffer) == "text");
            bool noBuffer = read == 1 || tools.buffer == nullptr;
            return whole && noBuffer ? read : 100;
        });
        EXPECT_EQ(status, c.status);
    }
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

// A write that fails part way (here the file size limit: the bytes after
// 1 KB cannot be written) is a failure; the old file keeps its bytes, the
// new file is removed again, and no descriptor is left open. The limit holds
// only in a child process of its own, which ignores the file-size signal as
// the player and the converter do from their start (the programs themselves
// are run under a limit in their own tests).
TEST_F(FileToolsTest, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
    std::string file = path("out.txt");
    put(file, "old");
    const std::string big(4096, 'x');
    int status = runInChild([&]() {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        FileTools tools;
        int before = openDescriptors();
        for (int i = 0; i < 200; ++i) {
            if (tools.writeFile(file.c_str(), big.data(), static_cast<int>(big.size())) != 4) return 2;
            if (tools.writeToFileEnd(file.c_str(), big.data(), static_cast<int>(big.size())) != 4) return 3;
        }
        return openDescriptors() == before ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(namesIn(dir), std::set<std::string>({"out.txt"}));
}

// A link planted at the name is replaced by the new file: its target, there
// or not, is neither written nor created, and an append does not take the
// target's bytes either.
TEST_F(FileToolsTest, WritesReplaceALinkAtTheNameAndKeepItsTarget) {
    put(path("victim"), "secret");
    struct Case {
        const char* what;
        const char* target;
        bool append;
    } cases[] = {
        {"replace, link to a file", "victim", false},
        {"append, link to a file", "victim", true},
        {"replace, link to no file", "created", false},
        {"append, link to no file", "created", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = path("out.doc");
        std::filesystem::remove(out);
        ASSERT_EQ(symlink(path(c.target).c_str(), out.c_str()), 0);
        FileTools tools;
        int status = c.append ? tools.writeToFileEnd(out.c_str(), "new\n", 4) : tools.writeFile(out.c_str(), "new\n", 4);
        EXPECT_EQ(status, 1);
        EXPECT_FALSE(std::filesystem::is_symlink(out));
        EXPECT_TRUE(std::filesystem::is_regular_file(out));
        EXPECT_EQ(contents(out), "new\n");
        EXPECT_EQ(contents(path("victim")), "secret");
        EXPECT_FALSE(std::filesystem::exists(path("created")));
        EXPECT_EQ(namesIn(dir), std::set<std::string>({"out.doc", "victim"}));
    }
}

// A write that cannot take its place leaves no file of its own behind; a
// fifo at the name is replaced without waiting for a reader.
TEST_F(FileToolsTest, WritesThatCannotTakeTheirPlaceLeaveNothing) {
    std::filesystem::create_directories(path("folder/inside"));
    FileTools tools;
    EXPECT_EQ(tools.writeFile(path("folder").c_str(), "x", 1), 0);
    EXPECT_EQ(tools.writeToFileEnd(path("folder").c_str(), "x", 1), 0);
    EXPECT_EQ(tools.writeFile(path("folder/").c_str(), "x", 1), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path("folder/inside")));
    EXPECT_EQ(namesIn(dir), std::set<std::string>({"folder"}));
    EXPECT_EQ(namesIn(path("folder")), std::set<std::string>({"inside"}));

    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    int status = runInChild([this]() {
        FileTools tools;
        return tools.writeToFileEnd(path("fifo").c_str(), "line\n", 5);
    });
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(path("fifo")));
    EXPECT_EQ(contents(path("fifo")), "line\n");
}

// A path without a folder names a file of the working directory; the new
// file is made readable like any other file the programs write.
TEST_F(FileToolsTest, APathWithoutAFolderIsAFileOfTheWorkingDirectory) {
    int status = runInChild([this]() {
        if (chdir(dir.c_str()) != 0) return 1;
        umask(022);
        FileTools tools;
        return tools.writeFile("plain.txt", "abc", 3) == 1 ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contents(path("plain.txt")), "abc");
    struct stat made;
    ASSERT_EQ(stat(path("plain.txt").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0644u);
    EXPECT_EQ(namesIn(dir), std::set<std::string>({"plain.txt"}));
}

// Writers into one place at once each write a whole file of their own and
// report success; the place ends with one of them whole.
TEST_F(FileToolsTest, TwoWritersIntoOnePlaceLeaveOneWholeFile) {
    const std::string small(1000, 's');
    const std::string large(3000000, 'L');
    std::string file = path("cache.bin");
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& bytes) {
        FileTools tools;
        for (int i = 0; i < 20; ++i) {
            if (tools.writeFile(file.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 1) failures++;
        }
    };
    std::thread first(writer, std::cref(small));
    std::thread second(writer, std::cref(large));
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    std::string result = contents(file);
    EXPECT_TRUE(result == small || result == large) << result.size() << " bytes";
    EXPECT_EQ(namesIn(dir), std::set<std::string>({"cache.bin"}));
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
