// Start-up of the program against a bare Qt Widgets window of the same size with one label:
// the time from starting the process to its first paint on screen, and the peak memory by
// then. Both run as whole processes (startup_program is the program's own main() and
// startup_bare the bare window, each ending itself at its first paint), under the offscreen
// platform and, when Xvfb is installed, on an X server of their own. And the all-variants
// window's first opening, which loads the views module with Qt Charts, Qt Print Support and
// Qt SVG, against its second, made anew once they are loaded (startup_views). A ratio table of
// medians of interleaved repetitions closes the output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_table.h"

extern char** environ;

namespace {

std::string g_bin_dir;   // where the two harnesses are
std::string g_work_dir;  // an empty current directory for them: no scheme list
std::string g_display;   // the X server started here, empty without one

std::string Dirname(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The environment of the parent, the platform set and nothing of Qt's debugging switched on.
std::vector<std::string> ChildEnvironment(const std::string& platform) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=" + platform);
  if (platform == "xcb") env.push_back("DISPLAY=" + g_display);
  return env;
}

// Starts program under platform in the work directory and waits for it; the peak resident set
// in KiB, or -1 when it failed. With output, its standard output is read into it.
long RunOnce(const std::string& program, const std::vector<std::string>& env,
             std::string* output = nullptr) {
  std::vector<char*> envp;
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  const std::string path = g_bin_dir + "/" + program;
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  int pipe_fds[2] = {-1, -1};
  if (output && pipe(pipe_fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, g_work_dir.c_str());
  if (output) {
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    close(pipe_fds[1]);
    char buffer[256];
    ssize_t n = 0;
    while (!failed && (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) output->append(buffer, n);
    close(pipe_fds[0]);
  }
  if (failed) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void BM_Startup(benchmark::State& state, const std::string& program, const std::string& platform) {
  if (platform == "xcb" && g_display.empty()) {
    state.SkipWithError("Xvfb is not installed");
    return;
  }
  const std::vector<std::string> env = ChildEnvironment(platform);
  double peak_kib = 0;
  for (auto _ : state) {
    const long peak = RunOnce(program, env);
    if (peak < 0) {
      state.SkipWithError((program + " did not reach its first paint").c_str());
      return;
    }
    peak_kib += static_cast<double>(peak);
  }
  state.counters["peak_rss_bytes"] =
      benchmark::Counter(peak_kib * 1024 / static_cast<double>(state.iterations()),
                         benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

BENCHMARK_CAPTURE(BM_Startup, program_offscreen, "startup_program", "offscreen")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_Startup, bare_offscreen, "startup_bare", "offscreen")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_Startup, program_xcb, "startup_program", "xcb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_Startup, bare_xcb, "startup_bare", "xcb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4);

// The all-variants window opened from the main window of a started program (startup_views):
// the time from the command to the window's first paint, the first time, with its module still
// to load (which = 0), or the second time, made anew with the module loaded (which = 1).
void BM_ViewsOpening(benchmark::State& state, int which, const std::string& platform) {
  if (platform == "xcb" && g_display.empty()) {
    state.SkipWithError("Xvfb is not installed");
    return;
  }
  const std::vector<std::string> env = ChildEnvironment(platform);
  for (auto _ : state) {
    std::string output;
    long long times[2] = {0, 0};
    if (RunOnce("startup_views", env, &output) < 0 ||
        std::sscanf(output.c_str(), "%lld %lld", &times[0], &times[1]) != 2) {
      state.SkipWithError("startup_views did not open the all-variants window twice");
      return;
    }
    state.SetIterationTime(static_cast<double>(times[which]) * 1e-9);
  }
}

BENCHMARK_CAPTURE(BM_ViewsOpening, first_offscreen, 0, "offscreen")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_ViewsOpening, second_offscreen, 1, "offscreen")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_ViewsOpening, first_xcb, 0, "xcb")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK_CAPTURE(BM_ViewsOpening, second_xcb, 1, "xcb")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);

// Starts Xvfb on a display it picks itself; its pid, or 0 when there is none.
pid_t StartXvfb() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return 0;
  const std::string fd = std::to_string(pipe_fds[1]);
  const char* const argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x1024x24", "-nolisten",  "tcp",      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t server = 0;
  const int failed =
      posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (failed) {
    close(pipe_fds[0]);
    return 0;
  }
  // The server writes its display number once it accepts connections.
  char number[32] = {};
  ssize_t got = 0, n = 0;
  while (got < static_cast<ssize_t>(sizeof number) - 1 &&
         (n = read(pipe_fds[0], number + got, sizeof number - 1 - got)) > 0) {
    got += n;
    if (number[got - 1] == '\n') break;
  }
  close(pipe_fds[0]);
  if (got <= 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return 0;
  }
  g_display = ":" + std::string(number, number + got - (number[got - 1] == '\n' ? 1 : 0));
  return server;
}

}  // namespace

int main(int argc, char** argv) {
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  g_bin_dir = Dirname(length > 0 ? std::string(self, static_cast<size_t>(length)) : argv[0]);
  std::string work = (std::filesystem::temp_directory_path() / "bench_startup_XXXXXX").string();
  if (!mkdtemp(work.data())) return 1;
  g_work_dir = work;
  const pid_t server = StartXvfb();

  std::vector<char*> args = bench::WithDefaults(argc, argv, 15);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  benchmark::AddCustomContext("xvfb", g_display.empty() ? "not installed" : g_display);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable({
      {"first paint, offscreen: program / bare window", "BM_Startup/program_offscreen", "",
       "BM_Startup/bare_offscreen", "", 1.15},
      {"peak memory, offscreen: program / bare window", "BM_Startup/program_offscreen",
       "peak_rss_bytes", "BM_Startup/bare_offscreen", "peak_rss_bytes", 1.2},
      {"first paint, Xvfb: program / bare window", "BM_Startup/program_xcb", "",
       "BM_Startup/bare_xcb", "", 1.10},
      {"peak memory, Xvfb: program / bare window", "BM_Startup/program_xcb", "peak_rss_bytes",
       "BM_Startup/bare_xcb", "peak_rss_bytes", 1.2},
      {"all-variants window, offscreen: first opening / second", "BM_ViewsOpening/first_offscreen",
       "", "BM_ViewsOpening/second_offscreen", "", 2.0},
      {"all-variants window, Xvfb: first opening / second", "BM_ViewsOpening/first_xcb", "",
       "BM_ViewsOpening/second_xcb", "", 2.0},
  });
  benchmark::Shutdown();
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  rmdir(g_work_dir.c_str());
  return 0;
}
