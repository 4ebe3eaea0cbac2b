#include "shell/injected_scripts.hpp"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

class ScriptedPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "scripted"; }
  std::vector<std::string_view> page_scripts() const override {
    return {"/*plugin-a*/", "/*plugin-b*/"};
  }
};

constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";

config::HostConfig config_with_scripts(std::vector<std::string_view> scripts) {
  auto config = config::HostConfig::built_in().value();
  config.global_api_scripts = std::move(scripts);
  return config;
}

TEST(InjectedScripts, FlagFirstThenPathsThenPluginsThenGlobalInterface) {
  std::vector<std::unique_ptr<Plugin>> plugins;
  plugins.push_back(std::make_unique<ScriptedPlugin>());
  auto scripts = page_initialization_scripts(config_with_scripts({"/*global-1*/", "/*global-2*/"}),
                                             plugins, kKey);
  ASSERT_EQ(scripts.size(), 7u);
  EXPECT_NE(scripts[0].find("inHost"), std::string::npos);
  EXPECT_NE(scripts[1].find("const RUN_KEY = '0123456789abcdef0123456789abcdef';"),
            std::string::npos);
  EXPECT_NE(scripts[1].find("pattern: 'direct'"), std::string::npos);
  EXPECT_EQ(scripts[1].find('@'), std::string::npos) << "a placeholder was left in the bridge";
  EXPECT_NE(scripts[2].find("sep: '/', delimiter: ':'"), std::string::npos);
  EXPECT_EQ(scripts[3], "/*plugin-a*/");
  EXPECT_EQ(scripts[4], "/*plugin-b*/");
  EXPECT_EQ(scripts[5], "/*global-1*/");
  EXPECT_EQ(scripts[6], "/*global-2*/");
}

TEST(InjectedScripts, BuiltInConfigurationInjectsBothGlobalInterfaceScripts) {
  auto config = config::HostConfig::built_in().value();
  auto scripts = page_initialization_scripts(config, {}, kKey);
  ASSERT_EQ(scripts.size(), 5u);
  EXPECT_EQ(scripts[3], config.global_api_scripts[0]);
  EXPECT_EQ(scripts[4], config.global_api_scripts[1]);
}

TEST(InjectedScripts, GlobalInterfaceLeftOutWhenTheListIsEmpty) {
  EXPECT_EQ(page_initialization_scripts(config_with_scripts({}), {}, kKey).size(), 3u);
}

TEST(InjectedScripts, WindowsSeparatorsAreEscapedForTheScriptLiteral) {
  auto scripts = page_initialization_scripts(config_with_scripts({}), {}, kKey, {"\\", ";"});
  EXPECT_NE(scripts[2].find(R"(sep: '\\', delimiter: ';')"), std::string::npos) << scripts[2];
}

}  // namespace
}  // namespace velmora::shell
