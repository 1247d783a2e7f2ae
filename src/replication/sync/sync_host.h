// The owner of a component's replicated state: its replicated lists and dictionaries, in the order they
// are created, and its replicated variables, numbered across class levels from the base class down.
// It writes and reads that state in full and as deltas. It never knows of scenes or connections:
// the networked component derives from it and the spawn code drives it.
#pragma once

#include <cstdint>
#include <vector>

#include "replication/wire/network_reader.h"
#include "replication/wire/network_writer.h"

namespace ambrel {

class SyncHost;

/// A key that tells the class levels of a host apart: one address per declaring class.
template <typename Owner>
inline constexpr char kSyncLevelTag = 0;

/// One replicated variable as its host drives it. Its dirty bit is its place in declaration order.
class SyncVarBase {
 public:
  SyncVarBase(const SyncVarBase&) = delete;
  SyncVarBase& operator=(const SyncVarBase&) = delete;
  virtual ~SyncVarBase() = default;

  int bit() const { return bit_; }
  virtual void WriteValue(NetworkWriter& writer) const = 0;
  /// Reads a value; when it differs from the stored one, stores it and runs the change hook.
  virtual void ReadValue(NetworkReader& reader) = 0;

 protected:
  SyncVarBase(SyncHost* host, const void* level);
  void MarkDirty();
  /// Whether a setter runs the hook itself: a process that is server and client at once.
  bool HookOnSet() const;
  /// The re-entry guard of this variable's hook: while its hook runs, setting the same variable again
  /// runs it no further, while another variable's hook still runs.
  bool InHook() const;
  void SetInHook(bool on);
  /// Whether a received value is sent on (see SyncHost::SetRelayReceived).
  bool RelayReceived() const;

 private:
  SyncHost* host_;
  int bit_;
};

/// One replicated list or dictionary as its host drives it.
class SyncCollectionBase {
 public:
  SyncCollectionBase(const SyncCollectionBase&) = delete;
  SyncCollectionBase& operator=(const SyncCollectionBase&) = delete;
  virtual ~SyncCollectionBase() = default;

  int bit() const { return bit_; }
  virtual void WriteFull(NetworkWriter& writer) const = 0;
  virtual void WriteDelta(NetworkWriter& writer) const = 0;
  virtual void ReadFull(NetworkReader& reader) = 0;
  virtual void ReadDelta(NetworkReader& reader) = 0;
  /// Forgets the changes queued since the last delta went out.
  virtual void ClearChanges() = 0;

 protected:
  explicit SyncCollectionBase(SyncHost* host);
  void MarkDirty();
  /// Whether received changes are queued to be sent on (see SyncHost::SetRelayReceived).
  bool RelayReceived() const;

 private:
  SyncHost* host_;
  int bit_;
};

class SyncHost {
 public:
  /// Variables and collections each number their bits in one 64-bit mask.
  static constexpr int kMaxMembers = 64;

  SyncHost() = default;
  SyncHost(const SyncHost&) = delete;
  SyncHost& operator=(const SyncHost&) = delete;
  virtual ~SyncHost() = default;

  /// The component's data inside the object's state frame: the list section, then the variable
  /// section. A component with a form of its own (a transform) overrides these three.
  virtual void SerializeState(NetworkWriter& writer, bool initial) const;
  virtual void DeserializeState(NetworkReader& reader, bool initial);
  virtual bool HasChanges() const { return dirtyVars_ != 0 || dirtyCollections_ != 0; }

  /// After a delta has gone to every observer: clears the dirty bits and the queued list changes.
  virtual void ClearChanges();

  uint64_t dirty_vars() const { return dirtyVars_; }
  uint64_t dirty_collections() const { return dirtyCollections_; }
  int var_count() const { return static_cast<int>(vars_.size()); }
  int collection_count() const { return static_cast<int>(collections_.size()); }

 protected:
  void WriteCollections(NetworkWriter& writer, bool initial) const;
  void WriteVars(NetworkWriter& writer, bool initial) const;
  void ReadCollections(NetworkReader& reader, bool initial);
  void ReadVars(NetworkReader& reader, bool initial);
  /// On in a process that is server and client at once, where setters run the change hooks.
  void SetHooksOnSet(bool on) { hooksOnSet_ = on; }
  /// On for the server's copy of state whose truth is its owner's: what arrives from the owner is
  /// marked dirty (and a list's changes queued) so that the other observers get it in turn.
  void SetRelayReceived(bool on) { relayReceived_ = on; }

 private:
  friend class SyncVarBase;
  friend class SyncCollectionBase;
  template <typename T>
  friend class SyncVar;

  int AddVar(SyncVarBase* var, const void* level);
  int AddCollection(SyncCollectionBase* collection);

  std::vector<SyncVarBase*> vars_;
  /// Index in vars_ of the first variable of each class level, base first.
  std::vector<size_t> levelStarts_;
  const void* lastLevel_ = nullptr;
  std::vector<SyncCollectionBase*> collections_;
  uint64_t dirtyVars_ = 0;
  uint64_t dirtyCollections_ = 0;
  bool hooksOnSet_ = false;
  bool relayReceived_ = false;
  uint64_t inHook_ = 0;  // one bit per variable whose hook is running
};

}  // namespace ambrel
