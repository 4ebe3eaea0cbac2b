#include "bridge/gate.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grant_helpers.hpp"

namespace velmora::bridge {
namespace {

using testing::kLocalPage;
using testing::kRemotePage;
using testing::local_grant;
using testing::remote_grant;

PermissionGate built_in_gate() {
  auto set = PermissionSet::built_in();
  EXPECT_TRUE(set.ok()) << set.error().message;
  return PermissionGate(std::move(set).value());
}

// A set made for the test: a denial that outweighs a grant, a grant for remote pages of one
// site with a denial for part of it, and permissions declared for the program's own
// commands.
PermissionGate test_gate() {
  return PermissionGate(PermissionSet(PermissionTables{
      .allowed = {{"plugin:demo|erase", {local_grant({"main"})}},
                  {"plugin:demo|remote_only", {remote_grant("https://app.example/*", {"main"})}},
                  {"greet", {local_grant({"main"})}}},
      .denied = {{"plugin:demo|erase", {local_grant({"*"})}},
                 {"plugin:demo|remote_only", {remote_grant("https://app.example/admin*", {"*"})}}},
      .own_commands_declared = true}));
}

TEST(PermissionGate, Decisions) {
  const auto built_in = built_in_gate();
  const auto test_only = test_gate();
  const CallerOrigin app_page{false, "https://app.example/index.html"};
  const CallerOrigin admin_page{false, "https://app.example/admin/"};
  const struct {
    const PermissionGate* gate;
    std::string_view key;
    std::string_view window;
    CallerOrigin origin;
    bool allowed;
  } cases[] = {
      // The program's own command needs no row from a local page, but is refused remotely.
      {&built_in, "greet", "main", kLocalPage, true},
      {&built_in, "greet", "other", kLocalPage, true},
      {&built_in, "greet", "main", kRemotePage, false},
      // Granted commands, for the window `main` only.
      {&built_in, "plugin:window|title", "main", kLocalPage, true},
      {&built_in, "plugin:window|title", "Main", kLocalPage, false},
      {&built_in, "plugin:window|title", "main2", kLocalPage, false},
      {&built_in, "plugin:window|title", "", kLocalPage, false},
      {&built_in, "plugin:window|title", "main", kRemotePage, false},
      {&built_in, "plugin:opener|open_url", "main", kLocalPage, true},
      {&built_in, "plugin:opener|reveal_item_in_dir", "main", kLocalPage, true},
      {&built_in, "plugin:opener|open_url", "main", kRemotePage, false},
      {&built_in, "plugin:tray|new", "main", kLocalPage, true},
      // Defined in the catalogue but not granted; case differences; unknown plugins.
      {&built_in, "plugin:window|set_title", "main", kLocalPage, false},
      {&built_in, "plugin:opener|open_path", "main", kLocalPage, false},
      {&built_in, "plugin:window|Title", "main", kLocalPage, false},
      {&built_in, "plugin:nowhere|anything", "main", kLocalPage, false},
      {&built_in, "plugin:", "main", kLocalPage, false},
      // Without the exact "plugin:" prefix a key names an own command, which passes locally
      // (the command table then finds nothing of that name).
      {&built_in, "Plugin:window|title", "main", kLocalPage, true},
      {&built_in, "Plugin:window|title", "main", kRemotePage, false},
      // The channel-fetch command passes without a row, from anywhere.
      {&built_in, kChannelFetchKey, "main", kLocalPage, true},
      {&built_in, kChannelFetchKey, "other", kRemotePage, true},
      // A denial whose context serves the caller wins over the grant.
      {&test_only, "plugin:demo|erase", "main", kLocalPage, false},
      {&test_only, "plugin:demo|remote_only", "main", app_page, true},
      {&test_only, "plugin:demo|remote_only", "main", admin_page, false},
      {&test_only, "plugin:demo|remote_only", "main", kRemotePage, false},
      {&test_only, "plugin:demo|remote_only", "main", kLocalPage, false},
      // Once the program declares its own commands, they need a row like any other.
      {&test_only, "greet", "main", kLocalPage, true},
      {&test_only, "greet", "other", kLocalPage, false},
      {&test_only, "greet", "main", kRemotePage, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.gate == &built_in ? "built-in" : "test set") << ": "
                                      << c.key << " from window \"" << c.window << "\", "
                                      << (c.origin.local ? "local" : c.origin.url));
    EXPECT_EQ(c.gate->check(c.key, c.window, c.window, c.origin).allowed, c.allowed);
  }
}

TEST(PermissionGate, AttachesTheGrantsFound) {
  const auto gate = built_in_gate();
  const auto granted = gate.check("plugin:window|title", "main", "main", kLocalPage);
  EXPECT_TRUE(granted.allowed);
  EXPECT_EQ(granted.grants, std::vector<CommandGrant>{local_grant({"main"})});
  EXPECT_TRUE(gate.check("greet", "main", "main", kLocalPage).grants.empty());
  EXPECT_TRUE(gate.check("plugin:opener|open_path", "main", "main", kLocalPage).grants.empty());
}

TEST(PermissionGate, RefusalTextNamesTheWholeKey) {
  EXPECT_EQ(PermissionGate::refusal_text("plugin:opener|open_path"),
            "Command plugin:opener|open_path not allowed by ACL");
  EXPECT_EQ(PermissionGate::refusal_text("greet"), "Command greet not allowed by ACL");
}

// The gate travels into the host context by move and keeps working there.
TEST(PermissionGate, MovedGateChecksAndReadsScopes) {
  auto original = built_in_gate();
  const PermissionGate moved = std::move(original);
  EXPECT_TRUE(moved.check("plugin:window|title", "main", "main", kLocalPage).allowed);
  const auto urls = moved.read([](const PermissionSet& set) {
    const ScopeSet* scope = set.global_scope("opener");
    return scope ? scope->allow.size() : 0u;
  });
  EXPECT_EQ(urls, 4u);
}

}  // namespace
}  // namespace velmora::bridge
