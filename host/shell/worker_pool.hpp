// The shell's pool of worker threads for asynchronous work (content requests, slow commands).
// Threads start on first use and are never joined: the process ends with them still parked.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace velmora::shell {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // Queues `task`; some worker runs it soon. Tasks must not throw.
  void post(std::function<void()> task);

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
  };

  void start_locked();

  std::size_t thread_count_;
  bool started_ = false;
  // Shared with the detached workers, which may outlive the pool object at process exit.
  std::shared_ptr<Shared> shared_;
};

}  // namespace velmora::shell
