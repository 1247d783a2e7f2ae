// The sandbox's HTTPS endpoint on loopback: the server-list documents and the local sign-in server.
// One I/O thread; each request is answered by `handler`, which must be safe to call from that thread.
// Bodies are never logged, since sign-in requests carry tokens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sandbox/certificate.h"

namespace ambrel {

struct HttpRequestView {
  std::string method;
  std::string target;
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string body;
};

using HttpHandler = std::function<HttpAnswer(const HttpRequestView&)>;

class HttpsEndpoint {
 public:
  /// Listens on `address`:`port` (0 picks a free port). Throws std::runtime_error when it cannot.
  HttpsEndpoint(const std::string& address, uint16_t port, const CertificateFiles& files,
                HttpHandler handler);
  ~HttpsEndpoint();
  HttpsEndpoint(const HttpsEndpoint&) = delete;
  HttpsEndpoint& operator=(const HttpsEndpoint&) = delete;

  uint16_t port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ambrel
