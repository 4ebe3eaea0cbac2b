#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "config/host_config.hpp"

namespace velmora::shell::gtk {

// A pixbuf over the icon's constant RGBA pixels (no copy), or null for an empty image.
GdkPixbuf* pixbuf_from_icon(const config::IconImage& icon);

}  // namespace velmora::shell::gtk
