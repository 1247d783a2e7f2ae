// TCP and WebSocket over Boost.Asio and Boost.Beast, in one file so that Beast is compiled once. Each
// transport object runs one I/O thread; the main thread only posts work to it and polls the book.
#include <array>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include <spdlog/spdlog.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <fcntl.h>
#include <unistd.h>

#include "replication/transport/connection_book.h"
#include "replication/transport/factories.h"

namespace ambrel {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
using SteadyClock = std::chrono::steady_clock;

/// TCP puts each batch after its length, 4 bytes little-endian.
constexpr size_t kPrefixBytes = 4;
/// A server's first connection id; 0 is a client's own connection.
constexpr ConnectionId kFirstServerConnection = 1;
/// After a failed accept (out of descriptors, say) the server waits this long rather than spinning.
constexpr std::chrono::milliseconds kAcceptRetry{100};
/// Most batches one gathered TCP write takes (the system's limit on buffers per call is 1024).
constexpr size_t kMaxGather = 256;
std::string Seconds(std::chrono::milliseconds ms) { return fmt::format("{:g} s", ms.count() / 1000.0); }

/// Framed batches kept for reuse: enough for a tick's batches to every connection, so that a busy
/// server sends without asking the allocator for fresh pages.
constexpr size_t kSpareBuffers = 1024;

/// Buffers for framed batches, filled on the main thread and handed back by the I/O thread once
/// written. Shared by the hub and every buffer out, so that a late buffer still has a pool to return to.
class BufferPool : public std::enable_shared_from_this<BufferPool> {
 public:
  /// An empty buffer that goes back to the pool when its last holder lets go.
  std::shared_ptr<std::vector<uint8_t>> Take() {
    std::unique_ptr<std::vector<uint8_t>> buffer;
    {
      std::lock_guard lock(mutex_);
      if (!spare_.empty()) {
        buffer = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    if (!buffer) buffer = std::make_unique<std::vector<uint8_t>>();
    buffer->clear();
    return {buffer.release(), [pool = shared_from_this()](std::vector<uint8_t>* b) { pool->GiveBack(b); }};
  }

 private:
  void GiveBack(std::vector<uint8_t>* raw) {
    std::unique_ptr<std::vector<uint8_t>> buffer(raw);
    std::lock_guard lock(mutex_);
    if (spare_.size() < kSpareBuffers) spare_.push_back(std::move(buffer));
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> spare_;
};

class Hub;

/// One connection, used on the I/O thread only. TCP and WebSocket frame batches differently; the write
/// queue, its cap and the single close are shared.
class Link : public std::enable_shared_from_this<Link> {
 public:
  Link(Hub& hub, ConnectionId id, bool isClient);
  virtual ~Link() = default;

  /// A server's accepted socket: handshake if the protocol has one, then open and read.
  virtual void StartAccepted() = 0;
  virtual void StartConnect(const std::string& host, uint16_t port) = 0;

  void Write(Bytes bytes);
  /// Sends what is queued, then closes.
  void Finish();
  /// Closes at once; only the first call counts.
  void Close(std::string reason);

 protected:
  /// Starts writing from the front of `queue`; returns how many batches are in flight, all of which
  /// `done` then reports on.
  virtual size_t AsyncWrite(const std::deque<Bytes>& queue, std::function<void(error_code)> done) = 0;
  /// The protocol's goodbye once the queue is empty; ends in Close.
  virtual void Goodbye() = 0;
  virtual void CloseSocket() = 0;

  void Open();
  /// Hands a batch to the book; false (and closed) when the main thread has too much waiting.
  bool Deliver(std::vector<uint8_t> bytes);
  /// A client's connect must open within the connect timeout, or it ends with one log line.
  void LimitConnect();
  /// Closes the link once no whole batch has arrived for this side's silence timeout.
  void LimitSilence();
  /// How long this side lets its peer stay quiet.
  std::chrono::milliseconds silenceLimit() const;
  bool isClient() const { return isClient_; }
  void Fail(const error_code& ec, std::string_view during);
  bool closed() const { return closed_; }
  std::string Label() const;

  Hub& hub_;
  const ConnectionId id_;

 private:
  void WriteNext();
  void WaitForSilence();

  const bool isClient_;
  /// The connect deadline, then (TCP) the silence deadline.
  asio::steady_timer deadline_;
  SteadyClock::time_point heard_;
  bool watchSilence_ = false;
  std::deque<Bytes> queue_;
  size_t inFlight_ = 0;  // batches at the front of queue_ being written
  size_t pending_ = 0;
  bool writing_ = false;
  bool finishing_ = false;
  bool opened_ = false;
  bool closed_ = false;
};

/// The I/O thread of one transport object and the links it serves.
class Hub {
 public:
  Hub(TransportKind kind, const TransportLimits& limits)
      : kind_(kind),
        limits_(limits),
        book_(limits.maxPendingBytes),
        guard_(asio::make_work_guard(io_)),
        thread_([this] { RunLoop(); }) {}

  ~Hub() { Halt(); }

  /// Stops the I/O thread and drops every link; the owner calls it first thing in its destructor, so
  /// that no handler runs while the owner's members go away.
  void Halt() {
    if (!thread_.joinable()) return;
    guard_.reset();
    io_.stop();
    thread_.join();
    links_.clear();
  }

  std::string_view name() const { return TransportName(kind_); }
  const TransportLimits& limits() const { return limits_; }
  ConnectionBook& book() { return book_; }
  const ConnectionBook& book() const { return book_; }
  asio::io_context& io() { return io_; }

  template <typename F>
  void Run(F work) {
    asio::post(io_, std::move(work));
  }
  /// Runs `work` on the I/O thread and waits for it; from the main thread only.
  template <typename F>
  void RunAndWait(F work) {
    std::promise<void> done;
    Run([&] {
      work();
      done.set_value();
    });
    done.get_future().wait();
  }

  std::shared_ptr<Link> MakeLink(ConnectionId id, tcp::socket socket, bool isClient);
  Link* Find(ConnectionId id) {
    auto it = links_.find(id);
    return it == links_.end() ? nullptr : it->second.get();
  }
  void Add(ConnectionId id, std::shared_ptr<Link> link) { links_[id] = std::move(link); }
  void Remove(ConnectionId id) { links_.erase(id); }
  size_t linkCount() const { return links_.size(); }
  void CloseAll(const std::string& reason) {
    auto links = std::exchange(links_, {});
    for (auto& [id, link] : links) link->Close(reason);
  }

  /// Main thread: checks the batch, frames it and posts it to the link.
  bool Send(ConnectionId id, std::span<const uint8_t> batch) {
    if (!AcceptsBatch(name(), batch.size())) return false;
    if (!book_.IsOpen(id)) return false;
    Bytes framed = Frame(batch);
    Run([this, id, framed] {
      if (Link* link = Find(id)) link->Write(framed);
    });
    return true;
  }

 private:
  Bytes Frame(std::span<const uint8_t> batch) const {
    auto bytes = buffers_->Take();
    bytes->reserve(kPrefixBytes + batch.size());
    if (kind_ == TransportKind::Tcp) {
      const auto length = static_cast<uint32_t>(batch.size());
      for (size_t i = 0; i < kPrefixBytes; ++i) bytes->push_back(static_cast<uint8_t>(length >> (8 * i)));
    }
    bytes->insert(bytes->end(), batch.begin(), batch.end());
    return bytes;
  }

  void RunLoop() {
    for (;;) {
      try {
        io_.run();
        return;
      } catch (const std::exception& e) {
        spdlog::error("{}: I/O thread caught {}", name(), e.what());
      }
    }
  }

  const TransportKind kind_;
  const TransportLimits limits_;
  const std::shared_ptr<BufferPool> buffers_ = std::make_shared<BufferPool>();
  ConnectionBook book_;
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> guard_;
  std::unordered_map<ConnectionId, std::shared_ptr<Link>> links_;
  std::thread thread_;  // last: starts once everything above exists
};

Link::Link(Hub& hub, ConnectionId id, bool isClient)
    : hub_(hub), id_(id), isClient_(isClient), deadline_(hub.io()) {}

void Link::Open() {
  opened_ = true;
  deadline_.cancel();  // the connect deadline, if any
  hub_.book().Opened(id_);
}

void Link::LimitConnect() {
  const auto limit = hub_.limits().connectTimeout;
  deadline_.expires_after(limit);
  deadline_.async_wait([self = shared_from_this(), limit](error_code ec) {
    if (ec || self->closed_ || self->opened_) return;
    spdlog::warn("{}: no connection within {}; giving up", self->Label(), Seconds(limit));
    self->Close(fmt::format("no connection within {}", Seconds(limit)));
  });
}

std::chrono::milliseconds Link::silenceLimit() const {
  return isClient_ ? hub_.limits().serverSilenceTimeout : hub_.limits().silenceTimeout;
}

void Link::LimitSilence() {
  watchSilence_ = true;
  heard_ = SteadyClock::now();
  WaitForSilence();
}

void Link::WaitForSilence() {
  // One wait per silence limit, not one per batch: each batch only moves heard_.
  deadline_.expires_at(heard_ + silenceLimit());
  deadline_.async_wait([self = shared_from_this()](error_code ec) {
    if (ec || self->closed_) return;
    if (SteadyClock::now() - self->heard_ < self->silenceLimit()) return self->WaitForSilence();
    spdlog::warn("{}: no whole batch for {}; closing", self->Label(), Seconds(self->silenceLimit()));
    self->Close("silent too long");
  });
}

bool Link::Deliver(std::vector<uint8_t> bytes) {
  if (watchSilence_) heard_ = SteadyClock::now();
  if (hub_.book().Received(id_, std::move(bytes))) return true;
  if (closed_) return false;
  spdlog::warn("{}: more than {} bytes received and not yet handled; closing", Label(),
               hub_.limits().maxPendingBytes);
  Close("floods faster than it is handled");
  return false;
}

void Link::Write(Bytes bytes) {
  if (closed_ || finishing_) return;
  if (pending_ + bytes->size() > hub_.limits().maxPendingBytes) {
    spdlog::warn("{}: more than {} bytes wait unsent; the peer reads too slowly, closing", Label(),
                 hub_.limits().maxPendingBytes);
    Close("reads too slowly");
    return;
  }
  pending_ += bytes->size();
  queue_.push_back(std::move(bytes));
  if (!writing_) WriteNext();
}

void Link::WriteNext() {
  if (closed_) return;
  if (queue_.empty()) {
    writing_ = false;
    if (finishing_) Goodbye();
    return;
  }
  writing_ = true;
  inFlight_ = AsyncWrite(queue_, [self = shared_from_this()](error_code ec) {
    if (self->closed_) return;
    for (size_t i = 0; i < self->inFlight_; ++i) {
      self->pending_ -= self->queue_.front()->size();
      self->queue_.pop_front();
    }
    if (ec) return self->Fail(ec, "write");
    self->WriteNext();
  });
}

void Link::Finish() {
  if (closed_) return;
  if (!opened_) return Close("closed here");
  finishing_ = true;
  if (!writing_) Goodbye();
}

void Link::Close(std::string reason) {
  if (closed_) return;
  closed_ = true;
  deadline_.cancel();
  CloseSocket();
  auto keep = shared_from_this();  // the hub's entry may be the last owner
  hub_.Remove(id_);
  hub_.book().Closed(id_, std::move(reason), isClient_);
}

void Link::Fail(const error_code& ec, std::string_view during) {
  if (closed_) return;
  if (ec == asio::error::eof || ec == websocket::error::closed) return Close("closed by the peer");
  // A peer that breaks the protocol or the connection shows up here: one line, then it is gone. A
  // refused connect is no fault of anyone's (the server is down) and a client retries it often.
  const auto level = during == "connect" && ec == asio::error::connection_refused ? spdlog::level::debug
                                                                                  : spdlog::level::warn;
  spdlog::log(level, "{}: {} failed: {}; closing", Label(), during, ec.message());
  Close(fmt::format("{} failed: {}", during, ec.message()));
}

std::string Link::Label() const {
  return isClient_ ? fmt::format("{} client", hub_.name())
                   : fmt::format("{} connection {}", hub_.name(), id_);
}

class TcpLink final : public Link {
 public:
  TcpLink(Hub& hub, ConnectionId id, bool isClient, tcp::socket socket)
      : Link(hub, id, isClient), socket_(std::move(socket)) {}

  void StartAccepted() override {
    error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);  // batches are small and wanted at once
    Open();
    // TCP has no keep-alive of its own: a peer that trickles bytes, or none, is judged by whole batches.
    LimitSilence();
    ReadPrefix();
  }

  void StartConnect(const std::string& host, uint16_t port) override {
    LimitConnect();
    auto resolver = std::make_shared<tcp::resolver>(socket_.get_executor());
    resolver->async_resolve(host, std::to_string(port),
                            [self = Self(), resolver](error_code ec, tcp::resolver::results_type results) {
                              if (ec) return self->Fail(ec, "resolve");
                              asio::async_connect(self->socket_, results,
                                                  [self](error_code ec, const tcp::endpoint&) {
                                                    if (ec) return self->Fail(ec, "connect");
                                                    self->StartAccepted();
                                                  });
                            });
  }

 private:
  std::shared_ptr<TcpLink> Self() { return std::static_pointer_cast<TcpLink>(shared_from_this()); }

  void ReadPrefix() {
    asio::async_read(socket_, asio::buffer(prefix_), [self = Self()](error_code ec, size_t) {
      if (ec) return self->Fail(ec, "read");
      uint32_t length = 0;
      for (size_t i = 0; i < kPrefixBytes; ++i) length |= uint32_t{self->prefix_[i]} << (8 * i);
      if (length > kMaxBatchBytes) {
        spdlog::warn("{}: batch length {} is over the limit of {}; closing", self->Label(), length,
                     kMaxBatchBytes);
        return self->Close("sent a batch over the limit");
      }
      self->body_.resize(length);
      self->ReadBody();
    });
  }

  void ReadBody() {
    asio::async_read(socket_, asio::buffer(body_), [self = Self()](error_code ec, size_t) {
      if (ec == asio::error::eof) {
        spdlog::warn("{}: closed in the middle of a batch", self->Label());
        return self->Close("closed in the middle of a batch");
      }
      if (ec) return self->Fail(ec, "read");
      if (self->Deliver(std::exchange(self->body_, {}))) self->ReadPrefix();
    });
  }

  /// Whatever is queued goes out in one gathered write, so that many small batches cost one call.
  size_t AsyncWrite(const std::deque<Bytes>& queue, std::function<void(error_code)> done) override {
    const size_t count = std::min(queue.size(), kMaxGather);
    std::vector<asio::const_buffer> buffers;
    for (size_t i = 0; i < count; ++i) buffers.push_back(asio::buffer(*queue[i]));
    asio::async_write(socket_, buffers, [done = std::move(done)](error_code ec, size_t) { done(ec); });
    return count;
  }

  void Goodbye() override {
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);  // the peer reads every byte, then the end
    Close("closed here");
  }

  void CloseSocket() override {
    error_code ignored;
    socket_.close(ignored);
  }

  tcp::socket socket_;
  std::array<uint8_t, kPrefixBytes> prefix_{};
  std::vector<uint8_t> body_;
};

class WebSocketLink final : public Link {
 public:
  WebSocketLink(Hub& hub, ConnectionId id, bool isClient, tcp::socket socket)
      : Link(hub, id, isClient), ws_(std::move(socket)) {
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = hub.limits().handshakeTimeout;
    // Pings keep a quiet but live peer; they also bound a failed read's closing, which would otherwise
    // wait for a hostile peer's answer forever.
    timeouts.idle_timeout = isClient ? hub.limits().serverSilenceTimeout : hub.limits().silenceTimeout;
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.read_message_max(kMaxBatchBytes);
    ws_.binary(true);
  }

