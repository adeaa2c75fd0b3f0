#pragma once
// For end-to-end tests of the tools: runs a built program as a user would,
// with standard input from /dev/null or a file, and collects what it
// printed and its exit status.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

struct ProgramLaunch {
    std::vector<std::string> arguments;    // the program's path first
    std::string directory = ".";           // working directory of the run
    std::vector<std::string> environment;  // "NAME=value" settings for the run
    // Largest file the run may write, in bytes. Writes past it fail (SIGXFSZ
    // is ignored), which is how tests make a disk look full.
    rlim_t file_size_limit = RLIM_INFINITY;
    // The file the run reads as its standard input, from its directory.
    std::string standard_input = "/dev/null";
};

struct ProgramRun {
    int exit_status = -1;  // -1 when the program did not exit normally
    std::string standard_output;
    std::string standard_error;
};

// The run sees the test's environment without any VTFONT_ setting, plus the
// launch's own settings, so that it depends on nothing but the test.
inline ProgramRun run_program(const ProgramLaunch& launch) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "VTFONT_", 7) != 0) environment.push_back(*entry);
    environment.insert(environment.end(), launch.environment.begin(), launch.environment.end());
    std::vector<char*> argv, envp;
    for (const std::string& argument : launch.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    for (const std::string& setting : environment)
        envp.push_back(const_cast<char*>(setting.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    ProgramRun run;
    int output_pipe[2], error_pipe[2];
    if (::pipe(output_pipe) != 0) return run;
    if (::pipe(error_pipe) != 0) {
        ::close(output_pipe[0]);
        ::close(output_pipe[1]);
        return run;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output_pipe[1], 1);
        ::dup2(error_pipe[1], 2);
        ::close(output_pipe[0]);
        ::close(error_pipe[0]);
        rlimit limit{launch.file_size_limit, launch.file_size_limit};
        if (launch.file_size_limit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        if (::chdir(launch.directory.c_str()) != 0) ::_exit(127);
        const int input = ::open(launch.standard_input.c_str(), O_RDONLY);
        if (input < 0 || ::dup2(input, 0) < 0) ::_exit(127);
        if (input != 0) ::close(input);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(output_pipe[1]);
    ::close(error_pipe[1]);

    // Both pipes are drained together, so a program filling one of them
    // can't stall while the other is being read.
    pollfd streams[2] = {{output_pipe[0], POLLIN, 0}, {error_pipe[0], POLLIN, 0}};
    std::string* texts[2] = {&run.standard_output, &run.standard_error};
    int open_streams = 2;
    while (open_streams > 0) {
        if (::poll(streams, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char chunk[4096];
            ssize_t got = ::read(streams[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                texts[i]->append(chunk, static_cast<size_t>(got));
            } else {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                --open_streams;
            }
        }
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exit_status = WEXITSTATUS(status);
    return run;
}
