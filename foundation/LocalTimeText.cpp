/*
 * Turns a time into local calendar fields, then formats them with strftime into a new heap buffer
 * that the caller frees; either failure gives null.
 */
#include "foundation/LocalTimeText.h"

#include <cstdlib>
#include <ctime>

namespace {

const int kBufferSize = 66;
const int kMaxFormatted = 64;

}  // namespace

char* LocalTimeText::format(long time, const char* format, int* length) {
    // localtime gives null for times whose year does not fit its fields.
    time_t t = static_cast<time_t>(time);
    struct tm* local = localtime(&t);
    if (local == nullptr) return nullptr;
    char* buffer = static_cast<char*>(malloc(kBufferSize));
    if (buffer == nullptr) return nullptr;
    // strftime may use at most 64 bytes with the NUL. A longer result, or an empty one, makes it
    // return 0.
    size_t written = strftime(buffer, kMaxFormatted, format, local);
    if (written == 0) {
        free(buffer);
        return nullptr;
    }
    *length = static_cast<int>(written);
    return buffer;
}
