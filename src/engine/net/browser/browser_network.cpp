// The browser build's network: the page's own WebSocket through emscripten's API. Its events come between the
// page's animation frames, so the loop has nothing to run.
#include <emscripten/websocket.h>

#include <cstring>
#include <deque>

#include "engine/net/connection.hpp"

namespace engine::net {
namespace {

class BrowserLoop final : public NetworkLoop {
 public:
  // Both return at once. Wait does not let the given seconds pass, so a loop paced by it would
  // spin here.
  void Poll() override {}
  void Wait(double) override {}
};

// The browser's callbacks drive this object: they move the state and fill the inbox, which Receive
// empties from the front. They are registered with `this` as a bare pointer, so the object must
// stay at one address while the socket lives.
class BrowserWebSocket final : public Connection {
 public:
  explicit BrowserWebSocket(std::string_view url) {
    if (!ParseWebSocketUrl(url)) {
      Fail("not a ws:// address: " + std::string(url));
      return;
    }
    // The attributes hold a bare pointer to zero-terminated text, which a string_view need not be;
    // this copy has to last until the socket is created.
    const std::string address(url);
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = address.c_str();
    attributes.createOnMainThread = EM_TRUE;
    socket_ = emscripten_websocket_new(&attributes);
    // A handle is positive. On failure the value stays at zero or below, which later keeps Close
    // and the destructor from using it.
    if (socket_ <= 0) {
      Fail("the browser cannot open a WebSocket");
      return;
    }
    emscripten_websocket_set_onopen_callback(socket_, this, Opened);
    emscripten_websocket_set_onmessage_callback(socket_, this, Arrived);
    emscripten_websocket_set_onerror_callback(socket_, this, Failed);
    emscripten_websocket_set_onclose_callback(socket_, this, Closed);
  }
  ~BrowserWebSocket() override {
    // Closing needs a valid handle, so the handle is deleted after it.
    Close();
    if (socket_ > 0) emscripten_websocket_delete(socket_);
  }

  bool Send(std::string message) override {
    if (message.size() > kMaxMessageBytes || state_ != State::Open) return false;
    // The call takes no length and stops at the first zero byte, so a message must not contain
    // one.
    return emscripten_websocket_send_utf8_text(socket_, message.c_str()) == EMSCRIPTEN_RESULT_SUCCESS;
  }
  std::optional<std::string> Receive() override {
    if (inbox_.empty()) return std::nullopt;
    std::string message = std::move(inbox_.front());
    inbox_.pop_front();
    return message;
  }
  State GetState() const override { return state_; }
  std::string Error() const override { return error_; }
  void Close() override {
    if (state_ == State::Closed) return;
    // The state changes before the browser is told, so the Closed callback finds this side already
    // closed and records no error.
    state_ = State::Closed;
    if (socket_ > 0) emscripten_websocket_close(socket_, 1000, "");
  }

 private:
  static EM_BOOL Opened(int, const EmscriptenWebSocketOpenEvent*, void* self) {
    static_cast<BrowserWebSocket*>(self)->state_ = State::Open;
    return EM_TRUE;
  }
  static EM_BOOL Arrived(int, const EmscriptenWebSocketMessageEvent* event, void* self) {
    auto& socket = *static_cast<BrowserWebSocket*>(self);
    // The cap is 16384 bytes, so a text of exactly that size is reported as 16385 and still
    // passes.
    if (event->numBytes > kMaxMessageBytes + 1) {  // text arrives with its terminating zero
      socket.Fail("a message over the size cap");
      emscripten_websocket_close(socket.socket_, 1009, "too big");
      return EM_TRUE;
    }
    const auto* bytes = reinterpret_cast<const char*>(event->data);
    // The terminating zero of a text is left out of the stored message, while a binary message
    // keeps all its bytes.
    socket.inbox_.emplace_back(bytes, event->isText ? strnlen(bytes, event->numBytes) : event->numBytes);
    return EM_TRUE;
  }
  static EM_BOOL Failed(int, const EmscriptenWebSocketErrorEvent*, void* self) {
    static_cast<BrowserWebSocket*>(self)->Fail("the connection failed");
    return EM_TRUE;
  }
  static EM_BOOL Closed(int, const EmscriptenWebSocketCloseEvent* event, void* self) {
    auto& socket = *static_cast<BrowserWebSocket*>(self);
    // An unclean end gets a reason unless one was recorded before. After a clean close by the
    // other side Error() stays empty, and messages in the inbox can still be received.
    if (socket.state_ != State::Closed && !event->wasClean) socket.Fail("the connection was lost");
    socket.state_ = State::Closed;
    return EM_TRUE;
  }
  void Fail(std::string why) {
    // The first reason is kept: an error event followed by a close event still reports the error.
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    error_ = std::move(why);
  }

  EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
  State state_ = State::Connecting;
  std::string error_;
  std::deque<std::string> inbox_;
};

}  // namespace

std::unique_ptr<NetworkLoop> CreateNetworkLoop() { return std::make_unique<BrowserLoop>(); }

// The loop goes unused because the page delivers the events. A bad address still returns a
// connection, already Closed and with its error set.
std::unique_ptr<Connection> ConnectWebSocket(NetworkLoop&, std::string_view url) {
  return std::make_unique<BrowserWebSocket>(url);
}

}  // namespace engine::net
