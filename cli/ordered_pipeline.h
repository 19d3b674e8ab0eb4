// Blocks of work done on worker threads and handed back in the order they were submitted, with
// a bounded number in flight so that memory does not grow with the input.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace cli {

template <typename Block>
class OrderedPipeline {
 public:
  using Step = std::function<void(Block&)>;

  // work runs on the worker threads, deliver on the thread that submits, in submission order.
  // The threads start with the first Submit, so that work that fits one block needs none. With
  // no workers the submitting thread works on each block as it is submitted.
  OrderedPipeline(unsigned workers, size_t inFlight, Step work, Step deliver)
      : workers_(workers),
        inFlight_(inFlight > workers_ ? inFlight : workers_ + 1),
        work_(std::move(work)),
        deliver_(std::move(deliver)) {}

  // Blocks not yet delivered are dropped; a block being worked on is finished first.
  ~OrderedPipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  OrderedPipeline(const OrderedPipeline&) = delete;
  OrderedPipeline& operator=(const OrderedPipeline&) = delete;

  // A block to fill: one already delivered, for its capacity, or a new one.
  std::unique_ptr<Block> Spare() {
    if (spare_.empty()) return std::make_unique<Block>();
    std::unique_ptr<Block> block = std::move(spare_.back());
    spare_.pop_back();
    return block;
  }

  // Queues the block, then delivers the finished blocks at the front of the queue, waiting for
  // the oldest while the queue is full. An exception of work is rethrown here, in order.
  void Submit(std::unique_ptr<Block> block) {
    if (workers_ == 0) return WorkHere(std::move(block));
    if (!started_) Start();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      order_.push_back(std::make_unique<Slot>(std::move(block)));
      jobs_.push_back(order_.back().get());
    }
    workAvailable_.notify_one();
    Deliver(inFlight_ - 1);
  }

  // Delivers every queued block and then the last one; without threads (nothing was submitted)
  // the last block is worked on here.
  void Finish(std::unique_ptr<Block> last) {
    if (!started_) return WorkHere(std::move(last));
    Submit(std::move(last));
    Deliver(0);
  }

 private:
  struct Slot {
    explicit Slot(std::unique_ptr<Block> b) : block(std::move(b)) {}
    std::unique_ptr<Block> block;
    bool done = false;
    std::exception_ptr failure;
  };

  void WorkHere(std::unique_ptr<Block> block) {
    work_(*block);
    deliver_(*block);
    spare_.push_back(std::move(block));
  }

  void Start() {
    started_ = true;
    threads_.reserve(workers_);
    try {
      for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked, or none: Deliver works on the jobs left over.
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      workAvailable_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      RunJob(lock);
      blockDone_.notify_one();
    }
  }

  // Takes the oldest job and works on it with the lock released.
  void RunJob(std::unique_lock<std::mutex>& lock) {
    Slot* slot = jobs_.front();
    jobs_.pop_front();
    lock.unlock();
    std::exception_ptr failure;
    try {
      work_(*slot->block);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    slot->done = true;
    slot->failure = failure;
  }

  // Delivers finished blocks from the front; while more than keep are queued, waits for the
  // front one, working on a queued job meanwhile if there is one (so that with few processors
  // the submitting thread does its share).
  void Deliver(size_t keep) {
    for (;;) {
      std::unique_ptr<Slot> slot;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        if (order_.empty()) return;
        while (!order_.front()->done) {
          if (order_.size() <= keep) return;
          if (jobs_.empty())
            blockDone_.wait(lock);
          else
            RunJob(lock);
        }
        slot = std::move(order_.front());
        order_.pop_front();
      }
      if (slot->failure) std::rethrow_exception(slot->failure);
      deliver_(*slot->block);
      spare_.push_back(std::move(slot->block));
    }
  }

  const unsigned workers_;
  const size_t inFlight_;
  const Step work_, deliver_;
  std::vector<std::thread> threads_;
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable workAvailable_, blockDone_;
  bool stop_ = false;                          // guarded by mutex_
  std::deque<std::unique_ptr<Slot>> order_;    // queued blocks, oldest first; guarded by mutex_
  std::deque<Slot*> jobs_;                     // of them, those no worker has taken; guarded
  std::vector<std::unique_ptr<Block>> spare_;  // the submitting thread's alone
};

}  // namespace cli
