#include "foundation/Month.h"

#include <cstdlib>
#include <ctime>

namespace {

const int kBufferSize = 66;
const int kMaxFormatted = 64;

}  // namespace

Month::Month(long time) : text(nullptr), length(0) { text = get(time); }

Month::Month() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Month::~Month() { free(text); }

char* Month::get(long time) {
    // localtime gives null for times whose year does not fit its fields.
    time_t t = static_cast<time_t>(time);
    struct tm* local = localtime(&t);
    if (local == nullptr) return nullptr;
    char* buffer = static_cast<char*>(malloc(kBufferSize));
    if (buffer == nullptr) return nullptr;
    size_t written = strftime(buffer, kMaxFormatted, "%m", local);
    if (written == 0) {
        free(buffer);
        return nullptr;
    }
    length = static_cast<int>(written);
    return buffer;
}