  void StartAccepted() override {
    error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    ws_.async_accept([self = Self()](error_code ec) {
      if (ec) return self->Fail(ec, "handshake");
      self->Open();
      self->Read();
    });
  }

  void StartConnect(const std::string& host, uint16_t port) override {
    LimitConnect();
    auto resolver = std::make_shared<tcp::resolver>(ws_.get_executor());
    resolver->async_resolve(
        host, std::to_string(port),
        [self = Self(), resolver, host](error_code ec, tcp::resolver::results_type results) {
          if (ec) return self->Fail(ec, "resolve");
          beast::get_lowest_layer(self->ws_).async_connect(
              results, [self, host](error_code ec, const tcp::endpoint& endpoint) {
                if (ec) return self->Fail(ec, "connect");
                error_code ignored;
                beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
                const std::string hostField = fmt::format("{}:{}", host, endpoint.port());
                self->ws_.async_handshake(hostField, "/", [self](error_code ec) {
                  if (ec) return self->Fail(ec, "handshake");
                  self->Open();
                  self->Read();
                });
              });
        });
  }

 private:
  std::shared_ptr<WebSocketLink> Self() {
    return std::static_pointer_cast<WebSocketLink>(shared_from_this());
  }

  void Read() {
    ws_.async_read(buffer_, [self = Self()](error_code ec, size_t) {
      if (ec == websocket::error::message_too_big) {
        spdlog::warn("{}: frame over the limit of {} bytes; closing", self->Label(), kMaxBatchBytes);
        return self->Close("sent a batch over the limit");
      }
      if (ec == asio::error::bad_descriptor) {
        // Beast closed the socket after a protocol error that the peer never acknowledged.
        spdlog::warn("{}: broke the protocol and never answered the close; closing", self->Label());
        return self->Close("broke the protocol");
      }
      if (ec == beast::error::timeout) {
        // Nothing for the silence limit, not even the answer to a keep-alive ping (or to a close).
        spdlog::warn("{}: nothing heard for {}; closing", self->Label(), Seconds(self->silenceLimit()));
        return self->Close("silent too long");
      }
      if (ec) return self->Fail(ec, "read");
      if (!self->ws_.got_binary()) {
        spdlog::warn("{}: sent a text frame where batches are binary; closing", self->Label());
        return self->Close("sent a text frame");
      }
      const auto data = self->buffer_.cdata();
      const auto* begin = static_cast<const uint8_t*>(data.data());
      std::vector<uint8_t> bytes(begin, begin + data.size());
      self->buffer_.consume(data.size());
      if (self->Deliver(std::move(bytes))) self->Read();
    });
  }

