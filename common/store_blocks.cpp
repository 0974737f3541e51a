/*
 * Serialises and parses the region and price-protocol reply blocks. Each appendBlock writes a
 * header record, then the record vectors through appendRecord and appendRecords. Each read checks
 * that the header fits, then takes records through a RecordCursor in the same order they were
 * appended.
 */
#include "common/store_blocks.h"

#include <cstddef>
#include <cstdint>

#include "common/record_cursor.h"
#include "common/record_layout.h"

namespace zt::wire {
namespace {

// A negative count from the wire reads as no records instead of wrapping to a huge size_t in the
// cast.
std::size_t countOrZero(std::int32_t count) {
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

}  // namespace

void appendBlock(Bytes& out, const RegionBlock& block) {
  appendRecord(out, block.header);
  appendRecords(out, block.customers);
}

std::optional<RegionBlock> readRegion(ByteView block) {
  if (block.size() < recordSize<TBolgeBaslikRec>) return std::nullopt;
  RecordCursor cursor(block);
  RegionBlock result;
  result.header = cursor.take<TBolgeBaslikRec>();
  result.customers = cursor.takeAll<TBolgeCariRec>();
  return result;
}

void appendBlock(Bytes& out, const ProtocolBlock& block) {
  TProtokolBaslikRec header = block.header;
  // The counts are set on a copy, so the written header always matches the vectors that follow it,
  // whatever the caller's header held.
  header.CARICOUNT = static_cast<std::int32_t>(block.customers.size());
  header.STOKCOUNT = static_cast<std::int32_t>(block.stocks.size());
  appendRecord(out, header);
  appendRecords(out, block.customers);
  appendRecords(out, block.stocks);
}

std::optional<ProtocolBlock> readProtocol(ByteView block) {
  if (block.size() < recordSize<TProtokolBaslikRec>) return std::nullopt;
  RecordCursor cursor(block);
  ProtocolBlock result;
  result.header = cursor.take<TProtokolBaslikRec>();
  // Customers must be taken before stocks to match the order appendBlock writes them.
  result.customers = cursor.takeUpTo<TProtokolCariRec>(countOrZero(result.header.CARICOUNT));
  result.stocks = cursor.takeUpTo<TProtokolStokRec>(countOrZero(result.header.STOKCOUNT));
  return result;
}

}  // namespace zt::wire
