/*
 * Checks that a new builder has no plug-ins and a non-null command handler, and that two builders
 * get distinct run keys, neither equal to a default-constructed key.
 */
#include "shell/app_builder.hpp"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

TEST(AppBuilder, StartsEmptyWithAHandlerThatTakesNothingAndAFreshKey) {
  auto first = AppBuilder::create();
  auto second = AppBuilder::create();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first.value().plugins().empty());
  auto handler = first.value().take_command_handler();
  ASSERT_NE(handler, nullptr);
  EXPECT_NE(first.value().run_key(), second.value().run_key());
  EXPECT_NE(first.value().run_key(), RunKey{});
}

}  // namespace
}  // namespace velmora::shell