  /// One frame per batch, so one batch at a time.
  size_t AsyncWrite(const std::deque<Bytes>& queue, std::function<void(error_code)> done) override {
    ws_.async_write(asio::buffer(*queue.front()),
                    [done = std::move(done)](error_code ec, size_t) { done(ec); });
    return 1;
  }

  void Goodbye() override {
    ws_.async_close(websocket::close_code::normal,
                    [self = Self()](error_code) { self->Close("closed here"); });
  }

  void CloseSocket() override { beast::get_lowest_layer(ws_).close(); }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
};

std::shared_ptr<Link> Hub::MakeLink(ConnectionId id, tcp::socket socket, bool isClient) {
  if (kind_ == TransportKind::Tcp) return std::make_shared<TcpLink>(*this, id, isClient, std::move(socket));
  return std::make_shared<WebSocketLink>(*this, id, isClient, std::move(socket));
}

class StreamClient final : public ClientTransport {
 public:
  StreamClient(TransportKind kind, const TransportLimits& limits) : hub_(kind, limits) {}
  ~StreamClient() override { hub_.Halt(); }

  void Connect(const std::string& host, uint16_t port) override {
    hub_.Run([this, host, port] {
      if (hub_.Find(kClientConnection)) return;  // already connecting or connected
      auto link = hub_.MakeLink(kClientConnection, tcp::socket(hub_.io()), true);
      hub_.Add(kClientConnection, link);
      link->StartConnect(host, port);
    });
  }
  bool Send(std::span<const uint8_t> batch) override { return hub_.Send(kClientConnection, batch); }
  void Disconnect() override {
    hub_.Run([this] {
      if (Link* link = hub_.Find(kClientConnection)) link->Finish();
    });
  }
  void Poll(std::vector<TransportEvent>& out) override { hub_.book().Drain(out); }
  bool connected() const override { return hub_.book().IsOpen(kClientConnection); }

