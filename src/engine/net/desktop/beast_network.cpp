// The desktop's network: Boost.Beast WebSockets over Boost.Asio, all of it run by one io_context that the program
// polls or waits on; no thread of its own.
#include <chrono>
#include <deque>
#include <utility>  // before Boost 1.74's Asio, which uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include "engine/net/connection.hpp"
#include "engine/net/web_socket_server.hpp"

namespace engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using ErrorCode = beast::error_code;

// A plain HTTP request or a WebSocket handshake that takes longer than this is dropped.
constexpr auto kHandshakeTime = std::chrono::seconds(10);
constexpr std::size_t kMaxRequestBytes = 8 * 1024;

class AsioLoop final : public NetworkLoop {
 public:
  void Poll() override { io.poll(); }
  void Wait(double seconds) override {
    // run_for keeps running handlers until the time is up rather than returning after the first,
    // so a wait of 0.5 lasts the full 500000 microseconds.
    io.run_for(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds)));
  }

  asio::io_context io;

 private:
  // An io_context that runs out of work stops, and later polls would do nothing until it was
  // restarted. This guard counts as work, so the loop can be polled before the first connection
  // and between connections. It is declared after `io` because it is made from it.
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning_ = asio::make_work_guard(io);
};

// One WebSocket, either side: messages read in a loop into the inbox, the outbox written one at a time. The
// handlers hold it alive; the Connection handed out holds it too and closes it when dropped.
class Socket : public std::enable_shared_from_this<Socket> {
 public:
  // A longer incoming message makes the read fail, and Fail then closes the connection.
  explicit Socket(beast::tcp_stream stream) : ws(std::move(stream)) { ws.read_message_max(kMaxMessageBytes); }

  // Called once the handshake has succeeded, on the client and the server side alike. It starts
  // the read loop, which must be started just once, as a stream allows one read at a time.
  void Opened() {
    state = Connection::State::Open;
    ws.text(true);
    Read();
  }
  void Fail(const ErrorCode& error) {
    // After Close the pending read usually ends in an error too; returning here keeps the reason
    // empty for a close this side asked for.
    if (state == Connection::State::Closed) return;
    state = Connection::State::Closed;
    // A transport or protocol error gives its own message. When the other side sent a close frame,
    // its text becomes the reason, unless the code is the normal one or the text is empty. A
    // cancelled operation adds no message of its own.
    if (error != websocket::error::closed && error != asio::error::operation_aborted) reason = error.message();
    else if (ws.reason().code != websocket::close_code::normal && !ws.reason().reason.empty())
      reason.assign(ws.reason().reason.data(), ws.reason().reason.size());
    beast::get_lowest_layer(ws).close();
  }
  void Send(std::string message) {
    outbox.push_back(std::move(message));
    // A size of one means that no write was under way. With more, the running write's handler goes
    // on to this message when its turn comes.
    if (outbox.size() == 1) WriteNext();
  }
  void Close() {
    // Before the handshake is done there is no WebSocket to send a close frame on, so the TCP
    // stream is closed directly.
    if (state != Connection::State::Open) {
      state = Connection::State::Closed;
      beast::get_lowest_layer(ws).close();
      return;
    }
    // Set before the closing handshake starts, so that Send is refused from now on and the read
    // loop's error is not taken for a failure. The empty handler is there to hold the socket alive
    // until the close is finished.
    state = Connection::State::Closed;
    ws.async_close(websocket::close_code::normal, [self = shared_from_this()](const ErrorCode&) {});
  }

  websocket::stream<beast::tcp_stream> ws;
  Connection::State state = Connection::State::Connecting;
  std::string reason;
  std::deque<std::string> inbox, outbox;

 private:
  void Read() {
    // The handler starts the next read, so reading goes on until the first error. Holding `self`
    // keeps the buffer alive while the read is pending.
    ws.async_read(buffer_, [self = shared_from_this()](const ErrorCode& error, std::size_t) {
      if (error) return self->Fail(error);
      self->inbox.push_back(beast::buffers_to_string(self->buffer_.data()));
      // The buffer must be emptied, or the next message would be appended to this one.
      self->buffer_.consume(self->buffer_.size());
      self->Read();
    });
  }
  void WriteNext() {
    // The buffer refers to the string without copying it, so the message stays at the front of the
    // outbox until the handler removes it. Adding to the end of a deque does not move its
    // elements.
    ws.async_write(asio::buffer(outbox.front()), [self = shared_from_this()](const ErrorCode& error, std::size_t) {
      if (error) return self->Fail(error);
      self->outbox.pop_front();
      // Messages still waiting when the socket closes are not sent.
      if (!self->outbox.empty() && self->state == Connection::State::Open) self->WriteNext();
    });
  }

