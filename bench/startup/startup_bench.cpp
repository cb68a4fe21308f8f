// Start-up bench: how long Rivevad takes from its start to a visible window
// titled "Rivevad", and how much memory is resident at that moment, side by
// side with a bare main window of the same size under the same X display.
//
// Each round starts the bare window and then Rivevad, each with a fresh
// preferences folder, watches the display for the mapping of a window of that
// process with that title, reads the process's resident set and ends it.
// After all rounds it prints the medians and the two ratios against the goal
// (at most 1.5x the time and 2x the memory of the bare window).
//
// The preferences say the first launch is over, so Rivevad goes the way of
// the login screen (splash, then "/login"); --first-launch leaves them empty
// and measures the way of the onboarding instead.
//
// --trace sets RIVEVAD_STARTUP_TRACE for Rivevad, reads the milestones it
// writes to standard error ("rivevad-startup <label> <monotonic ms>") and
// prints the median time from the start to each, so a change's effect shows
// where it lands.
//
//   bench_startup [--runs=N] [--first-launch] [--trace] [--rivevad=PATH]
//                 [--bare=PATH] [--timeout-ms=N] [Google Benchmark flags]
//
// Needs an X display (DISPLAY); bench/run_startup starts one with the sample
// backend and runs this program.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *kTitle = "Rivevad";
// A bare Qt window of the same size is the measure: the median time to a
// mapped window within 1.3 times its own, the memory within 1.5 times.
constexpr double kTimeGoal = 1.3;
constexpr double kMemoryGoal = 1.5;

struct Options
{
    int runs = 7;
    bool firstLaunch = false;
    bool trace = false;
    std::string rivevad = RIVEVAD_PROGRAM;
    std::string bare = BARE_WINDOW_PROGRAM;
    int timeoutMs = 30000;
};

struct Sample
{
    double ms = 0;
    double rssMb = 0;
};

struct Samples
{
    std::vector<Sample> bare;
    std::vector<Sample> rivevad;
    int failures = 0;
    // Rivevad's milestones, in the order first seen: label, ms from the start.
    std::vector<std::pair<std::string, std::vector<double>>> milestones;
};

Options &options()
{
    static Options value;
    return value;
}

Samples &samples()
{
    static Samples value;
    return value;
}

Display *display()
{
    static Display *connection = [] {
        Display *opened = XOpenDisplay(nullptr);
        if (opened)
            XSelectInput(opened, DefaultRootWindow(opened), SubstructureNotifyMask);
        return opened;
    }();
    return connection;
}

