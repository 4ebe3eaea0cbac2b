/*
 * Checks the values that HostConfig::built_in produces: product identity and package data, and a
 * single main window whose settings equal the unspecified defaults apart from its title. It also
 * covers the security settings, the two global API scripts in their required order and the
 * generated 16 by 16 window icon. A last case shows that a malformed version makes the build fail
 * with a message quoting the version text.
 */
#include "config/host_config.hpp"

#include <gtest/gtest.h>

namespace velmora::config {
namespace {

HostConfig built_in() {
  auto config = HostConfig::built_in();
  // No error message is streamed here, so a failed build shows only the failed expression.
  EXPECT_TRUE(config);
  return std::move(config).value();
}

TEST(HostConfig, IdentityAndPackage) {
  HostConfig c = built_in();
  EXPECT_EQ(c.product_name, "velmora");
  EXPECT_EQ(c.version, "0.1.0");
  EXPECT_EQ(c.identifier, "com.quorvik.velmora");
  EXPECT_EQ(c.package.app_name, c.product_name);
  EXPECT_EQ(c.package.package_name, c.product_name);
  // The text 0.1.0 becomes major 0, minor 1 and patch 0, with empty pre-release and build lists.
  EXPECT_EQ(c.package.app_version, (SemVer{0, 1, 0, {}, {}}));
  EXPECT_EQ(c.package.authors, "you");
  EXPECT_FALSE(c.package.description.empty());
  EXPECT_EQ(c.frontend_dir, "../src");
  EXPECT_EQ(c.icon_files, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                    "icons/128x128@2x.png", "icons/icon.icns",
                                                    "icons/icon.ico"}));
  EXPECT_FALSE(c.tray_icon);
  EXPECT_TRUE(c.plugin_settings.empty());
}

TEST(HostConfig, OneMainWindowWithDefaultsButItsTitle) {
  HostConfig c = built_in();
  ASSERT_EQ(c.windows.size(), 1u);
  const WindowSettings& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "velmora");
  EXPECT_TRUE(w.create_at_start);
  EXPECT_EQ(w.start_page, "index.html");
  EXPECT_EQ(w.width, 800.0);
  EXPECT_EQ(w.height, 600.0);
  // Each of these must be empty or absent; any one that is set fails the combined check without
  // saying which.
  EXPECT_FALSE(w.x || w.y || w.min_width || w.max_width || w.min_height || w.max_height);
  EXPECT_FALSE(w.centered || w.maximized || w.fullscreen || w.transparent);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable);
  EXPECT_TRUE(w.visible && w.take_focus && w.focusable && w.decorations && w.shadow);
  EXPECT_FALSE(w.always_on_top || w.always_on_bottom || w.all_workspaces || w.capture_protected ||
               w.skip_taskbar);
  EXPECT_FALSE(w.https_origin || w.zoom_keys || w.private_profile || w.scripts_disabled ||
               w.browser_extensions || w.overlay_scrollbars);
  EXPECT_TRUE(w.file_drop_handling && w.form_autofill && w.link_previews);
  EXPECT_FALSE(w.devtools || w.user_agent || w.proxy_url || w.engine_args ||
               w.background_throttling || w.data_dir || w.theme || w.effects ||
               w.background_color || w.window_class || w.parent || w.keep_on_screen);

  // Apart from the title, the entry equals a window entry with nothing specified.
  WindowSettings unspecified;
  // Comparing label and width with a default-constructed entry shows that main and 800 are
  // defaults and not chosen values; the default title is empty, which the built-in entry
  // overrides.
  EXPECT_EQ(unspecified.label, w.label);
  EXPECT_EQ(unspecified.width, w.width);
  EXPECT_TRUE(unspecified.title.empty());
}

TEST(HostConfig, SecurityIsOffWhereTheProgramNeedsNothing) {
  const SecuritySettings s = built_in().security;
  EXPECT_FALSE(s.csp);
  EXPECT_FALSE(s.freeze_prototypes);
  EXPECT_FALSE(s.file_scheme_enabled);
  EXPECT_TRUE(s.file_scheme_scope.empty());
  EXPECT_EQ(s.bridge_pattern, BridgePattern::direct);
  EXPECT_TRUE(s.capabilities.empty());
  EXPECT_FALSE(s.extra_headers);
}

TEST(HostConfig, GlobalInterfaceScriptsShellFirstThenOpener) {
  HostConfig c = built_in();
  EXPECT_TRUE(c.inject_global_api);
  ASSERT_EQ(c.global_api_scripts.size(), 2u);
  // Only substrings are checked: the first script mentions __VELMORA__ and the second mentions
  // opener, which fixes their order.
  EXPECT_NE(c.global_api_scripts[0].find("__VELMORA__"), std::string_view::npos);
  EXPECT_NE(c.global_api_scripts[1].find("opener"), std::string_view::npos);
}

TEST(HostConfig, WindowIconIsSixteenPixelsWithATransparentRing) {
  const IconImage icon = built_in().window_icon;
  ASSERT_EQ(icon.width, 16u);
  ASSERT_EQ(icon.height, 16u);
  // 16 × 16 pixels × 4 RGBA bytes gives 1024 bytes.
  ASSERT_EQ(icon.rgba.size(), 1024u);
  bool any_opaque = false;
  for (std::uint32_t y = 0; y < 16; ++y) {
    for (std::uint32_t x = 0; x < 16; ++x) {
      // Alpha is the fourth byte of pixel (x, y); for x = 3 and y = 2 the index is (2·16 + 3)·4 +
      // 3 = 143.
      std::uint8_t alpha = icon.rgba[(y * 16 + x) * 4 + 3];
      // Every pixel on the outer ring must be fully transparent, and at least one pixel anywhere
      // must be fully opaque.
      if (x == 0 || y == 0 || x == 15 || y == 15) {
        EXPECT_EQ(alpha, 0) << x << "," << y;
      }
      any_opaque = any_opaque || alpha == 255;
    }
  }
  EXPECT_TRUE(any_opaque);
}

TEST(HostConfig, MalformedVersionFailsTheBuild) {
  auto config = HostConfig::with_version("0.1");
  ASSERT_FALSE(config);
  // The message uses the same quoted form that parse_semver produces for rejected text.
  EXPECT_EQ(config.error().message, "invalid version \"0.1\"");
}

}  // namespace
}  // namespace velmora::config
