#include "tests/replication/transport/raw_peer.h"

#include <chrono>
#include <string>
#include <thread>

#include <enet/enet.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <boost/asio.hpp>

#include "tests/replication/transport/transport_pair.h"

namespace ambrel::testing {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

/// The fixed suffix a WebSocket server hashes with the client's key to prove it understood the upgrade.
constexpr std::string_view kWebSocketGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr std::string_view kClientKey = "dGhlIHNhbXBsZSBub25jZQ==";

std::string AcceptKey(std::string_view key) {
  const std::string joined = std::string(key) + std::string(kWebSocketGuid);
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
  unsigned char text[4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1];
  EVP_EncodeBlock(text, digest, SHA_DIGEST_LENGTH);
  return reinterpret_cast<const char*>(text);
}

std::string ReadHead(tcp::socket& socket) {
  asio::streambuf buffer;
  error_code ec;
  asio::read_until(socket, buffer, "\r\n\r\n", ec);
  return {asio::buffers_begin(buffer.data()), asio::buffers_end(buffer.data())};
}

/// A stream socket that writes what it is told and never reads.
class StreamPeer final : public RawPeer {
 public:
  explicit StreamPeer(std::unique_ptr<asio::io_context> io, tcp::socket socket)
      : io_(std::move(io)), socket_(std::move(socket)) {}
  void Send(std::span<const uint8_t> bytes) override {
    error_code ignored;  // the other side may well close before all is written
    asio::write(socket_, asio::buffer(bytes.data(), bytes.size()), ignored);
  }
  void Vanish() override {
    error_code ignored;
    socket_.close(ignored);
  }

 private:
  std::unique_ptr<asio::io_context> io_;
  tcp::socket socket_;
};

bool StartEnet() {
  static const bool started = enet_initialize() == 0;
  return started;
}

/// An ENet host with one peer; it answers protocol traffic only when serviced.
class UdpPeer final : public RawPeer {
 public:
  UdpPeer(ENetHost* host, ENetPeer* peer, uint16_t port) : host_(host), peer_(peer), port_(port) {}
  ~UdpPeer() override { Vanish(); }

  void Send(std::span<const uint8_t> bytes) override {
    if (!peer_) return SendDatagram(bytes);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    enet_peer_send(peer_, 0, packet);
    enet_host_flush(host_);
  }
  void Vanish() override {
    if (host_) enet_host_destroy(host_);  // no goodbye: the peer is simply never heard of again
    host_ = nullptr;
    peer_ = nullptr;
  }
  void Service() override {
    ENetEvent event;
    while (host_ && enet_host_service(host_, &event, 0) > 0)
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  }
  /// Services until the peer is connected; false after kPatience.
  bool WaitConnected(const std::function<void()>& poll) {
    return PumpUntil(
        [&] {
          poll();
          ENetEvent event;
          while (host_ && enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
              peer_ = event.peer;
              connected_ = true;
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
          }
        },
        [&] { return connected_; });
  }

 private:
  void SendDatagram(std::span<const uint8_t> bytes) {
    asio::io_context io;
    asio::ip::udp::socket socket(io, asio::ip::udp::v4());
    error_code ignored;
    socket.send_to(asio::buffer(bytes.data(), bytes.size()), {asio::ip::make_address(kLoopback), port_}, 0,
                   ignored);
  }

  ENetHost* host_;
  ENetPeer* peer_;
  uint16_t port_;
  bool connected_ = false;
};

std::unique_ptr<RawPeer> ConnectUdp(uint16_t port, bool handshake, const std::function<void()>& poll) {
  if (!StartEnet()) return nullptr;
  ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
  if (!handshake) return std::make_unique<UdpPeer>(host, nullptr, port);
  ENetAddress address{};
  enet_address_set_host_ip(&address, kLoopback.c_str());
  address.port = port;
  enet_host_connect(host, &address, 1, 0);
  auto peer = std::make_unique<UdpPeer>(host, nullptr, port);
  if (!peer->WaitConnected(poll)) return nullptr;
  return peer;
}

class StreamServer final : public RawServer {
 public:
  explicit StreamServer(TransportKind kind)
      : kind_(kind), acceptor_(io_, {asio::ip::make_address(kLoopback), 0}) {
    acceptor_.non_blocking(true);
  }
  uint16_t port() const override { return acceptor_.local_endpoint().port(); }

