// A replicated dictionary of wire types: like a replicated list, but changes name keys, and every change
// but a clear carries a key and a value. Entries are kept in key order so that the full form is the
// same on every run. A bad received change fails the read, never the process.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "replication/sync/sync_host.h"
#include "replication/wire/serializers.h"

namespace ambrel {

enum class SyncDictionaryOp : uint8_t { kAdd = 0, kClear = 1, kRemove = 2, kSet = 3 };

template <typename K, typename V>
class SyncDictionary final : public SyncCollectionBase {
 public:
  /// Runs for each change applied from the server: (operation, key, old value, new value).
  using Callback = std::function<void(SyncDictionaryOp, const K& key, const V& oldValue, const V& newValue)>;

  template <typename Owner>
    requires std::derived_from<Owner, SyncHost>
  explicit SyncDictionary(Owner* owner) : SyncCollectionBase(owner) {}

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::map<K, V>& entries() const { return entries_; }
  const V* Find(const K& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  void OnChange(Callback callback) { callback_ = std::move(callback); }
  uint32_t changes_ahead() const { return changesAhead_; }

  // The server's edits. Adding a key already present sets it.
  void Set(const K& key, V value) {
    auto [it, added] = entries_.insert_or_assign(key, value);
    Queue(added ? SyncDictionaryOp::kAdd : SyncDictionaryOp::kSet, key, std::move(value));
  }
  bool Remove(const K& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    V value = std::move(it->second);
    entries_.erase(it);
    Queue(SyncDictionaryOp::kRemove, key, std::move(value));
    return true;
  }
  void Clear() {
    entries_.clear();
    Queue(SyncDictionaryOp::kClear, K{}, V{});
  }

  void WriteFull(NetworkWriter& writer) const override {
    writer.WriteFixed(static_cast<uint32_t>(entries_.size()));
    for (const auto& [key, value] : entries_) {
      Write(writer, key);
      Write(writer, value);
    }
    writer.WriteFixed(static_cast<uint32_t>(changes_.size()));
  }

  void WriteDelta(NetworkWriter& writer) const override {
    writer.WriteFixed(static_cast<uint32_t>(changes_.size()));
    for (const Change& change : changes_) {
      writer.WriteByte(static_cast<uint8_t>(change.op));
      if (change.op == SyncDictionaryOp::kClear) continue;
      Write(writer, change.key);
      Write(writer, change.value);
    }
  }

  void ReadFull(NetworkReader& reader) override {
    entries_.clear();
    const uint32_t count = reader.ReadItemCount();
    for (uint32_t i = 0; i < count && reader.ok(); ++i) {
      K key = Read<K>(reader);
      V value = Read<V>(reader);
      if (reader.ok()) entries_.insert_or_assign(std::move(key), std::move(value));
    }
    changesAhead_ = reader.ReadFixed<uint32_t>();
  }

  void ReadDelta(NetworkReader& reader) override {
    const uint32_t count = reader.ReadItemCount();
    for (uint32_t i = 0; i < count && reader.ok(); ++i) {
      Change change{static_cast<SyncDictionaryOp>(reader.ReadByte()), K{}, V{}};
      if (change.op > SyncDictionaryOp::kSet) {
        reader.Fail(fmt::format("unknown dictionary operation {}", static_cast<int>(change.op)));
        return;
      }
      if (change.op != SyncDictionaryOp::kClear) {
        change.key = Read<K>(reader);
        change.value = Read<V>(reader);
      }
      if (!reader.ok()) return;
      if (changesAhead_ > 0) {
        --changesAhead_;  // the full state already held this one
        continue;
      }
      Apply(change);
    }
  }

  void ClearChanges() override { changes_.clear(); }

 private:
  struct Change {
    SyncDictionaryOp op;
    K key;
    V value;
  };

  void Queue(SyncDictionaryOp op, K key, V value) {
    changes_.push_back(Change{op, std::move(key), std::move(value)});
    MarkDirty();
  }

  void Apply(const Change& change) {
    V old{};
    if (auto it = entries_.find(change.key); it != entries_.end()) old = it->second;
    switch (change.op) {
      case SyncDictionaryOp::kClear:
        entries_.clear();
        break;
      case SyncDictionaryOp::kRemove:
        entries_.erase(change.key);
        break;
      case SyncDictionaryOp::kAdd:
      case SyncDictionaryOp::kSet:
        entries_.insert_or_assign(change.key, change.value);
        break;
    }
    if (callback_) callback_(change.op, change.key, old, change.value);
  }

  std::map<K, V> entries_;
  std::vector<Change> changes_;
  uint32_t changesAhead_ = 0;
  Callback callback_;
};

}  // namespace ambrel