std::optional<long> windowPid(Display *dpy, Window window)
{
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
    if (pidAtom == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(dpy, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long *>(data);
    if (data)
        XFree(data);
    return pid;
}

std::string windowTitle(Display *dpy, Window window)
{
    std::string title;
    const Atom nameAtom = XInternAtom(dpy, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", True);
    if (nameAtom != None && utf8 != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy, window, nameAtom, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
                Success &&
            data)
            title.assign(reinterpret_cast<const char *>(data), count);
        if (data)
            XFree(data);
    }
    if (title.empty()) {
        char *name = nullptr;
        if (XFetchName(dpy, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
    }
    return title;
}

double residentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0; // kB
    }
    return 0;
}

// A preferences folder of its own for one start: XDG_DATA_HOME and
// XDG_CONFIG_HOME point into it.
class FreshProfile
{
public:
    explicit FreshProfile(bool firstLaunch)
    {
        char pattern[] = "/tmp/rivevad-startup-XXXXXX";
        if (const char *made = mkdtemp(pattern))
            m_root = made;
        if (m_root.empty() || firstLaunch)
            return;
        const std::filesystem::path prefs = m_root / "data" / kTitle / kTitle;
        std::filesystem::create_directories(prefs);
        std::ofstream(prefs / "preferences.ini") << "[General]\nisFirstLaunch=false\n";
    }

    ~FreshProfile()
    {
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }

    bool valid() const { return !m_root.empty(); }

    std::filesystem::path tracePath() const { return m_root / "trace.txt"; }

    std::vector<std::string> environment() const
    {
        std::vector<std::string> env;
        for (char **entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (text.rfind("XDG_DATA_HOME=", 0) != 0 && text.rfind("XDG_CONFIG_HOME=", 0) != 0)
                env.push_back(text);
        }
        env.push_back("XDG_DATA_HOME=" + (m_root / "data").string());
        env.push_back("XDG_CONFIG_HOME=" + (m_root / "config").string());
        if (options().trace)
            env.push_back("RIVEVAD_STARTUP_TRACE=1");
        return env;
    }

private:
    std::filesystem::path m_root;
};

void endProcess(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The milestones a traced start wrote, as times from `started`.
void readMilestones(const std::filesystem::path &file, double startedMs, const std::string &prefix)
{
    auto &milestones = samples().milestones;
    std::ifstream in(file);
    std::string word, label;
    double at = 0;
    while (in >> word) {
        if (word != "rivevad-startup" || !(in >> label >> at))
            continue;
        auto found = std::find_if(milestones.begin(), milestones.end(),
                                  [&](const auto &entry) { return entry.first == prefix + label; });
        if (found == milestones.end())
            found = milestones.insert(milestones.end(), {prefix + label, {}});
        found->second.push_back(at - startedMs);
    }
}

// One start of `program`: the time to its window's mapping and the memory
// then resident, or nothing when it exits or times out first. A traced start
// keeps its milestones under `record` (nothing when empty).
std::optional<Sample> startOnce(const std::string &program, const std::string &record = {})
{
    Display *dpy = display();
    const FreshProfile profile(options().firstLaunch);
    if (!profile.valid())
        return std::nullopt;
    std::vector<std::string> env = profile.environment();
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char *argv[] = {path.data(), nullptr};

    // Events of earlier starts are not this one's.
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent stale;
        XNextEvent(dpy, &stale);
    }

    std::fflush(nullptr);
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        // Quiet children: their output is not the bench's (a traced start's
        // standard error goes to its trace file).
        if (FILE *null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        if (options().trace) {
            if (FILE *trace = std::fopen(profile.tracePath().c_str(), "w"))
                dup2(fileno(trace), STDERR_FILENO);
        }
        execve(argv[0], argv, envp.data());
        _exit(127);
    }

    std::optional<Sample> sample;
    const Clock::time_point deadline = started + std::chrono::milliseconds(options().timeoutMs);
    while (!sample && Clock::now() < deadline) {
        if (!XPending(dpy)) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                std::fprintf(stderr, "bench_startup: %s ended before its window showed\n", program.c_str());
                return std::nullopt;
            }
            pollfd connection{ConnectionNumber(dpy), POLLIN, 0};
            poll(&connection, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type != MapNotify)
            continue;
        const Window window = event.xmap.window;
        if (windowPid(dpy, window) != pid || windowTitle(dpy, window) != kTitle)
            continue;
        const Clock::time_point shown = Clock::now();
        sample = Sample{std::chrono::duration<double, std::milli>(shown - started).count(), residentMb(pid)};
    }
    endProcess(pid);
    if (sample && !record.empty() && options().trace)
        readMilestones(profile.tracePath(),
                       std::chrono::duration<double, std::milli>(started.time_since_epoch()).count(), record);
    if (!sample)
        std::fprintf(stderr, "bench_startup: no window of %s within %d ms\n", program.c_str(), options().timeoutMs);
    return sample;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<double> timesOf(const std::vector<Sample> &all)
{
    std::vector<double> out;
    for (const Sample &s : all)
        out.push_back(s.ms);
    return out;
}

std::vector<double> memoryOf(const std::vector<Sample> &all)
{
    std::vector<double> out;
    for (const Sample &s : all)
        out.push_back(s.rssMb);
    return out;
}

// The bare window and Rivevad in turn, so that a change in the machine's
// load touches both alike. One unmeasured round first warms the file cache.
void BM_StartToVisibleWindow(benchmark::State &state)
{
    Samples &all = samples();
    startOnce(options().bare);
    startOnce(options().rivevad);
    for (auto _ : state) {
        const std::optional<Sample> bare = startOnce(options().bare, "bare ");
        const std::optional<Sample> rivevad = startOnce(options().rivevad, "Rivevad ");
        if (!bare || !rivevad) {
            ++all.failures;
            state.SetIterationTime(0);
            continue;
        }
        all.bare.push_back(*bare);
        all.rivevad.push_back(*rivevad);
        state.SetIterationTime(rivevad->ms / 1000.0);
    }
    state.counters["bare_ms"] = median(timesOf(all.bare));
    state.counters["rivevad_ms"] = median(timesOf(all.rivevad));
    state.counters["bare_rss_mb"] = median(memoryOf(all.bare));
    state.counters["rivevad_rss_mb"] = median(memoryOf(all.rivevad));
}

bool takeOption(const char *arg, const char *name, std::string &value)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0 || arg[length] != '=')
        return false;
    value = arg + length + 1;
    return true;
}

