// The program's whole configuration: one immutable record compiled into the executable.
// Nothing at run time changes it; the start-up thread builds it once and hands it over by move.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/result.hpp"
#include "config/semver.hpp"

namespace velmora::config {

enum class Theme { light, dark };
enum class TitleBarStyle { visible, transparent, overlay };
enum class BridgePattern { direct, isolated };
enum class BackgroundThrottling { disabled, suspend, throttle };

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Either a plain flag or a margin (width, height) that the window keeps inside the work area.
struct KeepOnScreenMargin {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
using KeepOnScreen = std::variant<bool, KeepOnScreenMargin>;

// Backdrop effects are never configured here; the type only marks the setting as present.
struct WindowEffects {
  std::vector<std::string> effects;
};

struct WindowSettings {
  // Identity and page.
  std::string label = "main";
  bool create_at_start = true;
  std::string start_page = "index.html";
  std::string title;

  // Geometry, in logical pixels.
  double width = 800.0;
  double height = 600.0;
  std::optional<double> x, y;
  bool centered = false;
  std::optional<double> min_width, min_height, max_width, max_height;
  std::optional<KeepOnScreen> keep_on_screen;

  // Frame and behaviour.
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool fullscreen = false;
  bool maximized = false;
  bool visible = true;
  bool take_focus = true;
  bool focusable = true;
  bool decorations = true;
  bool transparent = false;
  bool shadow = true;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool all_workspaces = false;
  bool capture_protected = false;
  bool skip_taskbar = false;
  std::optional<Theme> theme;
  std::optional<WindowEffects> effects;
  std::optional<Rgba> background_color;
  std::optional<std::string> window_class;
  std::optional<std::string> parent;

  // Web view.
  bool https_origin = false;
  bool file_drop_handling = true;
  bool zoom_keys = false;
  bool private_profile = false;
  bool scripts_disabled = false;
  bool form_autofill = true;
  bool browser_extensions = false;
  bool overlay_scrollbars = false;
  std::optional<bool> devtools;
  std::optional<std::string> user_agent;
  std::optional<std::string> proxy_url;
  std::optional<std::string> engine_args;
  std::optional<BackgroundThrottling> background_throttling;
  std::optional<std::string> data_dir;

  // Settings used only by other operating systems' window features, all neutral.
  TitleBarStyle title_bar_style = TitleBarStyle::visible;
  std::optional<std::array<double, 2>> traffic_light_position;
  bool hidden_title = false;
  bool accept_first_mouse = false;
  std::optional<std::string> tabbing_identifier;
  bool hide_keyboard_accessory = false;
  bool link_previews = true;
  std::optional<std::array<std::uint8_t, 16>> data_store_identity;
  std::optional<std::string> activity_name;
  std::optional<std::string> created_by_activity_name;
  std::optional<std::string> scene_identifier;
};

// A content security policy: one policy text, or directive name -> sources.
using ContentSecurityPolicy =
    std::variant<std::string, std::map<std::string, std::vector<std::string>>>;

struct Capability {
  std::string identifier;
};

struct SecuritySettings {
  std::optional<ContentSecurityPolicy> csp;
  bool freeze_prototypes = false;
  bool file_scheme_enabled = false;
  std::vector<std::string> file_scheme_scope;
  BridgePattern bridge_pattern = BridgePattern::direct;
  std::vector<Capability> capabilities;
  std::optional<std::vector<std::pair<std::string, std::string>>> extra_headers;
};

struct PackageIdentity {
  std::string app_name;
  SemVer app_version;
  std::string authors;
  std::string description;
  std::string package_name;
};

// Pixels are referenced in place from constant data: 16x16, top row first, RGBA, not premultiplied.
struct IconImage {
  std::span<const std::uint8_t> rgba;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct TrayIconSettings {
  std::string icon_path;
};

struct HostConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowSettings> windows;
  SecuritySettings security;
  bool inject_global_api = false;
  std::vector<std::string_view> global_api_scripts;
  std::optional<TrayIconSettings> tray_icon;
  std::map<std::string, nlohmann::json> plugin_settings;
  std::string frontend_dir;
  std::vector<std::string> icon_files;
  PackageIdentity package;
  IconImage window_icon;

  // The record with the program's built-in values. Fails only if the built-in version text
  // does not parse, which start-up treats as fatal.
  static Result<HostConfig> built_in();

  // The same record around another version text; lets tests drive the failure path.
  static Result<HostConfig> with_version(std::string_view version);
};

}  // namespace velmora::config
