/*
 * Linux versions of the shell's system services, built on pthreads, getrandom and _exit.
 * spawn_thread hands a heap ThreadStart to the new thread, which takes ownership of it and names
 * itself before running the body. The returned joiner captures only the thread handle.
 */
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "shell/os.hpp"

namespace velmora::shell::os {
namespace {

struct ThreadStart {
  std::string name;
  std::function<void()> body;
};

void* thread_main(void* arg) {
  // Owns the start data from here, so it is freed when the body returns.
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(arg));
  // Linux keeps at most 15 characters of a thread's name.
  pthread_setname_np(pthread_self(), start->name.substr(0, 15).c_str());
  start->body();
  return nullptr;
}

}  // namespace

Result<std::function<void()>> spawn_thread(std::string_view name, std::size_t stack_bytes,
                                           std::function<void()> body) {
  pthread_attr_t attr;
  if (int err = pthread_attr_init(&attr); err != 0) return Error{std::strerror(err)};
  // An explicit size overrides the default that glibc derives from RLIMIT_STACK (`ulimit -s`).
  int err = pthread_attr_setstacksize(&attr, stack_bytes);
  pthread_t thread{};
  auto start = std::make_unique<ThreadStart>(ThreadStart{std::string(name), std::move(body)});
  // A stack-size error skips thread creation but still reaches the attribute cleanup and the error
  // return.
  if (err == 0) err = pthread_create(&thread, &attr, thread_main, start.get());
  pthread_attr_destroy(&attr);
  if (err != 0)
    return Error{std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")"};
  start.release();  // the thread owns it now
  return std::function<void()>([thread] { pthread_join(thread, nullptr); });
}

Result<void> random_bytes(void* out, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  while (size > 0) {
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
    // retries on EINTR and moves past partial reads.
    ssize_t got = getrandom(bytes, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{std::strerror(errno)};
    }
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return {};
}

void exit_process(int status) {
  std::fflush(nullptr);
  _exit(status);
}

}  // namespace velmora::shell::os
