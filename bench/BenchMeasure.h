#pragma once

// What the benchmarks measure, measured one way: the median of several values, this process's
// CPU time and peak memory, and a child process (the batch tool) run several times, each figure
// the median of the runs.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The median of `values` (the mean of the middle two for an even count); 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// This process's CPU time so far, user and system, in milliseconds.
inline double OwnCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// This process's peak resident memory so far, in megabytes.
inline double OwnPeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The batch tool built beside the benchmark.
inline QString BatchToolPath() { return QApplication::applicationDirPath() + QStringLiteral("/tessaly-batch"); }

struct ProcessFigures {
    // Whether every run exited with status 0.
    bool Ok = false;
    double Seconds = 0;
    double CpuSeconds = 0;
    double PeakMegabytes = 0;
};

// One run of `program` with `arguments`, its standard output dropped: wall-clock and CPU
// seconds (user and system) and peak resident memory of the child alone.
inline ProcessFigures RunProcessOnce(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> bytes{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const auto cpu = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds.count(), cpu(usage.ru_utime) + cpu(usage.ru_stime),
            usage.ru_maxrss / 1024.0};
}

// `runs` runs of `program` (at least 1): each figure is the median over the runs.
inline ProcessFigures RunProcessMedian(const QString& program, const QStringList& arguments, int runs)
{
    std::vector<double> seconds, cpuSeconds, peaks;
    bool ok = true;
    for (int run = 0; run < std::max(1, runs); ++run) {
        const ProcessFigures figures = RunProcessOnce(program, arguments);
        ok = ok && figures.Ok;
        seconds.push_back(figures.Seconds);
        cpuSeconds.push_back(figures.CpuSeconds);
        peaks.push_back(figures.PeakMegabytes);
    }
    return {ok, Median(seconds), Median(cpuSeconds), Median(peaks)};
}
