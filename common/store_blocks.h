#pragma once
// The GETBOLGELER and GETPROTOKOL replies: a header record followed by its conditions or
// customers. An empty block means there is none.
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/store_records.h"

namespace zt::wire {

struct RegionBlock {
  TBolgeBaslikRec header;
  std::vector<TBolgeCariRec> customers;
};

struct ProtocolBlock {
  TProtokolBaslikRec header;  // CARICOUNT and STOKCOUNT as read; ignored when appending
  std::vector<TProtokolCariRec> customers;
  std::vector<TProtokolStokRec> stocks;
};

// Appends the header, then every customer.
void appendBlock(Bytes& out, const RegionBlock& block);

// nullopt when the block is shorter than the header; otherwise every whole customer after it.
std::optional<RegionBlock> readRegion(ByteView block);

// Appends the header with CARICOUNT and STOKCOUNT set from the vectors, then the customer
// conditions, then the stock conditions.
void appendBlock(Bytes& out, const ProtocolBlock& block);

// nullopt when the block is shorter than the header. Otherwise CARICOUNT customer conditions and
// then STOKCOUNT stock conditions, each count taken as 0 when negative and cut to the whole
// records the block actually holds.
std::optional<ProtocolBlock> readProtocol(ByteView block);

}  // namespace zt::wire
