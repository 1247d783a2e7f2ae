// A replicated list of any wire type: the server's changes are queued and sent as deltas; a client
// applies a full state, then the deltas, skipping those the full state already held (changes ahead).
// A received index is checked before use: a bad one fails the read, never the process.
// Any number of listeners hear each change, bounded by their owners' lives; a window that polls each
// frame compares version() instead.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/signal.h"
#include "replication/sync/sync_host.h"
#include "replication/wire/serializers.h"

namespace ambrel {

enum class SyncListOp : uint8_t { kAdd = 0, kClear = 1, kInsert = 2, kRemoveAt = 3, kSet = 4 };

template <typename T>
class SyncList final : public SyncCollectionBase {
 public:
  /// Hears each change: (operation, index, old item, new item).
  using Callback = std::function<void(SyncListOp, size_t index, const T& oldItem, const T& newItem)>;

  template <typename Owner>
    requires std::derived_from<Owner, SyncHost>
  explicit SyncList(Owner* owner) : SyncCollectionBase(owner) {}

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& operator[](size_t index) const { return items_[index]; }
  const std::vector<T>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  /// `fn` hears every change applied from the server and every edit made here, until `owner` is
  /// destroyed. A full state tells no one item by item: it moves the version.
  void OnChange(const Tracked* owner, Callback fn) { changed_.Connect(owner, std::move(fn)); }
  [[nodiscard]] Connection OnChange(Callback fn) { return changed_.Connect(std::move(fn)); }
  /// Moves on every change, a full state included.
  uint64_t version() const { return version_; }
  /// Changes of the next deltas that the last full state already held.
  uint32_t changes_ahead() const { return changesAhead_; }

  // The server's edits. An index outside the list changes nothing and returns false.
  void Add(T item) {
    items_.push_back(item);
    Queue(SyncListOp::kAdd, 0, item);
    Notify(SyncListOp::kAdd, items_.size() - 1, T{}, item);
  }
  void Clear() {
    items_.clear();
    Queue(SyncListOp::kClear, 0, T{});
    Notify(SyncListOp::kClear, 0, T{}, T{});
  }
  bool Insert(size_t index, T item) {
    if (index > items_.size()) return false;
    items_.insert(items_.begin() + index, item);
    Queue(SyncListOp::kInsert, index, item);
    Notify(SyncListOp::kInsert, index, T{}, item);
    return true;
  }
  bool RemoveAt(size_t index) {
    if (index >= items_.size()) return false;
    T old = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    Queue(SyncListOp::kRemoveAt, index, T{});
    Notify(SyncListOp::kRemoveAt, index, old, T{});
    return true;
  }
  bool Set(size_t index, T item) {
    if (index >= items_.size()) return false;
    T old = std::exchange(items_[index], item);
    Queue(SyncListOp::kSet, index, item);
    Notify(SyncListOp::kSet, index, old, item);
    return true;
  }

  void WriteFull(NetworkWriter& writer) const override {
    writer.WriteFixed(static_cast<uint32_t>(items_.size()));
    for (const T& item : items_) Write(writer, item);
    writer.WriteFixed(static_cast<uint32_t>(changes_.size()));
  }

  void WriteDelta(NetworkWriter& writer) const override {
    writer.WriteFixed(static_cast<uint32_t>(changes_.size()));
    for (const Change& change : changes_) {
      writer.WriteByte(static_cast<uint8_t>(change.op));
      if (change.op == SyncListOp::kInsert || change.op == SyncListOp::kRemoveAt ||
          change.op == SyncListOp::kSet)
        writer.WriteFixed(change.index);
      if (change.op == SyncListOp::kAdd || change.op == SyncListOp::kInsert || change.op == SyncListOp::kSet)
        Write(writer, change.item);
    }
  }

  void ReadFull(NetworkReader& reader) override {
    items_.clear();
    const uint32_t count = reader.ReadItemCount();
    items_.reserve(count);  // bounded by the bytes left
    for (uint32_t i = 0; i < count && reader.ok(); ++i) {
      T item = Read<T>(reader);
      if (reader.ok()) items_.push_back(std::move(item));
    }
    changesAhead_ = reader.ReadFixed<uint32_t>();
    ++version_;
  }

  void ReadDelta(NetworkReader& reader) override {
    const uint32_t count = reader.ReadItemCount();
    for (uint32_t i = 0; i < count && reader.ok(); ++i) {
      Change change = ReadChange(reader);
      if (!reader.ok()) return;
      if (changesAhead_ > 0) {
        --changesAhead_;  // the full state already held this one
        continue;
      }
      Apply(reader, change);
      if (reader.ok() && RelayReceived()) Queue(change.op, change.index, change.item);
    }
  }

  void ClearChanges() override { changes_.clear(); }

 private:
  struct Change {
    SyncListOp op;
    uint32_t index;
    T item;
  };

  void Queue(SyncListOp op, size_t index, T item) {
    changes_.push_back(Change{op, static_cast<uint32_t>(index), std::move(item)});
    MarkDirty();
  }

  static Change ReadChange(NetworkReader& reader) {
    Change change{static_cast<SyncListOp>(reader.ReadByte()), 0, T{}};
    switch (change.op) {
      case SyncListOp::kAdd:
        change.item = Read<T>(reader);
        break;
      case SyncListOp::kClear:
        break;
      case SyncListOp::kInsert:
      case SyncListOp::kSet:
        change.index = reader.ReadFixed<uint32_t>();
        change.item = Read<T>(reader);
        break;
      case SyncListOp::kRemoveAt:
        change.index = reader.ReadFixed<uint32_t>();
        break;
      default:
        reader.Fail(fmt::format("unknown list operation {}", static_cast<int>(change.op)));
    }
    return change;
  }

  void Apply(NetworkReader& reader, Change& change) {
    const size_t index = change.index;
    const bool insert = change.op == SyncListOp::kInsert;
    const bool needsItem = change.op == SyncListOp::kRemoveAt || change.op == SyncListOp::kSet;
    if ((insert && index > items_.size()) || (needsItem && index >= items_.size())) {
      reader.Fail(fmt::format("list index {} outside the {} items", index, items_.size()));
      return;
    }
    T old{};
    switch (change.op) {
      case SyncListOp::kAdd:
        items_.push_back(change.item);
        Notify(change.op, items_.size() - 1, old, change.item);
        break;
      case SyncListOp::kClear:
        items_.clear();
        Notify(change.op, 0, old, old);
        break;
      case SyncListOp::kInsert:
        items_.insert(items_.begin() + index, change.item);
        Notify(change.op, index, old, change.item);
        break;
      case SyncListOp::kRemoveAt:
        old = std::move(items_[index]);
        items_.erase(items_.begin() + index);
        Notify(change.op, index, old, change.item);
        break;
      case SyncListOp::kSet:
        old = std::exchange(items_[index], change.item);
        Notify(change.op, index, old, change.item);
        break;
    }
  }

  void Notify(SyncListOp op, size_t index, const T& oldItem, const T& newItem) {
    ++version_;
    changed_.Emit(op, index, oldItem, newItem);
  }

  std::vector<T> items_;
  std::vector<Change> changes_;
  uint32_t changesAhead_ = 0;
  uint64_t version_ = 0;
  Signal<SyncListOp, size_t, const T&, const T&> changed_;
};

}  // namespace ambrel
