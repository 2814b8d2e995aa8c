#pragma once

#include <errno.h>
#include <stdio.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <thread>
#include <vector>

// Makes the calling process see its files as on a file system that lacks
// what Linux's own file systems offer, as FAT or some network file systems
// do, by filtering its system calls (seccomp): renameat2 with flags (the
// rename that refuses to replace, the one that trades places) fails with
// EINVAL, or with refusesToReplace only the one that trades places does
// (as on exFAT); without hard links link and linkat fail with EPERM, and
// with linkError set they fail with that error (EIO: a file system that
// fails to make the link). For a child process: the filter stays until the
// process ends.
//
// beforeRename, when set, runs before every plain rename of the process,
// with the rename's two paths, while that rename waits for it: a test puts
// another program's file in place at that exact moment, with no timing.
// beforeLink does the same before every link the file system makes. They
// run on a thread of their own that the filter does not hold, so the files
// they move are moved as by another program.
struct FileSystemStandIn {
    bool refusesToReplace = false;
    bool hardLinks = true;
    std::function<void(const char* from, const char* to)> beforeRename;
    int linkError = 0;
    std::function<void(const char* from, const char* to)> beforeLink;
};

namespace filesystemstandin {

#if defined(__x86_64__)
const unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
const unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "the file system stand-in knows the system calls of x86-64 and AArch64 only"
#endif

inline sock_filter statement(unsigned short code, unsigned value) {
    return BPF_STMT(code, value);
}

inline sock_filter jumpIfEqual(unsigned value, unsigned char ifEqual, unsigned char otherwise) {
    return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, ifEqual, otherwise);
}

// The filter's program: the answer to each system call in question, every
// other call allowed.
inline std::vector<sock_filter> programOf(const FileSystemStandIn& standIn) {
    const unsigned allow = SECCOMP_RET_ALLOW;
    const unsigned refusedFlags = standIn.refusesToReplace ? RENAME_EXCHANGE : ~0u;
    const unsigned plainRename = standIn.beforeRename ? SECCOMP_RET_USER_NOTIF : allow;
    const unsigned noFlags = SECCOMP_RET_ERRNO | EINVAL;
    const unsigned linkMade = standIn.beforeLink ? SECCOMP_RET_USER_NOTIF : allow;
    const int linkError = standIn.linkError != 0 ? standIn.linkError : standIn.hardLinks ? 0 : EPERM;
    const unsigned noLinks = linkError == 0 ? linkMade : SECCOMP_RET_ERRNO | static_cast<unsigned>(linkError);
    std::vector<sock_filter> program = {
        statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        jumpIfEqual(kArchitecture, 1, 0),
        statement(BPF_RET | BPF_K, allow),
        statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    auto answer = [&program](unsigned call, unsigned result) {
        program.push_back(jumpIfEqual(call, 0, 1));
        program.push_back(statement(BPF_RET | BPF_K, result));
    };
#ifdef __NR_rename
    answer(__NR_rename, plainRename);
#endif
#ifdef __NR_renameat
    answer(__NR_renameat, plainRename);
#endif
#ifdef __NR_link
    answer(__NR_link, noLinks);
#endif
    answer(__NR_linkat, noLinks);
    // renameat2: its flags (the fifth argument) decide.
    program.push_back(jumpIfEqual(__NR_renameat2, 0, 6));
    program.push_back(statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])));
    program.push_back(jumpIfEqual(0, 0, 1));
    program.push_back(statement(BPF_RET | BPF_K, plainRename));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, refusedFlags, 0, 1));
    program.push_back(statement(BPF_RET | BPF_K, noFlags));
    program.push_back(statement(BPF_RET | BPF_K, allow));
    program.push_back(statement(BPF_RET | BPF_K, allow));
    return program;
}

// Answers the notices of plain renames and links: runs beforeRename or
// beforeLink, then lets the call go on. Ends when the listener can no
// longer be read.
inline void answerNotices(int listener, const FileSystemStandIn& standIn) {
    for (;;) {
        seccomp_notif notice = {};
        if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &notice) != 0) {
            if (errno == EINTR || errno == ENOENT) continue;
            return;
        }
        // The calling thread waits in the call, so its paths stay as they are.
        // rename and link take the two paths first, the others each after
        // a folder.
        const int call = static_cast<int>(notice.data.nr);
        bool pathsFirst = false;
        bool link = call == __NR_linkat;
#ifdef __NR_rename
        pathsFirst = pathsFirst || call == __NR_rename;
#endif
#ifdef __NR_link
        pathsFirst = pathsFirst || call == __NR_link;
        link = link || call == __NR_link;
#endif
        const char* from = reinterpret_cast<const char*>(notice.data.args[pathsFirst ? 0 : 1]);
        const char* to = reinterpret_cast<const char*>(notice.data.args[pathsFirst ? 1 : 3]);
        (link ? standIn.beforeLink : standIn.beforeRename)(from, to);
        seccomp_notif_resp response = {};
        response.id = notice.id;
        response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
}

}  // namespace filesystemstandin

// Installs the stand-in for the calling thread and the threads it starts
// afterwards; false when the system refuses the filter.
inline bool standInFor(const FileSystemStandIn& standIn) {
    using namespace filesystemstandin;
    const bool notify = standIn.beforeRename || standIn.beforeLink;
    std::vector<sock_filter> program = programOf(standIn);
    sock_fprog filter = {static_cast<unsigned short>(program.size()), program.data()};
    // The thread that answers is started before the filter, which then does
    // not hold it (a thread started later would be, and would wait on its
    // own renames); it gets the listener once there is one.
    std::promise<long> listener;
    if (notify) {
        std::thread([answer = listener.get_future(), standIn]() mutable {
            long descriptor = answer.get();
            if (descriptor >= 0) answerNotices(static_cast<int>(descriptor), standIn);
        }).detach();
    }
    long installed = -1;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0) {
        const unsigned flags = notify ? SECCOMP_FILTER_FLAG_NEW_LISTENER : 0;
        installed = syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, flags, &filter);
    }
    listener.set_value(installed);
    return installed >= 0;
}
