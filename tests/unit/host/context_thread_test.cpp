/*
 * Checks that build_on_context_thread runs its builder on a thread named "context-builder" with a
 * stack of kContextThreadStack bytes and hands the built context back, and that a builder failure
 * is reported by both the builder thread and the calling thread before the process exits with
 * status 101.
 */
#include "src/lib/context_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include "shell/failure_report.hpp"

namespace velmora {
namespace {

// Reads the running thread's own stack size through the glibc extension pthread_getattr_np; the
// attribute object must be destroyed after use.
std::size_t current_stack_size() {
  pthread_attr_t attr;
  pthread_getattr_np(pthread_self(), &attr);
  std::size_t size = 0;
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
}

TEST(ContextThread, StackIsEightMebibytesAndTheContextIsHandedOver) {
  std::size_t seen = 0;
  char name[16] = {};
  HostContext context = build_on_context_thread([&]() -> Result<HostContext> {
    seen = current_stack_size();
    pthread_getname_np(pthread_self(), name, sizeof name);
    return build_host_context();
  });
  EXPECT_EQ(seen, kContextThreadStack);
  EXPECT_STREQ(name, "context-builder");
  EXPECT_EQ(context.config.product_name, "velmora");
  EXPECT_TRUE(context.assets.find("/index.html").has_value());
}

TEST(ContextThreadDeathTest, FailureIsReportedByBothThreadsAndEndsWith101) {
  auto failing = []() -> Result<HostContext> { return Error{"invalid version \"x\""}; };
  EXPECT_EXIT(
      {
        shell::set_report_thread_name("main");
        build_on_context_thread(failing);
      },
      testing::ExitedWithCode(101),
      "thread 'context-builder' failed: invalid version \"x\"\n"
      ".*thread 'main' failed: the generated context failed during creation");
}

}  // namespace
}  // namespace velmora
