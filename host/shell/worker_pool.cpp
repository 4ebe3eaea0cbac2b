/*
 * Runs posted tasks on detached threads that share a mutex-guarded queue with the pool. The first
 * post starts every thread, and each post queues its task and wakes one worker. The destructor
 * only raises the stop flag, after which workers finish whatever is queued and return.
 */
#include "shell/worker_pool.hpp"

#include <memory>
#include <thread>

namespace velmora::shell {

WorkerPool::WorkerPool(std::size_t threads)
    : thread_count_(threads == 0 ? 1 : threads), shared_(std::make_shared<Shared>()) {}

WorkerPool::~WorkerPool() {
  std::lock_guard lock(shared_->mutex);
  shared_->stopping = true;
  shared_->wake.notify_all();
}

void WorkerPool::post(std::function<void()> task) {
  std::lock_guard lock(shared_->mutex);
  if (!started_) start_locked();
  shared_->tasks.push_back(std::move(task));
  shared_->wake.notify_one();
}

void WorkerPool::start_locked() {
  started_ = true;
  for (std::size_t i = 0; i < thread_count_; ++i) {
    // Each thread holds its own copy of the shared_ptr, which keeps the queue alive after the pool
    // object is gone.
    std::thread([shared = shared_] {
      while (true) {
        std::function<void()> task;
        {
          std::unique_lock lock(shared->mutex);
          shared->wake.wait(lock, [&] { return shared->stopping || !shared->tasks.empty(); });
          if (shared->tasks.empty()) return;  // stopping and drained
          task = std::move(shared->tasks.front());
          shared->tasks.pop_front();
        }
        // Runs outside the lock, so other workers can take tasks while this one runs.
        task();
      }
    }).detach();
  }
}

}  // namespace velmora::shell
