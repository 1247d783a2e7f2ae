// Remote calls: one row per call with its argument types and its fixed 16-bit id, and the registry
// that maps an id to the body that runs on the receiving side. Senders live on NetworkBehaviour; the
// argument encoding and the dispatch follow from the row's types, never from hand-written code.
//   inline constexpr Command<int, int> CmdSellItem{"CmdSellItem", 0x0D8B};
//   player.Send(CmdSellItem, index, amount);
//   calls.Handle(CmdSellItem, &SellItem);
// The registry never decides who may call: the network world checks sides and ownership first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "replication/wire/network_reader.h"
#include "replication/wire/serializers.h"

namespace ambrel {

class NetworkBehaviour;

/// Command: client to server, only from the object's owner. Rpc: server to every observer. Target:
/// server to the owner, or to the connection the server names.
enum class CallKind : uint8_t { kCommand, kRpc, kTarget };

template <typename... Args>
struct Command {
  static constexpr CallKind kind = CallKind::kCommand;
  std::string_view name;
  uint16_t id;
};

template <typename... Args>
struct Rpc {
  static constexpr CallKind kind = CallKind::kRpc;
  std::string_view name;
  uint16_t id;
};

template <typename... Args>
struct Target {
  static constexpr CallKind kind = CallKind::kTarget;
  std::string_view name;
  uint16_t id;
};

/// A row without its types, for tables and logs.
struct CallInfo {
  std::string_view name;
  uint16_t id;
  CallKind kind;
};

template <template <typename...> class Row, typename... Args>
constexpr CallInfo InfoOf(const Row<Args...>& row) {
  return CallInfo{row.name, row.id, Row<Args...>::kind};
}

/// The error a body logs when it is reached on the wrong side: "RPC RpcEmoji called on server.",
/// "TargetRPC TargetPvpTimer called on server.", "Command CmdUseSkill called on client."
std::string WrongSideText(CallKind kind, std::string_view name);

struct CallEntry {
  std::string name;
  CallKind kind;
  uint16_t id;
  /// Tells a registration of the same body apart from a clash.
  std::string identity;
  /// Whether the receiving component is of the declaring class or derived from it.
  std::function<bool(NetworkBehaviour&)> accepts;
  /// Reads the arguments and runs the body; a failed read leaves the reader failed and runs nothing.
  std::function<void(NetworkBehaviour&, NetworkReader&)> invoke;
};

class CallRegistry {
 public:
  /// The process-wide table, filled at start-up before any call is sent or received.
  static CallRegistry& Global();

  /// Registers the body of a row: a free function `void(T&, Args...)` or a member `void (T::*)(Args...)`
  /// of a NetworkBehaviour class T. Same row and body twice changes nothing; another body or row with
  /// the same id keeps the first and logs an error.
  template <typename Row, typename F>
  bool Handle(const Row& row, F body) {
    return HandleImpl(row, body, static_cast<typename BodyTraits<F>::Args*>(nullptr));
  }

  /// Commands and the two server-to-client kinds are looked up separately.
  const CallEntry* Find(uint16_t id, bool command) const;
  size_t size() const { return entries_.size(); }

 private:
  template <typename F>
  struct BodyTraits;
  template <typename T, typename... P>
  struct BodyTraits<void (*)(T&, P...)> {
    using Class = T;
    using Args = std::tuple<std::decay_t<P>...>;
    static void Call(void (*f)(T&, P...), T& t, std::decay_t<P>&... a) { f(t, a...); }
  };
  template <typename T, typename... P>
  struct BodyTraits<void (T::*)(P...)> {
    using Class = T;
    using Args = std::tuple<std::decay_t<P>...>;
    static void Call(void (T::*f)(P...), T& t, std::decay_t<P>&... a) { (t.*f)(a...); }
  };

  template <template <typename...> class Row, typename... RowArgs, typename F, typename... P>
  bool HandleImpl(const Row<RowArgs...>& row, F body, std::tuple<P...>*) {
    using Traits = BodyTraits<F>;
    using T = typename Traits::Class;
    static_assert(std::is_base_of_v<NetworkBehaviour, T>, "a call's body belongs to a NetworkBehaviour");
    static_assert(std::is_same_v<std::tuple<RowArgs...>, std::tuple<P...>>,
                  "the body's parameters must be the row's argument types");
    CallEntry entry;
    entry.name = std::string(row.name);
    entry.kind = Row<RowArgs...>::kind;
    entry.id = row.id;
    entry.identity = std::string(row.name) + "/" + typeid(T).name() + "/" + PointerText(&body, sizeof(body));
    entry.accepts = [](NetworkBehaviour& b) { return dynamic_cast<T*>(&b) != nullptr; };
    entry.invoke = [body](NetworkBehaviour& b, NetworkReader& reader) {
      auto args = ReadAll<RowArgs...>(reader);
      if (!reader.ok()) return;
      std::apply([&](auto&... a) { Traits::Call(body, static_cast<T&>(b), a...); }, args);
    };
    return Add(std::move(entry));
  }

  static std::string PointerText(const void* bytes, size_t size);
  bool Add(CallEntry entry);

  std::unordered_map<uint32_t, CallEntry> entries_;
};

}  // namespace ambrel
