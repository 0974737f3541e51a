/*
 * Reads every header-with-lines block through one template. Each reader only chooses the record
 * types and the minimum number of lines. The length check comes before the cursor is made, so
 * taking the header always finds its bytes.
 */
#include "common/document_blocks.h"

#include "common/record_cursor.h"

namespace zt::wire {
namespace {

template <class Header, class Line>
std::optional<HeaderWithLines<Header, Line>> readHeaderWithLines(ByteView block,
                                                                 std::size_t minimumLines) {
  // With minimumLines 0, as for the delivery invoice, the bar is the header alone, and an empty
  // block falls below it.
  if (block.size() < recordSize<Header> + minimumLines * recordSize<Line>) return std::nullopt;
  RecordCursor cursor(block);
  HeaderWithLines<Header, Line> result;
  result.header = cursor.take<Header>();
  // The lines are not counted against any header field, unlike the collection block, so the
  // block's length alone decides how many are read.
  result.lines = cursor.takeAll<Line>();
  return result;
}

}  // namespace

std::optional<TradeDocumentBlock> readTradeDocument(ByteView block) {
  return readHeaderWithLines<TFaturaBaslikRec, TFaturaSatirRec>(block, 1);
}

std::optional<WarehouseDocumentBlock> readWarehouseDocument(ByteView block) {
  return readHeaderWithLines<TDepoBaslikRec, TDepoSatirRec>(block, 1);
}

std::optional<VehicleLoadingBlock> readVehicleLoading(ByteView block) {
  return readHeaderWithLines<TAracYuklemeBaslikRec, TAracYuklemeSatirRec>(block, 1);
}

std::optional<DeliveryInvoiceBlock> readDeliveryInvoice(ByteView block) {
  return readHeaderWithLines<TAracFaturaBaslikRec, TAracFaturaSatirRec>(block, 0);
}

}  // namespace zt::wire
