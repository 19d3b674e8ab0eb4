#include "cli/ordered_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_blocks{0};  // Block objects alive

struct Block {
  Block() { ++g_blocks; }
  ~Block() { --g_blocks; }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  int id = -1;
  int worked = 0;
};

// What the pipeline delivered, in its order, and on which threads.
struct Delivered {
  std::vector<int> ids;
  std::vector<int> worked;
  int onSubmitter = 0, elsewhere = 0;
  int most = 0;  // the most Block objects alive at a delivery
};

// Submits `count` blocks, the last with Finish; work throws for the block `failing`. Returns
// the message of what Submit or Finish threw, empty when nothing was thrown.
std::string RunBlocks(unsigned workers, size_t inFlight, int count, int failing, Delivered& out) {
  const std::thread::id submitter = std::this_thread::get_id();
  cli::OrderedPipeline<Block> pipeline(
      workers, inFlight,
      [failing](Block& b) {
        // Uneven work, so that later blocks often finish first.
        std::this_thread::sleep_for(std::chrono::microseconds((b.id * 7919) % 13 * 20));
        if (b.id == failing) throw std::runtime_error("block " + std::to_string(b.id));
        ++b.worked;
      },
      [&](Block& b) {
        out.ids.push_back(b.id);
        out.worked.push_back(b.worked);
        ++(std::this_thread::get_id() == submitter ? out.onSubmitter : out.elsewhere);
        out.most = std::max(out.most, g_blocks.load());
      });
  try {
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<Block> b = pipeline.Spare();
      b->id = i;
      b->worked = 0;
      if (i + 1 < count)
        pipeline.Submit(std::move(b));
      else
        pipeline.Finish(std::move(b));
    }
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

}  // namespace

// Blocks come out in the order they went in, each worked on once, whatever the number of
// workers; with workers they are delivered on a thread of their own, so that the submitting
// thread reads on meanwhile, with none the submitting thread does all. No more blocks are
// made than the pipeline may hold.
TEST(OrderedPipeline, DeliversInOrderOnItsOwnThread) {
  std::vector<int> all(300);
  std::iota(all.begin(), all.end(), 0);
  for (const unsigned workers : {0u, 1u, 3u, 8u}) {
    const size_t inFlight = 2 * workers + 4;
    Delivered d;
    EXPECT_EQ(RunBlocks(workers, inFlight, 300, -1, d), "") << workers;
    EXPECT_EQ(d.ids, all) << workers;
    EXPECT_EQ(d.worked, std::vector<int>(300, 1)) << workers;
    EXPECT_EQ(workers ? d.elsewhere : d.onSubmitter, 300) << workers;
    EXPECT_LE(d.most, static_cast<int>(inFlight)) << workers;
  }
}

// A failure of the work reaches the submitting thread once every block before its own is
// delivered; no block from it on is.
TEST(OrderedPipeline, FailureStopsDeliveryAtItsBlock) {
  std::vector<int> before(37);
  std::iota(before.begin(), before.end(), 0);
  for (const unsigned workers : {0u, 1u, 4u}) {
    Delivered d;
    EXPECT_EQ(RunBlocks(workers, 2 * workers + 4, 100, 37, d), "block 37") << workers;
    EXPECT_EQ(d.ids, before) << workers;
  }
}
