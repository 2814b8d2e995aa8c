/*
 * Answers questions about files through stat. getFileSize returns the size narrowed by
 * sizeOrUnknown. getFileInfo replaces the handler's FileInfo record and fills in the size, the
 * modification date, the directory flag and the owner-read bit. writeDate builds the date from
 * Year, Month and Day objects, and the directory flag comes from opening the path with opendir
 * rather than from the stat mode.
 */
#include "foundation/FileHandler.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>

#include "foundation/Day.h"
#include "foundation/Month.h"
#include "foundation/Year.h"

namespace {

// The size as an int, or -1 when it does not fit one.
int sizeOrUnknown(const struct stat& status) {
    // A 3 GB file, for example, exceeds INT_MAX and gives -1, the same value as a failed stat.
    if (status.st_size < 0 || status.st_size > INT_MAX) return -1;
    return static_cast<int>(status.st_size);
}

bool opensAsDirectory(const char* path) {
    DIR* dir = opendir(path);
    if (dir == nullptr) return false;
    closedir(dir);
    return true;
}

// YYYY-MM-DD of time in local time. The date objects free their own texts.
void writeDate(long time, String* target) {
    Year year(time);
    Month month(time);
    Day day(time);
    *target += year.text;
    *target += "-";
    *target += month.text;
    *target += "-";
    *target += day.text;
}

}  // namespace

FileHandler::FileHandler() : info(nullptr) {}

FileHandler::~FileHandler() { delete info; }

int FileHandler::getFileSize(const char* path) {
    struct stat status;
    if (path == nullptr || stat(path, &status) != 0) return -1;
    return sizeOrUnknown(status);
}

int FileHandler::getFileSize(const String& path) { return getFileSize(path.data); }

FileInfo* FileHandler::getFileInfo(const char* path) {
    // The old record is deleted first, so a pointer returned by an earlier getFileInfo is invalid
    // after this call.
    delete info;
    info = new FileInfo();
    struct stat status;
    if (path == nullptr || stat(path, &status) != 0) return info;
    info->fileSize = sizeOrUnknown(status);
    writeDate(static_cast<long>(status.st_mtime), info->dateText);
    // opendir needs permission to open the directory, so a directory the caller may not read
    // reports 0.
    info->isDirectory = opensAsDirectory(path) ? 1 : 0;
    info->ownerReadable = (status.st_mode & S_IRUSR) != 0 ? 1 : 0;
    return info;
}

FileInfo* FileHandler::getFileInfo(const String& path) { return getFileInfo(path.data); }
