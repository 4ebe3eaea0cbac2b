/*
 * Tests reveal against a fake system whose existing paths include a relative file under /work and
 * the root itself, turning each result into "ok" or its error message. It checks that an empty
 * list does nothing, that there is one show call per folder with its items in input order, and
 * that any bad path fails the whole call before anything is shown.
 */
#include "bridge/opener/reveal.hpp"

#include <gtest/gtest.h>

#include "fake_system.hpp"

namespace velmora::bridge::opener {
namespace {

using Calls = std::vector<std::string>;

struct RevealTest : testing::Test {
  FakeSystem system;
  void SetUp() override {
    system.existing = {"/a/one.mp4", "/a/two.mp4", "/b/three.mp4", "/work/rel.mp4", "/"};
  }
  std::string run(std::vector<std::string> paths) {
    auto done = reveal(paths, system);
    return done ? "ok" : done.error().message;
  }
};

TEST_F(RevealTest, AnEmptyListTouchesNothing) {
  EXPECT_EQ(run({}), "ok");
  EXPECT_TRUE(system.calls.empty());
}

TEST_F(RevealTest, OneCallPerFolderWithItsItemsInTheGivenOrder) {
  // Folders follow the order in which they are first seen: /a, then /b, then /work for the
  // relative path; /a/one.mp4 still joins the /a call even though /b/three.mp4 comes between.
  EXPECT_EQ(run({"/a/two.mp4", "/b/three.mp4", "/a/one.mp4", "rel.mp4"}), "ok");
  EXPECT_EQ(system.calls, (Calls{"show /a: /a/two.mp4 /a/one.mp4", "show /b: /b/three.mp4",
                                 "show /work: /work/rel.mp4"}));
}

TEST_F(RevealTest, AnyBadPathFailsTheWholeCallBeforeAnythingIsShown) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"/a/one.mp4", "/a/missing.mp4"}, "path doesn't exist"},
      {{"/a/one.mp4", ""}, "cannot make an empty path absolute"},
      {{"/a/one.mp4", std::string("/a/one.mp4\0x", 12)},
       "strings passed to WinAPI cannot contain NULs"},
      {{"/"}, "Path doesn't have a parent: /"},
      {{"/a/missing", ""}, "path doesn't exist"},  // the first failure ends the command
  };
  for (const auto& [paths, expected] : cases) {
    EXPECT_EQ(run(paths), expected);
    EXPECT_TRUE(system.calls.empty()) << expected;
  }
}

}  // namespace
}  // namespace velmora::bridge::opener
