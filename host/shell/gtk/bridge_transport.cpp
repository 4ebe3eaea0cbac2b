#include "shell/gtk/bridge_transport.hpp"

#include <atomic>
#include <memory>
#include <string>
#include <utility>

namespace velmora::shell::gtk {
namespace {

struct BridgeConnection {
  WebKitWebView* view;  // not owned: the connection lives as long as the view's content manager
  std::string window_label;
  std::function<void(IpcMessage)> on_message;
  Platform& main_thread;
};

// Owns the engine's reply handle until the one reply has been sent. The engine's objects are
// only touched on the main thread: they are released right after replying there, so whichever
// thread drops the last reference to this holder has nothing left to release.
struct PendingReply {
  WebKitScriptMessageReply* reply = nullptr;
  JSCContext* context = nullptr;
  std::atomic<bool> sent{false};

  void send_on_main_thread(const std::string& text) {
    JSCValue* result = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, result);
    g_object_unref(result);
    release();
  }
  void release() {
    if (reply) webkit_script_message_reply_unref(std::exchange(reply, nullptr));
    if (context) g_object_unref(std::exchange(context, nullptr));
  }
  ~PendingReply() { release(); }  // only reached with handles left on the main thread
};

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer data) {
  auto* bridge = static_cast<BridgeConnection*>(data);
  auto pending = std::make_shared<PendingReply>();
  pending->reply = webkit_script_message_reply_ref(reply);
  pending->context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));

  IpcMessage message;
  if (jsc_value_is_string(value)) {
    gchar* text = jsc_value_to_string(value);
    message.text = text;
    g_free(text);
  }
  const gchar* uri = webkit_web_view_get_uri(bridge->view);
  message.view_url = uri ? uri : "";
  message.window_label = bridge->window_label;
  Platform& main_thread = bridge->main_thread;
  message.send_reply = [pending, &main_thread](std::string text) {
    if (pending->sent.exchange(true)) return;
    main_thread.post_to_main(
        [pending, text = std::move(text)] { pending->send_on_main_thread(text); });
  };
  bridge->on_message(std::move(message));
  return TRUE;  // answered (perhaps later) through the reply handle
}

}  // namespace

void connect_bridge(WebKitUserContentManager* content, WebKitWebView* view,
                    std::string window_label, const WebViewSetup& setup, Platform& main_thread) {
  auto* bridge = new BridgeConnection{view, std::move(window_label), setup.on_message, main_thread};
  g_signal_connect_data(
      content, "script-message-with-reply-received", G_CALLBACK(on_message), bridge,
      [](gpointer data, GClosure*) { delete static_cast<BridgeConnection*>(data); },
      GConnectFlags{});
  webkit_user_content_manager_register_script_message_handler_with_reply(
      content, setup.bridge_handler.c_str(), setup.bridge_world.c_str());
  for (const std::string& source : setup.bridge_world_scripts) {
    WebKitUserScript* script = webkit_user_script_new_for_world(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, setup.bridge_world.c_str(), nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
}

}  // namespace velmora::shell::gtk
