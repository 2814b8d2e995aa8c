/*
 * Tests FileHandler's getFileInfo and getFileSize against real paths in a temporary folder.
 * getFileInfo returns a FileInfo record that the handler keeps in its info field and replaces on
 * each call. The record holds the size, the local modification date as a ten-character text, a
 * directory flag, the owner-read flag and spare fields. TimeZone pins TZ for one case so the date
 * text can be checked across zones, and setModificationTime sets the file's time through utimes.
 */
#include "foundation/FileHandler.h"
#include "foundation/FileInfo.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// Keeps a null String pointer ("null") apart from a String whose data is null (shown as empty).
std::string shown(const String* text) {
    if (text == nullptr) return "null";
    return text->data != nullptr ? text->data : "";
}

class FileInfoTest : public TempDirTest {
protected:
};

// Pins the local time zone for the life of the object.
class TimeZone {
public:
    // The old TZ is saved so the destructor can put it back, and tzset makes the local-time
    // functions read the new value.
    explicit TimeZone(const char* zone) {
        const char* old = getenv("TZ");
        hadOld = old != nullptr;
        if (hadOld) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (hadOld) {
            setenv("TZ", previous.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadOld;
    std::string previous;
};

void setModificationTime(const std::string& path, long seconds) {
    // utimes takes the access time and then the modification time; both are set to the same second
    // with zero microseconds.
    struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

TEST_F(FileInfoTest, MissingPathKeepsTheDefaults) {
    FileHandler handler;
    EXPECT_EQ(handler.info, nullptr);
    const std::string missing = dir + "/missing";
    // A missing path and an empty String both give -1 as the size.
    EXPECT_EQ(handler.getFileSize(missing.c_str()), -1);
    EXPECT_EQ(handler.getFileSize(String()), -1);
    // Each call replaces the record, so each is checked before the next.
    for (const String& path : {String(missing.c_str()), String()}) {
        // A record comes back even for a missing path, and it holds defaults: size -1, empty date,
        // not a folder, readable, no spare text.
        FileInfo* info = handler.getFileInfo(path);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info, handler.info);
        EXPECT_EQ(info->fileSize, -1);
        EXPECT_EQ(info->dateText->length, 0);
        EXPECT_EQ(info->isDirectory, 0);
        EXPECT_EQ(info->ownerReadable, 1);
        EXPECT_EQ(info->spareFlag, 0);
        EXPECT_EQ(info->spareText->data, nullptr);
    }
}

TEST_F(FileInfoTest, FolderAndFile) {
    FileHandler handler;
    FileInfo* folder = handler.getFileInfo(dir.c_str());
    EXPECT_EQ(folder->isDirectory, 1);
    EXPECT_EQ(folder->ownerReadable, 1);
    // A length of 10 fits a YYYY-MM-DD date.
    EXPECT_EQ(folder->dateText->length, 10);

    const std::string path = write("five.txt", "12345");
    // Mode 0200 gives the owner write access only, so ownerReadable is 0; changing it to 0400 sets
    // it to 1, which shows the flag follows the owner's read bit.
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    EXPECT_EQ(handler.getFileSize(path.c_str()), 5);
    EXPECT_EQ(handler.getFileSize(String(path.c_str())), 5);
    FileInfo* file = handler.getFileInfo(String(path.c_str()));
    EXPECT_EQ(file->fileSize, 5);
    EXPECT_EQ(file->isDirectory, 0);
    EXPECT_EQ(file->ownerReadable, 0);

    ASSERT_EQ(chmod(path.c_str(), 0400), 0);
    EXPECT_EQ(handler.getFileInfo(path.c_str())->ownerReadable, 1);
}

TEST_F(FileInfoTest, DateIsTheLocalModificationDay) {
    const std::string path = write("dated.txt", "x");
    FileHandler handler;
    struct Case {
        const char* zone;
        long time;
        const char* date;
    };
    const Case cases[] = {
        {"UTC", 1236427200L, "2009-03-07"},     // 2009-03-07 12:00 UTC
        {"UTC", 1236383999L, "2009-03-06"},     // 2009-03-06 23:59:59 UTC
        {"XXX-10", 1236383999L, "2009-03-07"},  // the same instant ten hours east
    };
    for (const Case& c : cases) {
        // The TimeZone lives inside the loop, so each case's zone is restored before the next case
        // sets its own.
        TimeZone zone(c.zone);
        setModificationTime(path, c.time);
        // Repeated calls replace the record; nothing may leak.
        handler.getFileInfo(path.c_str());
        EXPECT_EQ(shown(handler.getFileInfo(path.c_str())->dateText), c.date) << c.zone << " " << c.time;
    }
}

TEST_F(FileInfoTest, SizeBeyondIntIsReportedAsUnknown) {
    const std::string path = dir + "/large.bin";
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // 3 GiB is past INT_MAX, and ftruncate makes a sparse file without writing the bytes; the test
    // is skipped where the file system refuses.
    const off_t large = static_cast<off_t>(3) * 1024 * 1024 * 1024;
    const bool grown = ftruncate(fd, large) == 0;
    close(fd);
    if (!grown) GTEST_SKIP() << "no sparse 3 GiB file here";

    FileHandler handler;
    // A size too large for int is reported as -1, just like a missing file.
    EXPECT_EQ(handler.getFileSize(path.c_str()), -1);
    FileInfo* info = handler.getFileInfo(path.c_str());
    EXPECT_EQ(info->fileSize, -1);
    // The other facts are still known.
    EXPECT_EQ(info->dateText->length, 10);
    EXPECT_EQ(info->ownerReadable, 1);
    EXPECT_EQ(info->isDirectory, 0);
}

}  // namespace
