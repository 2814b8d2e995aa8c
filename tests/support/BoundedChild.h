#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

// Runs body in a child process and returns the value body returned (0 to
// 255), or -1 when the child ended by a signal or had to be killed because
// it outlived limit. For code that may block for ever: a hang then fails the
// test instead of holding the whole suite, and the limit is one that only a
// hang reaches on a loaded machine.
inline int runInChild(const std::function<int()>& body, std::chrono::seconds limit = std::chrono::seconds(120)) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) _exit(body());
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
