// Blocks of work done on worker threads and handed on in the order they were submitted, with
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

  // work runs on the worker threads, deliver on a thread of its own, in submission order, so
  // that the submitting thread goes on meanwhile. The threads start with the first Submit, so
  // that work that fits one block needs none. With no workers the submitting thread works on
  // each block and delivers it as it is submitted.
  OrderedPipeline(unsigned workers, size_t inFlight, Step work, Step deliver)
      : workers_(workers),
        inFlight_(inFlight > workers_ ? inFlight : workers_ + 1),
        work_(std::move(work)),
        deliver_(std::move(deliver)) {}

  // Blocks not yet delivered are dropped; a block being worked on or delivered is finished
  // first.
  ~OrderedPipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    workAvailable_.notify_all();
    blockDone_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  OrderedPipeline(const OrderedPipeline&) = delete;
  OrderedPipeline& operator=(const OrderedPipeline&) = delete;

  // A block to fill: one already delivered, for its capacity, or a new one.
  std::unique_ptr<Block> Spare() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return std::make_unique<Block>();
    std::unique_ptr<Block> block = std::move(spare_.back());
    spare_.pop_back();
    return block;
  }

  // Queues the block, then waits while the blocks queued and not yet delivered are too many,
  // working on a queued job meanwhile while more are queued than there are workers: so the
  // submitting thread does its share where the workers leave a processor free, without the
  // workers running out of jobs while it does. An exception of work or deliver is rethrown
  // here once the blocks before its own are delivered; the blocks after it are not delivered.
  void Submit(std::unique_ptr<Block> block) {
    if (workers_ == 0) return WorkHere(std::move(block));
    if (!started_) Start();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      order_.push_back(std::make_unique<Slot>(std::move(block)));
      jobs_.push_back(order_.back().get());
      workAvailable_.notify_one();
      Wait(lock, inFlight_ - 1);
    }
  }

  // Delivers every queued block and then the last one; without threads (nothing was submitted)
  // the last block is worked on and delivered here.
  void Finish(std::unique_ptr<Block> last) {
    if (!started_) return WorkHere(std::move(last));
    Submit(std::move(last));
    std::unique_lock<std::mutex> lock(mutex_);
    Wait(lock, 0);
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
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(block));
  }

  void Start() {
    started_ = true;
    threads_.reserve(workers_ + 1);
    try {
      threads_.emplace_back([this] { Deliver(); });
      delivering_ = true;
      for (; workersStarted_ < workers_; ++workersStarted_)
        threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked, or none: Wait works on the jobs left over, and delivers
      // where no thread does.
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      workAvailable_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      RunJob(lock);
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
    blockDone_.notify_all();
  }

  // The delivering thread: the front block once it is done, until stopped or failed.
  void Deliver() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      blockDone_.wait(lock, [this] { return stop_ || (!order_.empty() && order_.front()->done); });
      if (stop_ || !DeliverFront(lock)) return;
    }
  }

  // Delivers the front block, which is done, with the lock released; false, with the failure
  // kept, when it failed.
  bool DeliverFront(std::unique_lock<std::mutex>& lock) {
    Slot& slot = *order_.front();
    std::exception_ptr failure = slot.failure;
    if (!failure) {
      lock.unlock();
      try {
        deliver_(*slot.block);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
    }
    if (failure) {
      failure_ = failure;
      delivered_.notify_all();
      return false;
    }
    spare_.push_back(std::move(slot.block));
    order_.pop_front();
    delivered_.notify_all();
    return true;
  }

  // Waits until at most keep blocks are queued and not delivered, working on queued jobs
  // meanwhile as Submit says (and delivering, without a delivering thread); rethrows a
  // failure.
  void Wait(std::unique_lock<std::mutex>& lock, size_t keep) {
    for (;;) {
      if (failure_) std::rethrow_exception(failure_);
      if (order_.size() <= keep) return;
      if (!delivering_ && order_.front()->done) {
        if (!DeliverFront(lock)) std::rethrow_exception(failure_);
      } else if (jobs_.size() > workersStarted_) {
        RunJob(lock);
      } else {
        (delivering_ ? delivered_ : blockDone_).wait(lock);
      }
    }
  }

  const unsigned workers_;
  const size_t inFlight_;
  const Step work_, deliver_;
  std::vector<std::thread> threads_;
  bool started_ = false;
  bool delivering_ = false;      // a thread delivers
  unsigned workersStarted_ = 0;  // of the worker threads
  std::mutex mutex_;
  std::condition_variable workAvailable_, blockDone_, delivered_;
  bool stop_ = false;                          // guarded by mutex_
  std::exception_ptr failure_;                 // of the first failed block; guarded
  std::deque<std::unique_ptr<Slot>> order_;    // queued blocks, oldest first; guarded by mutex_
  std::deque<Slot*> jobs_;                     // of them, those no worker has taken; guarded
  std::vector<std::unique_ptr<Block>> spare_;  // guarded
};

}  // namespace cli
