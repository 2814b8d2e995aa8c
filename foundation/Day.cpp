#include "foundation/Day.h"

#include <cstdlib>
#include <ctime>

namespace {

const int kBufferSize = 66;
const int kMaxFormatted = 64;

}  // namespace

Day::Day(long time) : text(nullptr), length(0) { text = get(time); }

Day::Day() : text(nullptr), length(0) { text = get(static_cast<long>(std::time(nullptr))); }

Day::~Day() { free(text); }

char* Day::get(long time) {
    // localtime gives null for times whose year does not fit its fields.
    time_t t = static_cast<time_t>(time);
    struct tm* local = localtime(&t);
    if (local == nullptr) return nullptr;
    char* buffer = static_cast<char*>(malloc(kBufferSize));
    if (buffer == nullptr) return nullptr;
    size_t written = strftime(buffer, kMaxFormatted, "%d", local);
    if (written == 0) {
        free(buffer);
        return nullptr;
    }
    length = static_cast<int>(written);
    return buffer;
}
