/*
 * Packs the components of one object into a single frame and unpacks them again, leaving the data
 * itself to each component's SerializeState and DeserializeState. Bit i of the mask stands for
 * component i, so both sides must hold the same components in the same order. The reading side
 * parses each component apart from the frame and then moves the frame on itself.
 */
#include "replication/sync/object_state.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace ambrel {
namespace {

constexpr size_t kCheckMask = 0xFF;

}  // namespace

void WriteObjectState(NetworkWriter& writer, std::span<const SyncHost* const> components, bool initial,
                      uint64_t include) {
  const size_t count = std::min(components.size(), kMaxStateComponents);
  uint64_t mask = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!(include & (uint64_t{1} << i))) continue;
    if (initial || components[i]->HasChanges()) mask |= uint64_t{1} << i;
  }
  writer.WriteVarUInt(mask);
  for (size_t i = 0; i < count; ++i) {
    if (!(mask & (uint64_t{1} << i))) continue;
    const size_t checkAt = writer.position();
    writer.WriteByte(0);  // the check byte, filled in once the data length is known
    components[i]->SerializeState(writer, initial);
    // The check byte itself is not counted: 300 data bytes store 300 & 0xFF = 44.
    writer.PatchByte(checkAt, static_cast<uint8_t>((writer.position() - checkAt - 1) & kCheckMask));
  }
}

ObjectStateReport ReadObjectState(NetworkReader& reader, std::span<SyncHost* const> components, bool initial,
                                  const ObjectLabel& label) {
  ObjectStateReport report;
  const uint64_t mask = reader.ReadVarUInt();
  if (!reader.ok()) return report;
  // The size test keeps the shift below 64 bits, where it would be undefined. With 3 components a
  // mask of 0b1000 leaves 1 and fails.
  if (components.size() < kMaxStateComponents && (mask >> components.size()) != 0) {
    reader.Fail(fmt::format("component mask {:#x} of {} (net id {}) names components beyond its {}", mask,
                            label.name, label.netId, components.size()));
    return report;
  }
  for (size_t i = 0; i < components.size() && reader.ok(); ++i) {
    if (!(mask & (uint64_t{1} << i))) continue;
    const uint8_t check = reader.ReadByte();
    const size_t start = reader.position();
    // Errors stay in this separate reader, so the loop's own ok() test still passes for the next
    // component.
    NetworkReader data = reader.From(start);
    components[i]->DeserializeState(data, initial);
    if (!data.ok()) {
      ++report.failedComponents;
      spdlog::error("state of {} (net id {}) component {} failed to read: {}", label.name, label.netId, i,
                    data.error());
    }
    size_t length = data.position();
    if ((length & kCheckMask) != check) {
      ++report.realigned;
      spdlog::warn("state of {} (net id {}) component {} read {} bytes, check byte says {}: realigning",
                   label.name, label.netId, i, length & kCheckMask, check);
      // Keeps the upper bits of the count read and takes the low eight from the check byte: 298
      // bytes read with check 44 become 256 + 44 = 300.
      length = (length & ~kCheckMask) | check;
    }
    reader.Seek(start + length);
  }
  return report;
}

}  // namespace ambrel