 private:
  Hub hub_;
};

class StreamServer final : public ServerTransport {
 public:
  StreamServer(TransportKind kind, const TransportLimits& limits) : hub_(kind, limits) {}
  ~StreamServer() override {
    Stop();
    hub_.Halt();
    ReleaseReserve();
  }

  bool Listen(const std::string& address, uint16_t port, std::string& error) override {
    bool ok = false;
    hub_.RunAndWait([&] { ok = Open(address, port, error); });
    return ok;
  }
  uint16_t port() const override { return port_; }
  bool Send(ConnectionId connection, std::span<const uint8_t> batch) override {
    return hub_.Send(connection, batch);
  }
  void Disconnect(ConnectionId connection) override {
    hub_.Run([this, connection] {
      if (Link* link = hub_.Find(connection)) link->Finish();
    });
  }
  void Poll(std::vector<TransportEvent>& out) override { hub_.book().Drain(out); }
  void Stop() override {
    hub_.RunAndWait([this] {
      if (acceptor_) acceptor_->close();
      acceptor_.reset();
      retryTimer_.cancel();
      hub_.CloseAll("the server stopped");
    });
  }
  std::optional<std::chrono::steady_clock::time_point> connectedAt(ConnectionId connection) const override {
    return hub_.book().OpenedAt(connection);
  }
  size_t connectionCount() const override { return hub_.book().OpenCount(); }

