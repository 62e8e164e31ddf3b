#pragma once
// A new process of the running benchmark program, for the measures that need
// fresh memory or a process to kill: `setting` ("NAME=value") is its whole
// environment, and its standard output comes back on a pipe.

#include <spawn.h>
#include <unistd.h>

#include <optional>
#include <string>

struct SelfProcess {
    pid_t pid;
    int output; //!< the read end of its standard output; the caller closes it
};

inline std::optional<SelfProcess> spawnSelf(const std::string &setting)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe";
    char *argv[] = {self, nullptr};
    char *envp[] = {const_cast<char *>(setting.c_str()), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    return SelfProcess{child, out[0]};
}