  std::unique_ptr<RawPeer> Accept(const std::function<void()>& poll) override {
    auto io = std::make_unique<asio::io_context>();
    tcp::socket socket(*io);
    error_code ec = asio::error::would_block;
    if (!PumpUntil(poll, [&] {
          acceptor_.accept(socket, ec);
          return !ec;
        }))
      return nullptr;
    socket.non_blocking(false);
    if (kind_ == TransportKind::WebSocket && !AnswerUpgrade(socket)) return nullptr;
    return std::make_unique<StreamPeer>(std::move(io), std::move(socket));
  }

 private:
  static bool AnswerUpgrade(tcp::socket& socket) {
    const std::string head = ReadHead(socket);
    const std::string field = "Sec-WebSocket-Key: ";
    const size_t at = head.find(field);
    if (at == std::string::npos) return false;
    const size_t begin = at + field.size();
    const std::string key = head.substr(begin, head.find("\r\n", begin) - begin);
    const std::string reply =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: " +
        AcceptKey(key) + "\r\n\r\n";
    error_code ec;
    asio::write(socket, asio::buffer(reply), ec);
    return !ec;
  }

  TransportKind kind_;
  asio::io_context io_;
  tcp::acceptor acceptor_;
};

class UdpServer final : public RawServer {
 public:
  UdpServer() {
    StartEnet();
    ENetAddress address{};
    enet_address_set_host_ip(&address, kLoopback.c_str());
    address.port = 0;
    host_ = enet_host_create(&address, 1, 1, 0, 0);
  }
  ~UdpServer() override {
    if (host_) enet_host_destroy(host_);
  }
  uint16_t port() const override { return host_->address.port; }

  std::unique_ptr<RawPeer> Accept(const std::function<void()>& poll) override {
    auto peer = std::make_unique<UdpPeer>(std::exchange(host_, nullptr), nullptr, 0);
    if (!peer->WaitConnected(poll)) return nullptr;
    return peer;
  }

 private:
  ENetHost* host_ = nullptr;
};

}  // namespace

std::vector<uint8_t> TcpFrame(uint32_t declaredLength, std::span<const uint8_t> payload) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(declaredLength >> (8 * i)));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

std::vector<uint8_t> WebSocketFrame(uint8_t opcode, uint64_t declaredLength, std::span<const uint8_t> payload,
                                    bool fromClient) {
  constexpr uint8_t kFinal = 0x80, kMasked = 0x80;
  constexpr uint8_t kTwoByteLength = 126, kEightByteLength = 127;
  std::vector<uint8_t> bytes{static_cast<uint8_t>(kFinal | opcode)};
  const uint8_t mask = fromClient ? kMasked : 0;
  if (declaredLength < kTwoByteLength) {
    bytes.push_back(mask | static_cast<uint8_t>(declaredLength));
  } else {
    const int width = declaredLength <= 0xFFFF ? 2 : 8;
    bytes.push_back(mask | (width == 2 ? kTwoByteLength : kEightByteLength));
    for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(declaredLength >> (8 * i)));
  }
  if (fromClient) bytes.insert(bytes.end(), 4, 0);  // a zero key leaves the payload as it is
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

std::unique_ptr<RawPeer> ConnectRawClient(TransportKind kind, uint16_t port, bool handshake,
                                          const std::function<void()>& poll) {
  if (kind == TransportKind::Udp) return ConnectUdp(port, handshake, poll);
  auto io = std::make_unique<asio::io_context>();
  tcp::socket socket(*io);
  error_code ec;
  socket.connect({asio::ip::make_address(kLoopback), port}, ec);
  if (ec) return nullptr;
  if (kind == TransportKind::WebSocket && handshake) {
    const std::string request = "GET / HTTP/1.1\r\nHost: " + kLoopback + "\r\nUpgrade: websocket\r\n" +
                                "Connection: Upgrade\r\nSec-WebSocket-Key: " + std::string(kClientKey) +
                                "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    asio::write(socket, asio::buffer(request), ec);
    if (ec || ReadHead(socket).find(" 101 ") == std::string::npos) return nullptr;
  }
  return std::make_unique<StreamPeer>(std::move(io), std::move(socket));
}

std::unique_ptr<RawServer> ListenRaw(TransportKind kind) {
  if (kind == TransportKind::Udp) return std::make_unique<UdpServer>();
  return std::make_unique<StreamServer>(kind);
}

}  // namespace ambrel::testing
