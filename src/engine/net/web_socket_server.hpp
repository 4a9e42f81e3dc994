// The desktop's WebSocket server: listens on a host and port, hands over every client that opens a WebSocket,
// and answers plain HTTP requests (a server's health and readiness checks) with what its owner says.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/connection.hpp"

namespace engine::net {

struct HttpAnswer {
  int status = 404;
  std::string body = "not found\n";
};

class WebSocketServer {
 public:
  using AnswerHttp = std::function<HttpAnswer(std::string_view path)>;
  virtual ~WebSocketServer() = default;

  // Listening on `host`:`port` (port 0: any free one); null, with `error` saying why, when it cannot.
  static std::unique_ptr<WebSocketServer> Listen(NetworkLoop& loop, const std::string& host, int port,
                                                 AnswerHttp answer, std::string& error);

  // The clients whose WebSocket opened since the last call.
  virtual std::vector<std::unique_ptr<Connection>> TakeNewClients() = 0;
  virtual int Port() const = 0;
};

}  // namespace engine::net
