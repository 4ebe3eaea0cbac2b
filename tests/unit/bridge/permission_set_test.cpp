/*
 * Tests how PermissionSet turns a permission catalogue and a capability into tables that map
 * command keys to ordered lists of grants, together with global scopes and numbered command
 * scopes. The built-in catalogue and capability are checked key by key. Edited copies of that
 * catalogue show that default sets decide which rows appear. Resolution errors must name the
 * offending permission, group or pattern. A small made-up group covers sets that include each
 * other and a command reached both with and without a scope. A hand-built table checks how
 * resolve_access filters grants by caller context, window and web view.
 */
#include "bridge/permission_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grant_helpers.hpp"

namespace velmora::bridge {
namespace {

using testing::glob;
using testing::kLocalPage;
using testing::kRemotePage;
using testing::local_grant;
using testing::remote_grant;

// gtest streams the message only when the expectation fails, so error() is never called on a
// successful result.
PermissionSet built_in_set() {
  auto set = PermissionSet::built_in();
  EXPECT_TRUE(set.ok()) << set.error().message;
  return std::move(set).value();
}

// The command keys that the program's capability grants, by plugin.
std::vector<std::string> expected_allowed_keys() {
  // The list is in ascending order of the full key, and the test compares it element by element
  // with keys_of(set.allowed()), so the table must iterate in exactly this order.
  const std::vector<std::pair<std::string, std::vector<std::string>>> by_plugin = {
      {"app",
       {"bundle_type", "identifier", "name", "ostrel_version", "register_listener",
        "remove_listener", "supports_multiple_windows", "version"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
        "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
        "set_title", "set_tooltip", "set_visible"}},
      {"webview",
       {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
        "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
        "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
        "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
        "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
        "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
        "scale_factor",       "scene_identifier",   "theme",           "title"}},
  };
  std::vector<std::string> keys;
  for (const auto& [plugin, commands] : by_plugin) {
    // Each key has the form plugin:<plugin>|<command>, for example plugin:window|title.
    for (const auto& command : commands) keys.push_back("plugin:" + plugin + "|" + command);
  }
  return keys;
}

// Keys are collected in the table's own iteration order, so a comparison checks order as well as
// content.
std::vector<std::string> keys_of(const GrantTable& table) {
  std::vector<std::string> keys;
  for (const auto& [key, grants] : table) keys.push_back(key);
  return keys;
}

TEST(PermissionSet, BuiltInAllowsTheDefaultCommandsToTheMainWindow) {
  const auto set = built_in_set();
  const auto expected = expected_allowed_keys();
  // This guards the hand-written list: 8 app, 4 event, 5 image, 22 menu, 2 opener, 8 path, 1
  // resources, 12 tray, 4 webview and 28 window commands add up to 94.
  ASSERT_EQ(expected.size(), 94u);
  EXPECT_EQ(keys_of(set.allowed()), expected);
  const std::vector<CommandGrant> main_window_only = {local_grant({"main"})};
  // Every allowed key must carry exactly one grant: a local grant for the main window, with no web
  // view patterns and no scope id.
  for (const auto& [key, grants] : set.allowed()) EXPECT_EQ(grants, main_window_only) << key;
}

TEST(PermissionSet, BuiltInScopes) {
  const auto set = built_in_set();
  EXPECT_TRUE(set.denied().empty());
  EXPECT_TRUE(set.command_scopes().empty());
  EXPECT_FALSE(set.own_commands_declared());
  EXPECT_EQ(set.catalogue(), built_in_catalogue());

  // Only the opener group has a global scope; its allow list holds four URL values and its deny
  // list is empty.
  ASSERT_EQ(set.global_scopes().size(), 1u);
  const ScopeSet* opener = set.global_scope("opener");
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(ScopeValue(opener->allow).dump(),
            R"([{"url":"mailto:*"},{"url":"tel:*"},{"url":"http://*"},{"url":"https://*"}])");
  EXPECT_TRUE(opener->deny.empty());
  // Lookups are exact: the reserved own-commands key is absent and a differently cased group name
  // misses. Because there are no command scopes, index 0 yields null.
  EXPECT_EQ(set.global_scope(kOwnCommandsScopeKey), nullptr);
  EXPECT_EQ(set.global_scope("Opener"), nullptr);
  EXPECT_EQ(set.command_scope(0), nullptr);
}

// The tables follow the catalogue's default sets: editing a copy and resolving it again
// adds or drops exactly the matching row.
TEST(PermissionSet, DefaultSetsDecideTheRows) {
  // Each case edits a fresh copy of the built-in catalogue and gives the row counts expected after
  // resolving it against the built-in capability.
  const struct {
    const char* change;
    void (*edit)(PermissionCatalogue&);
    std::size_t allowed_rows;
    std::size_t denied_rows;
  } cases[] = {
      {"drop allow-title from core:window",
       [](PermissionCatalogue& c) {
         auto& members = c.at("core:window").default_set.members;
         // Removing one allow permission from the window default set drops one row, from 94 to 93.
         std::erase(members, "allow-title");
       },
       93, 0},
      {"add allow-set-title to core:window",
       [](PermissionCatalogue& c) {
         // Adding this permission brings in the plugin:window|set_title row, for 95 rows.
         c.at("core:window").default_set.members.push_back("allow-set-title");
       },
       95, 0},
      {"add deny-open-url to opener",
       [](PermissionCatalogue& c) {
         // A deny permission adds one denied row and leaves all 94 allowed rows in place, so
         // denials live in their own table.
         c.at("opener").default_set.members.push_back("deny-open-url");
       },
       94, 1},
      {"drop core:tray:default from core",
       [](PermissionCatalogue& c) {
         // Without the tray default set, all 12 tray commands disappear: 94 − 12 = 82.
         std::erase(c.at("core").default_set.members, "core:tray:default");
       },
       82, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // A new copy for each case keeps one edit from carrying into the next case.
    auto catalogue = built_in_catalogue();
    c.edit(catalogue);
    const auto set = PermissionSet::resolve(catalogue, built_in_capability());
    ASSERT_TRUE(set.ok()) << set.error().message;
    EXPECT_EQ(set.value().allowed().size(), c.allowed_rows);
    EXPECT_EQ(set.value().denied().size(), c.denied_rows);
  }

  // Names the row that the addition brings in, and checks that the built-in set still lacks it
  // after a copy was edited.
  auto catalogue = built_in_catalogue();
  catalogue.at("core:window").default_set.members.push_back("allow-set-title");
  const auto added = PermissionSet::resolve(catalogue, built_in_capability()).value();
  EXPECT_TRUE(added.allowed().contains("plugin:window|set_title"));
  EXPECT_FALSE(built_in_set().allowed().contains("plugin:window|set_title"));
}

// Each case must fail with a message that contains the named text. The cases are an unknown
// permission, an unknown group, a bare name without a group, an empty name shown as "", a bad
// default-set member and window, web view or remote URL patterns that fail to compile.
TEST(PermissionSet, ResolutionErrorsNameTheCulprit) {
  auto with_typo = built_in_catalogue();
  // For a misspelled default-set member, the error must give the full name, group prefix included,
  // as core:path:allow-joinn.
  with_typo.at("core:path").default_set.members.push_back("allow-joinn");
  const auto catalogue = built_in_catalogue();

  const struct {
    const PermissionCatalogue* catalogue;
    Capability capability;
    std::string named;
  } cases[] = {
      {&catalogue, {.windows = {"main"}, .permissions = {"core:nothing"}}, "core:nothing"},
      {&catalogue, {.windows = {"main"}, .permissions = {"nogroup:default"}}, "nogroup"},
      {&catalogue, {.windows = {"main"}, .permissions = {"default"}}, "default"},
      {&catalogue, {.windows = {"main"}, .permissions = {""}}, "\"\""},
      {&with_typo, built_in_capability(), "core:path:allow-joinn"},
      {&catalogue, {.windows = {"main["}, .permissions = {"core:default"}}, "main["},
      {&catalogue, {.webviews = {"\\"}, .permissions = {"core:default"}}, "\\"},
      {&catalogue, {.remote_urls = {"https://[x"}, .permissions = {"core:default"}}, "https://[x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const auto set = PermissionSet::resolve(*c.catalogue, c.capability);
    ASSERT_FALSE(set.ok());
    // Only a substring match is required, so the wording around the name can change without
    // breaking the test.
    EXPECT_NE(set.error().message.find(c.named), std::string::npos) << set.error().message;
  }
}

// A group made up for the test: sets that include each other, a scoped permission with a
// command, and a plain permission for the same command.
PermissionCatalogue demo_catalogue() {
  // The default set includes loop, and loop includes default back, so resolving either set has to
  // cope with a cycle.
  PermissionGroup demo;
  demo.default_set = {"default", "", {"demo:loop", "allow-read"}};
  // Loop refers to the default set both by its bare name and as demo:default, which closes the
  // cycle in two ways.
  demo.permission_sets["loop"] = {"loop", "", {"default", "demo:default", "allow-read-docs"}};
  demo.permissions["allow-read"] = {"allow-read", {"read"}, {}, std::nullopt, std::nullopt};
  demo.permissions["allow-read-docs"] = {
      "allow-read-docs",
      {"read"},
      {},
      std::vector<ScopeValue>{ScopeValue::object({{"path", "docs/*"}})},
      std::nullopt};
  PermissionCatalogue catalogue;
  catalogue["demo"] = demo;
  return catalogue;
}

TEST(PermissionSet, SetsResolveOnceAndScopedCommandsGetACommandScope) {
  const auto set = PermissionSet::resolve(
      demo_catalogue(), {.windows = {"main"}, .permissions = {"demo:default", "demo:loop"}});
  ASSERT_TRUE(set.ok()) << set.error().message;
  // Although read is reached through several set paths, it yields only two grants: the scoped one
  // with command scope 0 first, then the plain one. A set or permission that was already taken is
  // not added again.
  const std::vector<CommandGrant> read = {local_grant({"main"}, {}, 0), local_grant({"main"})};
  ASSERT_EQ(keys_of(set.value().allowed()), std::vector<std::string>{"plugin:demo|read"});
  EXPECT_EQ(set.value().allowed().at("plugin:demo|read"), read);
  const ScopeSet* scope = set.value().command_scope(0);
  ASSERT_NE(scope, nullptr);
  // The command scope holds only the allow value from allow-read-docs, and no global scopes are
  // produced.
  EXPECT_EQ(ScopeValue(scope->allow).dump(), R"([{"path":"docs/*"}])");
  EXPECT_TRUE(scope->deny.empty());
  EXPECT_TRUE(set.value().global_scopes().empty());
}

TEST(PermissionSet, CapabilityContextsAndPatternsShapeTheGrants) {
  const auto set =
      PermissionSet::resolve(demo_catalogue(), {.windows = {"main", "aux-*"},
                                                .webviews = {"panel"},
                                                .local = true,
                                                .remote_urls = {"https://app.example/*"},
                                                .permissions = {"demo:allow-read"}});
  ASSERT_TRUE(set.ok()) << set.error().message;
  // With local set to true and a remote URL given, the permission yields two grants with the same
  // window and web view patterns: a local grant first, then a remote grant with no scope id.
  const std::vector<CommandGrant> expected = {
      local_grant({"main", "aux-*"}, {"panel"}),
      {std::nullopt, testing::globs({"main", "aux-*"}), testing::globs({"panel"}),
       RemoteContext{glob("https://app.example/*")}}};
  EXPECT_EQ(set.value().allowed().at("plugin:demo|read"), expected);
}

// resolve_access picks, in order, the grants whose context serves the caller and whose
// window or web view pattern matches.
TEST(PermissionSet, ResolveAccessSelectsMatchingGrantsInOrder) {
  // Building the set straight from tables skips resolution, so the grant order is exactly as
  // written here.
  const PermissionSet set(PermissionTables{
      .allowed = {{"plugin:demo|run",
                   {local_grant({"main"}), local_grant({"m*"}), local_grant({}, {"panel-*"}),
                    remote_grant("https://app.example/*", {"*"})}}}});
  const auto pick = [&](std::string_view window, std::string_view webview,
                        const CallerOrigin& origin) {
    return set.resolve_access("plugin:demo|run", window, webview, origin);
  };
  using Grants = std::vector<CommandGrant>;
  // Window main matches both main and m*. The panel grant fails because web view main does not
  // match panel-*, and the remote grant does not serve a local page.
  EXPECT_EQ(pick("main", "main", kLocalPage), (Grants{local_grant({"main"}), local_grant({"m*"})}));
  EXPECT_EQ(pick("mx", "mx", kLocalPage), (Grants{local_grant({"m*"})}));
  // A grant with no window patterns can still match through its web view pattern.
  EXPECT_EQ(pick("other", "panel-1", kLocalPage), (Grants{local_grant({}, {"panel-*"})}));
  // When nothing matches, the result is nullopt rather than an empty list.
  EXPECT_EQ(pick("other", "other", kLocalPage), std::nullopt);
  // A non-local caller is served only by the remote grant whose URL pattern matches, even though
  // the windows of the local grants match as well.
  EXPECT_EQ(pick("main", "main", CallerOrigin{false, "https://app.example/page"}),
            (Grants{remote_grant("https://app.example/*", {"*"})}));
  EXPECT_EQ(pick("main", "main", kRemotePage), std::nullopt);
  // Command keys are matched case-sensitively.
  EXPECT_EQ(set.resolve_access("plugin:demo|Run", "main", "main", kLocalPage), std::nullopt);
}

}  // namespace
}  // namespace velmora::bridge
