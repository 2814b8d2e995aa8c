/*
 * Sets the "unknown" defaults and allocates the two owned Strings that the destructor frees.
 */
#include "foundation/FileInfo.h"

FileInfo::FileInfo()
    : isDirectory(0), spareFlag(0), ownerReadable(1), fileSize(-1), dateText(new String()), spareText(new String()) {}

FileInfo::~FileInfo() {
    delete dateText;
    delete spareText;
}
