#pragma once
// Blocks made of one header record and its line records, read until the block ends.
#include <cstddef>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/document_records.h"
#include "common/master_records.h"
#include "common/record_layout.h"

namespace zt::wire {

template <class Header, class Line>
struct HeaderWithLines {
  Header header;
  std::vector<Line> lines;
};

// READSATFAT and the other trade document uploads.
using TradeDocumentBlock = HeaderWithLines<TFaturaBaslikRec, TFaturaSatirRec>;
// READDEPOHAREKET, READDEPOKABUL, READSTOKHAREKET.
using WarehouseDocumentBlock = HeaderWithLines<TDepoBaslikRec, TDepoSatirRec>;
// READARACYUKLEME.
using VehicleLoadingBlock = HeaderWithLines<TAracYuklemeBaslikRec, TAracYuklemeSatirRec>;
// The GETFATURA reply: an invoice still to be loaded.
using DeliveryInvoiceBlock = HeaderWithLines<TAracFaturaBaslikRec, TAracFaturaSatirRec>;

// Upload blocks shorter than a header plus one line are ignored as a whole.
inline constexpr std::size_t kMinTradeDocumentBlock =
    recordSize<TFaturaBaslikRec> + recordSize<TFaturaSatirRec>;
inline constexpr std::size_t kMinWarehouseDocumentBlock =
    recordSize<TDepoBaslikRec> + recordSize<TDepoSatirRec>;
inline constexpr std::size_t kMinVehicleLoadingBlock =
    recordSize<TAracYuklemeBaslikRec> + recordSize<TAracYuklemeSatirRec>;

// Appends the header, then every line.
template <class Header, class Line>
void appendBlock(Bytes& out, const HeaderWithLines<Header, Line>& block) {
  appendRecord(out, block.header);
  appendRecords(out, block.lines);
}

// Each reader returns nullopt for a block below its minimum size, otherwise the header and every
// whole line that follows it; a shorter remainder is ignored.
std::optional<TradeDocumentBlock> readTradeDocument(ByteView block);          // minimum 8104
std::optional<WarehouseDocumentBlock> readWarehouseDocument(ByteView block);  // minimum 8120
std::optional<VehicleLoadingBlock> readVehicleLoading(ByteView block);        // minimum 1184
// An empty block (no invoice) or one shorter than the header gives nullopt; a header alone gives
// an invoice without lines.
std::optional<DeliveryInvoiceBlock> readDeliveryInvoice(ByteView block);

}  // namespace zt::wire
