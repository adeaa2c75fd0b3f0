// Times one whole run of a program, as the benchmark script compares tools:
// the wall time from fork to reaping, and the user and system time and the
// page faults and peak memory the kernel accounts to the run alone (wait4),
// in one line:
//
//     wall_us user_us sys_us minor_faults exit_status peak_kib
//
// Usage: run_timer [--stdout FILE] [--fresh FILE] -- PROGRAM [ARG...]
// --stdout sends the program's standard output to FILE (else /dev/null);
// --fresh removes FILE before the run, so that a tool writes a new file and
// not a replacement. Standard error goes to /dev/null.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

long long microseconds(const timeval& time) {
    return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec;
}

long long now_microseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int usage() {
    std::fprintf(stderr, "usage: run_timer [--stdout FILE] [--fresh FILE] -- PROGRAM [ARG...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output = "/dev/null";
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; at += 2) {
        if (at + 1 >= argc) return usage();
        if (std::strcmp(argv[at], "--stdout") == 0)
            output = argv[at + 1];
        else if (std::strcmp(argv[at], "--fresh") == 0)
            unlink(argv[at + 1]);
        else
            return usage();
    }
    if (at + 1 >= argc) return usage();

    const long long start = now_microseconds();
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_RDWR);
        if (out < 0 || null < 0) _exit(127);
        dup2(null, 0);
        dup2(out, 1);
        dup2(null, 2);
        execvp(argv[at + 1], argv + at + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage_of_run{};
    if (wait4(child, &status, 0, &usage_of_run) != child) return 1;
    const long long wall = now_microseconds() - start;
    std::printf("%lld %lld %lld %ld %d %ld\n", wall, microseconds(usage_of_run.ru_utime),
                microseconds(usage_of_run.ru_stime), usage_of_run.ru_minflt,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage_of_run.ru_maxrss);
    return 0;
}
