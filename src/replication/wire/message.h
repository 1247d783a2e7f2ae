// Messages: a row that pairs a record type with its 16-bit id, how one is written (the id, then the
// record's fields), and the table of handlers a connection dispatches received messages through.
// Ids come from the rows that declare them; nothing here derives an id from a name.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "replication/wire/serializers.h"

namespace ambrel {

/// One message type: `inline constexpr Message<LoginMsg> kLoginMsg{"LoginMsg", 0xF88F};`
template <typename T>
struct Message {
  std::string_view name;
  uint16_t id;
};

/// The id as 2 bytes, then the fields; a message carries no length of its own. A text or array over
/// its limit leaves the writer failed: the sender checks writer.ok() and drops the message.
template <typename T>
void WriteMessage(NetworkWriter& writer, const Message<T>& row, const T& message) {
  writer.WriteFixed(row.id);
  Write(writer, message);
}

/// The handlers of one connection, by message id. Each reads exactly its own fields.
class MessageHandlers {
 public:
  using RawHandler = std::function<void(NetworkReader&)>;
  struct Entry {
    std::string_view name;
    RawHandler handler;
  };

  /// Reads the record and hands it to `handler`, which runs only when the whole record was read.
  /// A second registration of the same id replaces the first.
  template <typename T, typename F>
    requires std::invocable<F, T&&>
  void Register(const Message<T>& row, F handler) {
    RegisterRaw(row.id, row.name, [handler = std::move(handler)](NetworkReader& reader) mutable {
      T message = Read<T>(reader);
      if (reader.ok()) handler(std::move(message));
    });
  }

  void RegisterRaw(uint16_t id, std::string_view name, RawHandler handler) {
    entries_[id] = Entry{name, std::move(handler)};
  }
  void Unregister(uint16_t id) { entries_.erase(id); }
  const Entry* Find(uint16_t id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<uint16_t, Entry> entries_;
};

}  // namespace ambrel
