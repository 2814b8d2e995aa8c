/*
 * Implements the front end's task, memory and library calls on Linux. Each thread has its own task
 * record, memory blocks come from calloc and free, library and interface handles are addresses of
 * unused chars, and two counters make chosen calls fail.
 */
#include "app/PlatformShim.h"

#include <stdlib.h>
#include <string.h>

#include "foundation/FileHandler.h"

int openLibraryFailures = 0;
int allocVecFailAfter = -1;

namespace {

// thread_local, so each thread's FindTask returns its own record, with priority 0 at first.
thread_local TaskRecord currentTask = {0};

// What an open library handle points at; its contents are never read.
char requesterLibrary;
char requesterInterface;

}  // namespace

TaskRecord* FindTask(const char*) {
    return &currentTask;
}

signed char SetTaskPri(TaskRecord* task, int priority) {
    if (task == nullptr) return 0;
    // The old priority is returned truncated to signed char.
    signed char old = static_cast<signed char>(task->priority);
    task->priority = priority;
    return old;
}

void* AllocVec(unsigned long size, unsigned long) {
    // Example: a value of 2 lets two calls succeed, then the third returns null and resets to -1,
    // so only one call fails.
    if (allocVecFailAfter == 0) {
        allocVecFailAfter = -1;
        return nullptr;
    }
    if (allocVecFailAfter > 0) allocVecFailAfter--;
    return calloc(1, size);
}

void FreeVec(void* block) {
    free(block);
}

void* OpenLibrary(const char* name, unsigned long) {
    // Failures are counted before the name is checked, so even a valid name fails while the count
    // lasts.
    if (openLibraryFailures > 0) {
        openLibraryFailures--;
        return nullptr;
    }
    if (name == nullptr || strcmp(name, "asl.library") != 0) return nullptr;
    return &requesterLibrary;
}

void CloseLibrary(void*) {}

void* GetInterface(void* library, const char* name, unsigned long) {
    if (library == nullptr || name == nullptr || strcmp(name, "main") != 0) return nullptr;
    return &requesterInterface;
}

// With no requester object, every request allocation fails.
void* AllocAslRequest(unsigned long, void*) {
    return nullptr;
}

void FreeAslRequest(void*) {}

long fileSizeOf(const char* path) {
    FileHandler files;
    return files.getFileSize(path);
}
