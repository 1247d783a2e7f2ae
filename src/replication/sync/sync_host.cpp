/*
 * Numbers the variables and collections that register with a host, tracks their changes as bits in
 * two masks, and writes and reads them in registration order. Members register from their base
 * constructors and later set their bits through MarkDirty; a delta sends those masks, and the
 * receiver picks members by them. Nothing on the wire names a member, so both ends must register
 * the same ones in the same order.
 */
#include "replication/sync/sync_host.h"

#include <stdexcept>

#include <fmt/format.h>

namespace ambrel {
namespace {

uint64_t Bit(int index) { return uint64_t{1} << index; }

}  // namespace

// Registering only stores the pointer, so no virtual method runs on the half-built variable.
// Nothing unregisters it, so it must live as long as the host uses it.
SyncVarBase::SyncVarBase(SyncHost* host, const void* level) : host_(host), bit_(host->AddVar(this, level)) {}

void SyncVarBase::MarkDirty() { host_->dirtyVars_ |= Bit(bit_); }

bool SyncVarBase::HookOnSet() const { return host_->hooksOnSet_; }

bool SyncVarBase::InHook() const { return (host_->inHook_ & Bit(bit_)) != 0; }

void SyncVarBase::SetInHook(bool on) {
  if (on) {
    host_->inHook_ |= Bit(bit_);
  } else {
    host_->inHook_ &= ~Bit(bit_);
  }
}

bool SyncVarBase::RelayReceived() const { return host_->relayReceived_; }

SyncCollectionBase::SyncCollectionBase(SyncHost* host) : host_(host), bit_(host->AddCollection(this)) {}

void SyncCollectionBase::MarkDirty() { host_->dirtyCollections_ |= Bit(bit_); }

bool SyncCollectionBase::RelayReceived() const { return host_->relayReceived_; }

int SyncHost::AddVar(SyncVarBase* var, const void* level) {
  // A class declaring more than the mask can number is a programming error, found at construction.
  if (vars_.size() >= kMaxMembers) throw std::length_error("more than 64 replicated variables");
  // A level begins where the tag differs from the previous variable's, so one class's variables
  // must register consecutively. Tags A, A, B give starts {0, 2}.
  if (vars_.empty() || level != lastLevel_) levelStarts_.push_back(vars_.size());
  lastLevel_ = level;
  vars_.push_back(var);
  return static_cast<int>(vars_.size() - 1);
}

int SyncHost::AddCollection(SyncCollectionBase* collection) {
  if (collections_.size() >= kMaxMembers) throw std::length_error("more than 64 replicated lists");
  collections_.push_back(collection);
  return static_cast<int>(collections_.size() - 1);
}

void SyncHost::SerializeState(NetworkWriter& writer, bool initial) const {
  WriteCollections(writer, initial);
  WriteVars(writer, initial);
}

void SyncHost::DeserializeState(NetworkReader& reader, bool initial) {
  ReadCollections(reader, initial);
  ReadVars(reader, initial);
}

// Resetting the masks alone would not do: a collection's old queue would go out again with its
// next change.
void SyncHost::ClearChanges() {
  dirtyVars_ = 0;
  dirtyCollections_ = 0;
  for (SyncCollectionBase* collection : collections_) collection->ClearChanges();
}

void SyncHost::WriteCollections(NetworkWriter& writer, bool initial) const {
  if (initial) {
    for (const SyncCollectionBase* collection : collections_) collection->WriteFull(writer);
    return;
  }
  // The mask goes out even when the component has no lists, so every delta starts the same way.
  writer.WriteFixed(dirtyCollections_);
  for (const SyncCollectionBase* collection : collections_) {
    if (dirtyCollections_ & Bit(collection->bit())) collection->WriteDelta(writer);
  }
}

void SyncHost::ReadCollections(NetworkReader& reader, bool initial) {
  if (initial) {
    for (SyncCollectionBase* collection : collections_) collection->ReadFull(reader);
    return;
  }
  const auto mask = reader.ReadFixed<uint64_t>();
  if (collections_.size() < kMaxMembers && (mask >> collections_.size()) != 0) {
    reader.Fail(fmt::format("list mask {:#x} names lists beyond the {} this component has", mask,
                            collections_.size()));
    return;
  }
  for (SyncCollectionBase* collection : collections_) {
    if (reader.ok() && (mask & Bit(collection->bit()))) collection->ReadDelta(reader);
  }
}

void SyncHost::WriteVars(NetworkWriter& writer, bool initial) const {
  // A level ends where the next starts. With starts {0, 2}, five variables and dirty bits 0b1001,
  // a delta is mask, variable 0, mask, variable 3. A host without variables has no levels and
  // writes no mask.
  for (size_t level = 0; level < levelStarts_.size(); ++level) {
    const size_t end = level + 1 < levelStarts_.size() ? levelStarts_[level + 1] : vars_.size();
    // Each level repeats the whole mask, then writes its own variables whose bit is set.
    if (!initial) writer.WriteVarUInt(dirtyVars_);
    for (size_t i = levelStarts_[level]; i < end; ++i) {
      if (initial || (dirtyVars_ & Bit(vars_[i]->bit()))) vars_[i]->WriteValue(writer);
    }
  }
}

void SyncHost::ReadVars(NetworkReader& reader, bool initial) {
  for (size_t level = 0; level < levelStarts_.size() && reader.ok(); ++level) {
    const size_t end = level + 1 < levelStarts_.size() ? levelStarts_[level + 1] : vars_.size();
    // The initial form carries no mask, so all bits set makes every variable be read.
    uint64_t mask = ~uint64_t{0};
    if (!initial) {
      mask = reader.ReadVarUInt();
      // Checked against all variables, not this level's, because each mask also carries the other
      // levels' bits.
      if (vars_.size() < kMaxMembers && (mask >> vars_.size()) != 0) {
        reader.Fail(fmt::format("dirty mask {:#x} names variables beyond the {} this component has", mask,
                                vars_.size()));
        return;
      }
    }
    for (size_t i = levelStarts_[level]; i < end && reader.ok(); ++i) {
      if (mask & Bit(vars_[i]->bit())) vars_[i]->ReadValue(reader);
    }
  }
}

}  // namespace ambrel