  beast::flat_buffer buffer_;
};

class SocketConnection final : public Connection {
 public:
  explicit SocketConnection(std::shared_ptr<Socket> socket) : socket_(std::move(socket)) {}
  ~SocketConnection() override { Close(); }

  bool Send(std::string message) override {
    if (message.size() > kMaxMessageBytes || socket_->state != State::Open) return false;
    socket_->Send(std::move(message));
    return true;
  }
  std::optional<std::string> Receive() override {
    // The state is not asked, so messages that arrived before a close can still be received after
    // it.
    if (socket_->inbox.empty()) return std::nullopt;
    std::string message = std::move(socket_->inbox.front());
    socket_->inbox.pop_front();
    return message;
  }
  State GetState() const override { return socket_->state; }
  std::string Error() const override { return socket_->reason; }
  void Close() override {
    // Without this test, a second Close, such as the destructor's after an explicit one, would
    // take Socket::Close's path for a socket that is not open and cut the TCP stream in the middle
    // of the closing handshake.
    if (socket_->state != State::Closed) socket_->Close();
  }

 private:
  std::shared_ptr<Socket> socket_;
};

// A client: resolve, connect, handshake, then read.
void Connect(AsioLoop& loop, std::shared_ptr<Socket> socket, WebSocketAddress address) {
  // The handler holds the resolver, because destroying it when this function returns would cancel
  // the lookup.
  auto resolver = std::make_shared<tcp::resolver>(loop.io);
  resolver->async_resolve(
      address.host, std::to_string(address.port), [socket, resolver, address](const ErrorCode& error, auto results) {
        if (error) return socket->Fail(error);
        // This limit covers the TCP connect; the name lookup before it is not timed here.
        beast::get_lowest_layer(socket->ws).expires_after(kHandshakeTime);
        beast::get_lowest_layer(socket->ws).async_connect(results, [socket, address](const ErrorCode& error, auto) {
          if (error) return socket->Fail(error);
          // The WebSocket stream has timeouts of its own, set on the next line, and the TCP
          // stream's timer must be off so that it does not cut a live connection.
          beast::get_lowest_layer(socket->ws).expires_never();
          socket->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
          const std::string host = address.host + ":" + std::to_string(address.port);
          socket->ws.async_handshake(host, address.path, [socket](const ErrorCode& error) {
            if (error) return socket->Fail(error);
            socket->Opened();
          });
        });
      });
}

// One accepted TCP connection: its first request is either a WebSocket handshake or a plain HTTP question.
class Visitor : public std::enable_shared_from_this<Visitor> {
 public:
  using Opened = std::function<void(std::shared_ptr<Socket>)>;
  Visitor(tcp::socket socket, WebSocketServer::AnswerHttp answer, Opened opened)
      : stream_(std::move(socket)), answer_(std::move(answer)), opened_(std::move(opened)) {}

  // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
  // object.
  void Start() {
    // One deadline covers reading the request and, for a plain question, writing the answer.
    // Upgrade turns it off.
    stream_.expires_after(kHandshakeTime);
    http::async_read(stream_, buffer_, request_, [self = shared_from_this()](const ErrorCode& error, std::size_t) {
      // Nothing else holds the visitor, so returning drops the last reference and closes its
      // connection.
      if (error) return;
      if (websocket::is_upgrade(self->request_)) self->Upgrade();
      else self->Answer();
    });
  }

