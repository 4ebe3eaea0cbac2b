/*
 * Connects the engine's scheme callback to the content server. on_request, registered by
 * register_with, takes a reference on the request and runs serve_ on the worker pool. It then
 * posts finish back to the main thread, which builds the engine's response and drops the
 * reference.
 */
#include "shell/gtk/content_scheme_server.hpp"

#include <libsoup/soup.h>

#include <exception>
#include <memory>
#include <string>

namespace velmora::shell::gtk {
namespace {

content::Response internal_error(std::string message) {
  return content::Response{500, {{"Content-Type", "text/plain"}}, std::move(message)};
}

}  // namespace

ContentSchemeServer::ContentSchemeServer(WorkerPool& workers, Platform& main_thread,
                                         std::function<content::Response(std::string_view)> serve)
    : workers_(workers), main_thread_(main_thread), serve_(std::move(serve)) {}

void ContentSchemeServer::register_with(WebKitWebContext* context, const char* scheme_name) {
  webkit_web_context_register_uri_scheme(context, scheme_name, &ContentSchemeServer::on_request,
                                         this, nullptr);
}

// self is used from worker threads, so the server must outlive every request still in flight.
void ContentSchemeServer::on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* self = static_cast<ContentSchemeServer*>(data);
  std::string url = webkit_uri_scheme_request_get_uri(request);
  // Keeps the request alive across the thread hop; the reference is released on the main thread
  // once the request is finished.
  g_object_ref(request);
  self->workers_.post([self, request, url = std::move(url)] {
    auto response = std::make_shared<content::Response>();
    // An exception from serve_ becomes a 500 carrying the exception's text, so it never escapes
    // the worker task.
    try {
      *response = self->serve_(url);
    } catch (const std::exception& e) {
      *response = internal_error(e.what());
    }
    self->main_thread_.post_to_main([request, response] {
      finish(request, *response);
      g_object_unref(request);
    });
  });
}

void ContentSchemeServer::finish(WebKitURISchemeRequest* request,
                                 const content::Response& response) {
  // g_bytes_new copies the body, so the response may be freed after finish returns.
  GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* reply =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
    // The name is compared without regard to case, so a "content-type" header also sets the
    // response's content type.
    if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0) {
      webkit_uri_scheme_response_set_content_type(reply, value.c_str());
    }
  }
  webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership

  webkit_uri_scheme_request_finish_with_response(request, reply);
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace velmora::shell::gtk
