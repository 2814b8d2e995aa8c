#pragma once

// The few operating-system services the MP3 player front end asks for, on
// Linux: the current task and its priority, zero-filled memory blocks, the
// file requester library and a file's size. Task priorities are only
// recorded (raising a thread's priority needs privileges the player does not
// have); the file requester does not exist here, so asking for one fails and
// the front end reports that its requester modes are not available.

// One record per thread: what FindTask hands out.
struct TaskRecord {
    int priority;
};

// The calling thread's record.
TaskRecord* FindTask(const char* name);
// Records the new priority and returns the one the task had before.
signed char SetTaskPri(TaskRecord* task, int priority);

// A zero-filled block of size bytes, or null; FreeVec takes null too.
void* AllocVec(unsigned long size, unsigned long flags);
void FreeVec(void* block);

// A handle of the named library, or null. Only "asl.library" exists.
void* OpenLibrary(const char* name, unsigned long version);
void CloseLibrary(void* library);
// The named interface of an open library, or null.
void* GetInterface(void* library, const char* name, unsigned long version);

// Always null: there is no file requester on this platform.
void* AllocAslRequest(unsigned long type, void* tags);
void FreeAslRequest(void* request);

// Size of the file in bytes, or -1 when it cannot be examined.
long fileSizeOf(const char* path);

// Failure switches for tests: the next calls fail on purpose.
// openLibraryFailures counts the OpenLibrary calls still to fail;
// allocVecFailAfter lets that many AllocVec calls succeed and fails the
// next one (negative: never fail).
extern int openLibraryFailures;
extern int allocVecFailAfter;
