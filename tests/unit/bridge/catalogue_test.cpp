/*
 * Checks the built-in permission catalogue. The tests cover its group keys and per-group
 * permission counts, and that each default set is named "default" with an empty description and no
 * extra sets. They also cover allow and deny permissions named after their commands, the
 * scope-only opener URL permission, and the mapping from group keys to plug-in names.
 */
#include "bridge/catalogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmora::bridge {
namespace {

TEST(Catalogue, HasElevenGroupsWithTheirPermissionCounts) {
  // The counts add up to 333 (0+30+8+10+44+16+2+24+36+156+7), which the total check below
  // confirms.
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"core", 0},          {"core:app", 30},     {"core:event", 8},     {"core:image", 10},
      {"core:menu", 44},    {"core:path", 16},    {"core:resources", 2}, {"core:tray", 24},
      {"core:webview", 36}, {"core:window", 156}, {"opener", 7}};
  std::vector<std::pair<std::string, std::size_t>> actual;
  std::size_t total = 0;
  // Collected in the catalogue's own iteration order, so comparing with the vector also fixes that
  // order.
  for (const auto& [key, group] : built_in_catalogue()) {
    actual.emplace_back(key, group.permissions.size());
    total += group.permissions.size();
    EXPECT_EQ(group.default_set.identifier, "default") << key;
    EXPECT_EQ(group.default_set.description, "") << key;
    EXPECT_TRUE(group.permission_sets.empty()) << key;
  }
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(total, 333u);
}

// Every command yields "allow-" and "deny-" with underscores turned into hyphens, each
// naming that one command and no scope.
TEST(Catalogue, AllowAndDenyPermissionsFollowTheNamingRule) {
  const auto catalogue = built_in_catalogue();
  const struct {
    std::string group;
    std::string identifier;
    std::vector<std::string> allows;
    std::vector<std::string> denies;
  } cases[] = {
      {"core:menu", "allow-set-as-help-menu-for-nsapp", {"set_as_help_menu_for_nsapp"}, {}},
      {"core:window", "deny-set-title", {}, {"set_title"}},
      {"core:app", "allow-ostrel-version", {"ostrel_version"}, {}},
      {"core:resources", "deny-close", {}, {"close"}},
      {"opener", "allow-open-path", {"open_path"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group + ":" + c.identifier);
    const auto& permissions = catalogue.at(c.group).permissions;
    const auto found = permissions.find(c.identifier);
    ASSERT_NE(found, permissions.end());
    // Both scopes must be empty optionals, since a plain allow or deny permission names one
    // command and nothing else.
    EXPECT_EQ(found->second,
              (Permission{c.identifier, c.allows, c.denies, std::nullopt, std::nullopt}));
  }
}

TEST(Catalogue, OpenerDefaultUrlsCarryOnlyAScope) {
  const auto catalogue = built_in_catalogue();
  const auto& permission = catalogue.at("opener").permissions.at("allow-default-urls");
  EXPECT_EQ(permission.identifier, "allow-default-urls");
  EXPECT_TRUE(permission.allowed_commands.empty());
  EXPECT_TRUE(permission.denied_commands.empty());
  ASSERT_TRUE(permission.scope_allow.has_value());
  // Exactly these four URL patterns, in this order, with no deny scope below.
  EXPECT_EQ(ScopeValue(*permission.scope_allow).dump(),
            R"([{"url":"mailto:*"},{"url":"tel:*"},{"url":"http://*"},{"url":"https://*"}])");
  EXPECT_FALSE(permission.scope_deny.has_value());
}

TEST(Catalogue, GroupKeysServePlugins) {
  // The "core:" prefix is dropped; a key without it, bare "core" included, maps to itself.
  EXPECT_EQ(plugin_of_group("core:window"), "window");
  EXPECT_EQ(plugin_of_group("core:resources"), "resources");
  EXPECT_EQ(plugin_of_group("opener"), "opener");
  EXPECT_EQ(plugin_of_group("core"), "core");
}

}  // namespace
}  // namespace velmora::bridge
