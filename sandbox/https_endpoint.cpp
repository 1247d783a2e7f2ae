/*
 * Serves HTTPS on one background thread, one request per connection. The constructor sets up TLS
 * and the listening socket, queues the first accept and only then starts the thread. Each accepted
 * socket becomes a Peer that goes through handshake, read, answer and shutdown, every step started
 * by the completion of the one before. A Peer has no owner but the callbacks waiting on it, so it
 * goes away when a step fails or the last one ends.
 */
#include "sandbox/https_endpoint.h"

#include <spdlog/spdlog.h>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <thread>

namespace ambrel {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// A peer gets this long for its handshake, its request and our answer.
constexpr auto kPeerTime = std::chrono::seconds(10);
// Sign-in requests and their answers are small.
constexpr size_t kMaxBody = 64 * 1024;

class Peer : public std::enable_shared_from_this<Peer> {
 public:
  Peer(tcp::socket socket, asio::ssl::context& tls, const HttpHandler& handler)
      : stream_(std::move(socket), tls), handler_(handler) {}

  void Run() {
    // Set once and never renewed, so the handshake, the request and the answer share this one time
    // limit.
    beast::get_lowest_layer(stream_).expires_after(kPeerTime);
    stream_.async_handshake(asio::ssl::stream_base::server,
                            [self = shared_from_this()](beast::error_code ec) {
                              if (!ec) self->Read();
                            });
  }

 private:
  void Read() {
    // A body above 65536 bytes makes the read fail; Answer then never runs and the peer is dropped
    // without a response.
    parser_.body_limit(kMaxBody);
    http::async_read(stream_, buffer_, parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (!ec) self->Answer();
    });
  }

  void Answer() {
    const auto& request = parser_.get();
    HttpRequestView view{std::string(request.method_string()), std::string(request.target()), request.body()};
    // Runs on the I/O thread, so while the handler works no other connection moves on.
    HttpAnswer answer = handler_(view);
    response_.version(request.version());
    response_.result(static_cast<http::status>(answer.status));
    response_.set(http::field::content_type, "application/json");
    response_.keep_alive(false);
    response_.body() = std::move(answer.body);
    // Must follow the body's assignment, since it derives the content length from it. The response
    // is a member because the asynchronous write needs it alive until it completes.
    response_.prepare_payload();
    http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code, size_t) {
      self->stream_.async_shutdown([self](beast::error_code) {});
    });
  }

  beast::ssl_stream<beast::tcp_stream> stream_;
  const HttpHandler& handler_;
  beast::flat_buffer buffer_;
  http::request_parser<http::string_body> parser_;
  http::response<http::string_body> response_;
};

}  // namespace

struct HttpsEndpoint::Impl {
  asio::io_context io;
  asio::ssl::context tls{asio::ssl::context::tls_server};
  tcp::acceptor acceptor{io};
  HttpHandler handler;
  std::thread thread;

  void Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      std::make_shared<Peer>(std::move(socket), tls, handler)->Run();
      Accept();
    });
  }
};

HttpsEndpoint::HttpsEndpoint(const std::string& address, uint16_t port, const CertificateFiles& files,
                             HttpHandler handler)
    : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  try {
    impl_->tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                           asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                           asio::ssl::context::no_tlsv1_1);
    impl_->tls.use_certificate_chain_file(files.certificate.string());
    impl_->tls.use_private_key_file(files.key.string(), asio::ssl::context::pem);
    // Takes a numeric IP address, not a host name; anything else throws and is reported like the
    // other setup failures below.
    const tcp::endpoint at(asio::ip::make_address(address), port);
    impl_->acceptor.open(at.protocol());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(at);
    impl_->acceptor.listen();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("cannot serve HTTPS: ") + e.what());
  }
  // Queued before the thread starts, because run() returns at once when the context has no work.
  impl_->Accept();
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

HttpsEndpoint::~HttpsEndpoint() {
  // The thread uses a raw pointer to Impl, so it must have ended before impl_ is destroyed.
  // Requests still in progress are abandoned.
  impl_->io.stop();
  impl_->thread.join();
}

uint16_t HttpsEndpoint::port() const { return impl_->acceptor.local_endpoint().port(); }

}  // namespace ambrel