 private:
  // On the I/O thread from here on.
  bool Open(const std::string& address, uint16_t port, std::string& error) {
    if (acceptor_) {
      error = "already listening";
      return false;
    }
    error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec) {
      error = fmt::format("bad address {}: {}", address, ec.message());
      return false;
    }
    tcp::acceptor acceptor(hub_.io());
    const tcp::endpoint endpoint(ip, port);
    if (acceptor.open(endpoint.protocol(), ec) ||
        acceptor.set_option(tcp::acceptor::reuse_address(true), ec) || acceptor.bind(endpoint, ec) ||
        acceptor.listen(asio::socket_base::max_listen_connections, ec)) {
      error = fmt::format("cannot listen on {}:{}: {}", address, port, ec.message());
      return false;
    }
    port_ = acceptor.local_endpoint().port();
    acceptor.non_blocking(true, ec);  // so that RefuseWaiting never blocks; async accepts are unaffected
    acceptor_.emplace(std::move(acceptor));
    TakeReserve();
    Accept();
    return true;
  }

  void Accept() {
    acceptor_->async_accept([this](error_code ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !acceptor_) return;
      if (OutOfDescriptors(ec) && RefuseWaiting()) return Accept();
      if (ec) return RetryAccept(ec);
      Admit(std::move(socket));
      Accept();
    });
  }

