// A replicated dictionary of wire types: like a replicated list, but changes name keys, and every change
// but a clear carries a key and a value. Entries are kept in key order so that the full form is the
// same on every run. A bad received change fails the read, never the process. Listeners and the
// version work as a replicated list's do.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/signal.h"
#include "replication/sync/sync_host.h"
#include "replication/wire/serializers.h"

namespace ambrel {

enum class SyncDictionaryOp : uint8_t { kAdd = 0, kClear = 1, kRemove = 2, kSet = 3 };

template <typename K, typename V>
class SyncDictionary final : public SyncCollectionBase {
 public:
  /// Hears each change: (operation, key, old value, new value).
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
  /// `fn` hears every change applied from the server and every edit made here, until `owner` is
  /// destroyed. A full state tells no one entry by entry: it moves the version.
  void OnChange(const Tracked* owner, Callback fn) { changed_.Connect(owner, std::move(fn)); }
  [[nodiscard]] Connection OnChange(Callback fn) { return changed_.Connect(std::move(fn)); }
  /// Moves on every change, a full state included.
  uint64_t version() const { return version_; }
  uint32_t changes_ahead() const { return changesAhead_; }

  // The server's edits. Adding a key already present sets it.
  void Set(const K& key, V value) {
    V old{};
    if (const V* found = Find(key)) old = *found;
    auto [it, added] = entries_.insert_or_assign(key, value);
    const auto op = added ? SyncDictionaryOp::kAdd : SyncDictionaryOp::kSet;
    Queue(op, key, value);
    Notify(op, key, old, value);
  }
  bool Remove(const K& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    V value = std::move(it->second);
    entries_.erase(it);
    Queue(SyncDictionaryOp::kRemove, key, value);
    Notify(SyncDictionaryOp::kRemove, key, value, value);
    return true;
  }
  void Clear() {
    entries_.clear();
    Queue(SyncDictionaryOp::kClear, K{}, V{});
    Notify(SyncDictionaryOp::kClear, K{}, V{}, V{});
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
    ++version_;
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
      if (RelayReceived()) Queue(change.op, change.key, change.value);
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
    Notify(change.op, change.key, old, change.value);
  }

  void Notify(SyncDictionaryOp op, const K& key, const V& oldValue, const V& newValue) {
    ++version_;
    changed_.Emit(op, key, oldValue, newValue);
  }

  std::map<K, V> entries_;
  std::vector<Change> changes_;
  uint32_t changesAhead_ = 0;
  uint64_t version_ = 0;
  Signal<SyncDictionaryOp, const K&, const V&, const V&> changed_;
};

}  // namespace ambrel
