// Writes every level file of the game from one seed: the same seed always gives the same files.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "level_designer.h"
#include "slide_model.h"

namespace {

// A job's index in the work list is also its slot in the swipes list.
struct Job {
  levels::Mode mode;
  int number;
};

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line ends as they are, so a seed gives the same bytes on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Generates the maze levels as JSON files, one folder per mode."};
  std::uint64_t seed = levels::kShippedSeed;
  std::string out = "assets/resources/levels";
  // hardware_concurrency may return 0 when the count is unknown.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  app.add_option("--seed", seed, "Seed of every level")->capture_default_str();
  app.add_option("--out", out, "Folder that receives <Mode>/<n>.json")->capture_default_str();
  app.add_option("--jobs", jobs, "Levels built at once")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  const auto began = std::chrono::steady_clock::now();
  const std::filesystem::path root(out);
  // The tutorial is written before any thread starts, so an unusable folder stops the run with one
  // message instead of one for each level.
  if (!WriteFile(root / "Tutorial" / "1.json", levels::ToJson(levels::TutorialLevel()))) {
    fmt::print(stderr, "cannot write into {}\n", out);
    return 1;
  }

  std::vector<Job> work;
  // Each mode's jobs stay together in one block; the summary at the end walks the list by those
  // blocks.
  for (levels::Mode mode : {levels::Mode::Classic, levels::Mode::Monster, levels::Mode::Ice,
                            levels::Mode::Dark, levels::Mode::Trap, levels::Mode::Time}) {
    for (int number = 1; number <= ModeLevelCount(mode); ++number) work.push_back({mode, number});
  }
  std::atomic<std::size_t> next{0};
  std::atomic<int> failures{0};
  // Sized before the threads start, and each worker writes only the slot of its own job, so it
  // needs no lock. A level that could not be built stays at 0.
  std::vector<int> swipes(work.size(), 0);
  std::mutex printing;
  auto worker = [&] {
    // The atomic counter hands out each index once, and a worker stops when the list runs out.
    for (std::size_t i = next++; i < work.size(); i = next++) {
      const Job job = work[i];
      const auto level = levels::DesignLevel(levels::PlanLevel(job.mode, job.number, seed), seed);
      const auto path = root / ModeName(job.mode) / (std::to_string(job.number) + ".json");
      if (level) {
        // Replays the hint on a board rebuilt from the level's walls, so the count shows what the
        // level holds and not what was planned; DesignLevel may have fallen back to another count.
        swipes[i] =
            levels::ReplayRoute(levels::BuildBoard(*level).board, level->start, level->target, level->hint)
                .swipes;
      }
      if (!level || !WriteFile(path, levels::ToJson(*level))) {
        std::lock_guard lock(printing);
        fmt::print(stderr, "{} level {}: {}\n", ModeName(job.mode), job.number,
                   level ? "cannot write the file" : "no attempt met the rules");
        ++failures;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
  // After the joins, swipes and failures no longer change and can be read freely.
  for (auto& thread : threads) thread.join();

  // Swipes of the best routes, first and last ten of each mode, to show how difficulty grows.
  for (std::size_t from = 0; from < work.size();) {
    const levels::Mode mode = work[from].mode;
    const std::size_t count = static_cast<std::size_t>(ModeLevelCount(mode));
    int first = 0;
    int last = 0;
    for (std::size_t k = 0; k < 10; ++k) {
      first += swipes[from + k];
      // The index needs at least ten levels in a mode; below twenty, the two sums share levels.
      last += swipes[from + count - 10 + k];
    }
    fmt::print("{:8} swipes: first ten {:3}, last ten {:3}\n", ModeName(mode), first, last);
    from += count;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  fmt::print("{} levels written to {} in {:.1f} s\n",
             work.size() + 1 - static_cast<std::size_t>(failures.load()), out, seconds);
  // One failed level is enough for exit code 1, though the other files are still written.
  return failures > 0 ? 1 : 0;
}