  static bool OutOfDescriptors(const error_code& ec) {
    return ec == asio::error::no_descriptors ||
           (ec.category() == asio::error::get_system_category() && ec.value() == ENFILE);
  }

  /// With no descriptor left, a connection would wait in the listen queue until one frees up; instead
  /// the descriptor kept in reserve is let go, every waiting connection is taken and closed at once, and
  /// the reserve is taken again. False when there was no reserve to let go.
  bool RefuseWaiting() {
    if (reserve_ < 0) return false;
    ReleaseReserve();
    size_t refused = 0;
    for (;;) {
      error_code ec;
      tcp::socket socket = acceptor_->accept(ec);
      if (ec) break;
      socket.close(ec);
      ++refused;
    }
    TakeReserve();
    if (refused == 0) return false;  // another thread took the descriptor first: retry in a while
    spdlog::warn("{} server: out of file descriptors; refused {} waiting connection(s)", hub_.name(),
                 refused);
    return reserve_ >= 0;
  }

  void TakeReserve() {
    if (reserve_ < 0) reserve_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  }
  void ReleaseReserve() {
    if (reserve_ >= 0) ::close(reserve_);
    reserve_ = -1;
  }

  void RetryAccept(const error_code& ec) {
    spdlog::warn("{} server: accept failed: {}; retrying", hub_.name(), ec.message());
    // A member, so that waiting asks nothing of the allocator when it may be short of everything.
    retryTimer_.expires_after(kAcceptRetry);
    retryTimer_.async_wait([this](error_code ec) {
      if (!ec && acceptor_) Accept();
    });
  }

  void Admit(tcp::socket socket) {
    if (hub_.linkCount() >= hub_.limits().maxConnections) {
      spdlog::warn("{} server: refused a connection over the cap of {}", hub_.name(),
                   hub_.limits().maxConnections);
      error_code ignored;
      socket.close(ignored);
      return;
    }
    const ConnectionId id = nextId_++;
    auto link = hub_.MakeLink(id, std::move(socket), false);
    hub_.Add(id, link);
    link->StartAccepted();
  }

  Hub hub_;
  std::optional<tcp::acceptor> acceptor_;
  std::atomic<uint16_t> port_ = 0;
  ConnectionId nextId_ = kFirstServerConnection;
  /// One descriptor held back for refusing connections when the process has no other left.
  int reserve_ = -1;
  asio::steady_timer retryTimer_{hub_.io()};
};

}  // namespace

std::unique_ptr<ClientTransport> MakeStreamClient(TransportKind kind, const TransportLimits& limits) {
  return std::make_unique<StreamClient>(kind, limits);
}

std::unique_ptr<ServerTransport> MakeStreamServer(TransportKind kind, const TransportLimits& limits) {
  return std::make_unique<StreamServer>(kind, limits);
}

}  // namespace ambrel