 private:
  void Upgrade() {
    stream_.expires_never();
    // The TCP stream moves into the new socket, so the visitor must not use stream_ after this.
    auto socket = std::make_shared<Socket>(std::move(stream_));
    socket->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // The handshake request has already been read, so it is passed in rather than awaited again.
    socket->ws.async_accept(request_, [self = shared_from_this(), socket](const ErrorCode& error) {
      if (error) return;
      // The socket is opened before it is handed on, so the server receives clients that are
      // already Open and reading.
      socket->Opened();
      self->opened_(socket);
    });
  }
  void Answer() {
    // The view points into request_, so an answer function that wants to keep the target must copy
    // it.
    const auto target = request_.target();
    const HttpAnswer answer = answer_(std::string_view(target.data(), target.size()));
    response_ = {static_cast<http::status>(answer.status), request_.version()};
    response_.set(http::field::content_type, "text/plain");
    response_.body() = answer.body;
    response_.keep_alive(false);
    // This sets the content length from the body, so it has to come after the body is filled in.
    response_.prepare_payload();
    // The write refers to response_ until it ends, which is why the response is a member and the
    // handler holds the visitor. Shutting down the sending side then tells the client that the
    // answer is complete.
    http::async_write(stream_, response_, [self = shared_from_this()](const ErrorCode&, std::size_t) {
      ErrorCode ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
  }

  beast::tcp_stream stream_;
  // A request header that outgrows this buffer ends the read with an error, and the visitor is
  // dropped.
  beast::flat_buffer buffer_{kMaxRequestBytes};
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
  WebSocketServer::AnswerHttp answer_;
  Opened opened_;
};

// Accepted connections pass from Accept to a Visitor, which answers plain requests itself and puts
// upgraded sockets on the shared list. They wait there until the program calls TakeNewClients; all
// of this happens while the loop is polled or waited on.
class BeastServer final : public WebSocketServer {
 public:
  BeastServer(AsioLoop& loop, tcp::acceptor acceptor, AnswerHttp answer)
      : loop_(loop),
        acceptor_(std::move(acceptor)),
        answer_(std::move(answer)),
        alive_(std::make_shared<std::vector<std::shared_ptr<Socket>>>()) {
    // Accepting starts last, when the members it uses are ready.
    Accept();
  }
  ~BeastServer() override {
    ErrorCode ignored;
    acceptor_.close(ignored);
  }

  std::vector<std::unique_ptr<Connection>> TakeNewClients() override {
    std::vector<std::unique_ptr<Connection>> clients;
    // Each socket is handed over once. One that closed while waiting is still included, with its
    // state, reason and any messages received.
    for (auto& socket : *alive_) clients.push_back(std::make_unique<SocketConnection>(std::move(socket)));
    alive_->clear();
    return clients;
  }
  // Read back from the system, so a server that listened on port 0 learns which port it was given.
  int Port() const override { return acceptor_.local_endpoint().port(); }

 private:
  void Accept() {
    acceptor_.async_accept(loop_.io, [this, alive = alive_](const ErrorCode& error, tcp::socket socket) {
      // Closing the acceptor in the destructor leads here. `this` may no longer exist, so no
      // member may be touched before this test.
      if (error == asio::error::operation_aborted) return;  // the server is gone
      if (!error) {
        std::make_shared<Visitor>(std::move(socket), answer_, [alive](std::shared_ptr<Socket> opened) {
          alive->push_back(std::move(opened));
        })->Start();
      }
      // Accepting goes on after a failed attempt as well as a successful one.
      Accept();
    });
  }

  // Not owned: the loop must outlive the server and the connections it handed out, whose sockets
  // use its io_context.
  AsioLoop& loop_;
  tcp::acceptor acceptor_;
  AnswerHttp answer_;
  // Shared with the visitors, which may open a WebSocket after the server is gone.
  std::shared_ptr<std::vector<std::shared_ptr<Socket>>> alive_;
};

}  // namespace

std::unique_ptr<NetworkLoop> CreateNetworkLoop() { return std::make_unique<AsioLoop>(); }

std::unique_ptr<Connection> ConnectWebSocket(NetworkLoop& loop, std::string_view url) {
  // The cast is unchecked, so the loop must be one made by CreateNetworkLoop above. Listen relies
  // on the same.
  auto& asioLoop = static_cast<AsioLoop&>(loop);
  auto socket = std::make_shared<Socket>(beast::tcp_stream(asioLoop.io));
  // A bad address gives a connection that is already Closed with a reason, not null, so callers
  // find out through its state.
  if (const auto address = ParseWebSocketUrl(url)) Connect(asioLoop, socket, *address);
  else socket->Fail(asio::error::invalid_argument);
  return std::make_unique<SocketConnection>(std::move(socket));
}

std::unique_ptr<WebSocketServer> WebSocketServer::Listen(NetworkLoop& loop, const std::string& host, int port,
                                                         AnswerHttp answer, std::string& error) {
  auto& asioLoop = static_cast<AsioLoop&>(loop);
  ErrorCode failure;
  // Only a numeric address is accepted; a host name such as "localhost" is not looked up and gives
  // the error below.
  const auto address = asio::ip::make_address(host, failure);
  if (failure) {
    error = "'" + host + "' is not an IP address";
    return nullptr;
  }
  tcp::acceptor acceptor(asioLoop.io);
  // The cast keeps 16 bits, so the port must already be within 0 to 65535.
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  acceptor.open(endpoint.protocol(), failure);
  // Address reuse has to be set before bind to have an effect. Each step runs only if those before
  // it succeeded, so `failure` still holds the first error when the message is built.
  if (!failure) acceptor.set_option(asio::socket_base::reuse_address(true), failure);
  if (!failure) acceptor.bind(endpoint, failure);
  if (!failure) acceptor.listen(asio::socket_base::max_listen_connections, failure);
  if (failure) {
    error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + failure.message();
    return nullptr;
  }
  return std::make_unique<BeastServer>(asioLoop, std::move(acceptor), std::move(answer));
}

}  // namespace engine::net