int parseOptions(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string value;
        if (std::strcmp(argv[i], "--first-launch") == 0)
            options().firstLaunch = true;
        else if (std::strcmp(argv[i], "--trace") == 0)
            options().trace = true;
        else if (takeOption(argv[i], "--runs", value))
            options().runs = std::max(1, std::atoi(value.c_str()));
        else if (takeOption(argv[i], "--timeout-ms", value))
            options().timeoutMs = std::max(1000, std::atoi(value.c_str()));
        else if (takeOption(argv[i], "--rivevad", value))
            options().rivevad = value;
        else if (takeOption(argv[i], "--bare", value))
            options().bare = value;
        else {
            std::fprintf(stderr, "bench_startup: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (const int bad = parseOptions(argc, argv))
        return bad;
    if (!display()) {
        std::fprintf(stderr, "bench_startup: no X display (set DISPLAY, or use bench/run_startup)\n");
        return 2;
    }
    benchmark::RegisterBenchmark("StartToVisibleWindow", BM_StartToVisibleWindow)
        ->Iterations(options().runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Samples &all = samples();
    if (all.bare.empty()) {
        std::fprintf(stderr, "bench_startup: no round completed\n");
        return 1;
    }
    const double bareMs = median(timesOf(all.bare));
    const double appMs = median(timesOf(all.rivevad));
    const double bareMb = median(memoryOf(all.bare));
    const double appMb = median(memoryOf(all.rivevad));
    const double timeRatio = appMs / bareMs;
    const double memoryRatio = appMb / bareMb;
    std::printf("\n%zu rounds (%s path)%s\n", all.bare.size(), options().firstLaunch ? "onboarding" : "login",
                all.failures ? ", some rounds failed" : "");
    std::printf("%-10s %10s %10s\n", "", "median ms", "median MB");
    std::printf("%-10s %10.1f %10.1f\n", "bare", bareMs, bareMb);
    std::printf("%-10s %10.1f %10.1f\n", "Rivevad", appMs, appMb);
    std::printf("time ratio   %.2f (goal <= %.1f) %s\n", timeRatio, kTimeGoal, timeRatio <= kTimeGoal ? "ok" : "OVER");
    std::printf("memory ratio %.2f (goal <= %.1f) %s\n", memoryRatio, kMemoryGoal,
                memoryRatio <= kMemoryGoal ? "ok" : "OVER");
    if (!all.milestones.empty()) {
        std::printf("\nMilestones (median ms from the start, and from the one before)\n");
        for (const char *program : {"bare ", "Rivevad "}) {
            double previous = 0;
            for (const auto &[label, times] : all.milestones) {
                if (label.rfind(program, 0) != 0)
                    continue;
                const double at = median(times);
                std::printf("  %-32s %8.1f %+8.1f\n", label.c_str(), at, at - previous);
                previous = at;
            }
            const double mapped = std::string(program) == "bare " ? bareMs : appMs;
            std::printf("  %-32s %8.1f %+8.1f\n", (std::string(program) + "(window mapped)").c_str(), mapped,
                        mapped - previous);
        }
    }
    return all.failures ? 1 : 0;
}
