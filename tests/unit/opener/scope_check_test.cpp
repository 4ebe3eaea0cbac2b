/*
 * Tests the opener's URL and path scope checks against the built-in "opener" global scope and
 * against hand-built allow and deny lists of JSON entries, with each result turned into "ok" or
 * its error text. The cases cover which schemes the built-in entries admit, sensitivity to case
 * and a leading space, how a named program must be admitted by the matching entry's "app" field, a
 * deny entry overriding an allow, entries that are malformed or use another key matching nothing,
 * and path checks that read "path" entries and use their own wording.
 */
#include "bridge/opener/scope_check.hpp"

#include <gtest/gtest.h>

#include "bridge/permission_set.hpp"

namespace velmora::bridge::opener {
namespace {

using nlohmann::json;

ScopeEntries built_in_scope() {
  const PermissionSet set = PermissionSet::built_in().value();
  const ScopeSet* scope = set.global_scope("opener");
  return ScopeEntries{scope->allow, scope->deny};
}

std::string decide(const ScopeEntries& scope, const char* url,
                   std::optional<std::string> program = std::nullopt) {
  auto result = check_url(scope, url, program);
  return result ? "ok" : result.error().message;
}

TEST(UrlScope, TheDefaultEntriesAllowWebMailAndPhoneAddressesOnly) {
  const auto scope = built_in_scope();
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.com/a?b#c", "ok"},
      {"http://127.0.0.1:8080/", "ok"},
      {"mailto:someone@example.com", "ok"},
      {"tel:+82-2-123-4567", "ok"},
      {"https://", "ok"},
      {"HTTPS://example.com", "Not allowed to open url HTTPS://example.com"},
      {"Mailto:x", "Not allowed to open url Mailto:x"},
      {"ftp://example.com", "Not allowed to open url ftp://example.com"},
      {"file:///etc/hosts", "Not allowed to open url file:///etc/hosts"},
      {"/etc/hosts", "Not allowed to open url /etc/hosts"},
      {"", "Not allowed to open url "},
      {" https://example.com", "Not allowed to open url  https://example.com"},
      {"javascript:alert(1)", "Not allowed to open url javascript:alert(1)"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(decide(scope, url), expected) << url;
}

TEST(UrlScope, NamingAProgramNeedsAnEntryThatAllowsIt) {
  const auto scope = built_in_scope();
  // With the built-in entries any named program is refused, even an empty name, and the error
  // names the program after "with".
  for (const char* program : {"inAppBrowser", "firefox", ""}) {
    EXPECT_EQ(decide(scope, "https://example.com", program),
              std::string("Not allowed to open url https://example.com with ") + program);
  }
  // The cases below show three forms of app: a string admits only that program and not a call
  // naming none, true admits any program or none, and false refuses even a call naming none.
  ScopeEntries custom{
      {json{{"url", "https://*"}, {"app", "firefox"}}, json{{"url", "mailto:*"}, {"app", true}},
       json{{"url", "tel:*"}, {"app", false}}},
      {}};
  EXPECT_EQ(decide(custom, "https://a", "firefox"), "ok");
  EXPECT_EQ(decide(custom, "https://a", "chromium"),
            "Not allowed to open url https://a with chromium");
  EXPECT_EQ(decide(custom, "https://a"), "Not allowed to open url https://a");
  EXPECT_EQ(decide(custom, "mailto:x", "anything"), "ok");
  EXPECT_EQ(decide(custom, "mailto:x"), "ok");
  EXPECT_EQ(decide(custom, "tel:1"), "Not allowed to open url tel:1");
}

TEST(UrlScope, ADenyEntryWinsAndMalformedEntriesMatchNothing) {
  auto scope = built_in_scope();
  scope.deny.push_back(json{{"url", "https://blocked.example/*"}});
  // Three allow entries that must match nothing: an unclosed bracket in the pattern, a "path" key
  // where "url" is read, and an array instead of an object; the first must not even match its own
  // literal text.
  scope.allow.push_back(json{{"url", "ftp://[unclosed"}});
  scope.allow.push_back(json{{"path", "ftp://*"}});
  scope.allow.push_back(json::array({"ftp://*"}));
  EXPECT_EQ(decide(scope, "https://blocked.example/x"),
            "Not allowed to open url https://blocked.example/x");
  EXPECT_EQ(decide(scope, "https://fine.example/x"), "ok");
  EXPECT_EQ(decide(scope, "ftp://[unclosed"), "Not allowed to open url ftp://[unclosed");
  EXPECT_EQ(decide(scope, "ftp://x"), "Not allowed to open url ftp://x");
}

TEST(PathScope, UsesPathEntriesAndItsOwnText) {
  ScopeEntries scope{{json{{"path", "/home/*"}}}, {json{{"path", "/home/secret/*"}}}};
  EXPECT_TRUE(check_path(scope, "/home/a/b.txt", std::nullopt));
  EXPECT_EQ(check_path(scope, "/home/secret/k", std::nullopt).error().message,
            "Not allowed to open path /home/secret/k");
  EXPECT_EQ(check_path(scope, "/etc/x", std::string("vi")).error().message,
            "Not allowed to open path /etc/x with vi");
  EXPECT_FALSE(check_path(built_in_scope(), "/home/a", std::nullopt));
}

}  // namespace
}  // namespace velmora::bridge::opener
