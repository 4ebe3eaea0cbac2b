// Answers the web view's requests for the private content scheme. The engine hands requests
// over on the main thread; each is resolved on the worker pool and finished back on the main
// thread, where the engine requires it.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

#include "content/content_scheme.hpp"
#include "shell/platform.hpp"
#include "shell/worker_pool.hpp"

namespace velmora::shell::gtk {

class ContentSchemeServer {
 public:
  ContentSchemeServer(WorkerPool& workers, Platform& main_thread,
                      std::function<content::Response(std::string_view)> serve);

  void register_with(WebKitWebContext* context, const char* scheme_name);

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  static void finish(WebKitURISchemeRequest* request, const content::Response& response);

  WorkerPool& workers_;
  Platform& main_thread_;
  std::function<content::Response(std::string_view)> serve_;
};

}  // namespace velmora::shell::gtk
