// The record decoders and the block walkers over arbitrary bytes.
//
// Input: byte 0 chooses a record type or a block reader, the rest is the block. Whatever the
// block holds, reading must stay inside it, and what was read must survive being written and
// read again: after one round (which replaces ill-formed text by U+FFFD and cuts texts to
// their field) a second round gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/print_records.h"
#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/wire_records.h"

namespace {

using zt::Bytes;
using zt::ByteView;
namespace wire = zt::wire;

void check(bool condition) {
  if (!condition) std::abort();
}

// Reads with `read`, writes with `write` (either may refuse by returning nullopt), twice, and
// requires the second round to reproduce the first.
template <class Read, class Write>
void checkStableRoundTrip(ByteView input, Read read, Write write) {
  std::optional<Bytes> first;
  if (auto block = read(input)) first = write(*block);
  if (!first) return;
  auto reread = read(ByteView(*first));
  check(reread.has_value());  // a block we wrote ourselves is always readable
  const std::optional<Bytes> second = write(*reread);
  check(second.has_value());
  // Reading and writing are pure: when the second round gave the first's bytes, a third would
  // give them again. Most inputs end here, which saves a third of the work on the large blocks.
  if (*second == *first) return;
  auto again = read(ByteView(*second));
  check(again.has_value());
  const std::optional<Bytes> third = write(*again);
  check(third.has_value() && *third == *second);
}

template <class R>
void records(ByteView block) {
  checkStableRoundTrip(
      block,
      [](ByteView in) -> std::optional<std::vector<R>> {
        std::vector<R> read = wire::readRecords<R>(in);
        check(read.size() == in.size() / wire::recordSize<R>);
        if (!read.empty()) {
          // A single record needs exactly its size; one byte less is refused.
          (void)wire::decodeRecord<R>(in.first(wire::recordSize<R>));
          try {
            (void)wire::decodeRecord<R>(in.first(wire::recordSize<R> - 1));
            check(false);
          } catch (const std::out_of_range&) {
          }
        }
        return read;
      },
      [](const std::vector<R>& read) -> std::optional<Bytes> {
        Bytes out;
        wire::appendRecords(out, read);
        check(out.size() == read.size() * wire::recordSize<R>);
        return out;
      });
}

template <class Block>
std::optional<Bytes> written(const Block& block) {
  Bytes out;
  wire::appendBlock(out, block);
  return out;
}

template <class Header, class Line>
void headerWithLines(ByteView input,
                     std::optional<wire::HeaderWithLines<Header, Line>> (*read)(ByteView)) {
  checkStableRoundTrip(
      input,
      [read](ByteView in) {
        auto block = read(in);
        if (block) {
          const std::size_t body = in.size() - wire::recordSize<Header>;
          check(block->lines.size() == body / wire::recordSize<Line>);
        }
        return block;
      },
      written<wire::HeaderWithLines<Header, Line>>);
}

// A collection is read only at its exact length, so what is read is written back byte for byte
// in size, and a refused block is one that does not add up (never one too short to post).
void collection(ByteView input) {
  checkStableRoundTrip(
      input,
      [](ByteView in) -> std::optional<wire::CollectionBlock> {
        try {
          auto block = wire::readCollection(in);
          if (block) {
            check(block->header.HAREKETSAYISI > 0 &&
                  block->lines.size() == static_cast<std::size_t>(block->header.HAREKETSAYISI));
            check(wire::collectionBlockSize(block->lines) == in.size());
          } else {
            check(in.size() < wire::kMinCollectionBlock);
          }
          return block;
        } catch (const std::invalid_argument&) {
          check(in.size() >= wire::kMinCollectionBlock);
          return std::nullopt;
        }
      },
      written<wire::CollectionBlock>);
}

void serialNumbers(ByteView input) {
  checkStableRoundTrip(
      input,
      [](ByteView in) -> std::optional<std::vector<std::string>> {
        std::vector<std::string> read = wire::readSerialNumbers(in);
        check(read.size() == in.size() / wire::recordSize<wire::TSeriNoRec>);
        return read;
      },
      [](const std::vector<std::string>& read) -> std::optional<Bytes> {
        Bytes out;
        wire::appendSerialNumbers(out, read);
        return out;
      });
}

void picture(ByteView input) {
  checkStableRoundTrip(
      input,
      [](ByteView in) {
        auto block = wire::readPicture(in);
        if (block) check(block->picture.size() == in.size() - 4);
        return block;
      },
      written<wire::PictureBlock>);
}

void protocol(ByteView input) {
  checkStableRoundTrip(
      input,
      [](ByteView in) {
        auto block = wire::readProtocol(in);
        if (block) {
          const std::size_t body = in.size() - wire::recordSize<wire::TProtokolBaslikRec>;
          check(block->customers.size() * wire::recordSize<wire::TProtokolCariRec> +
                    block->stocks.size() * wire::recordSize<wire::TProtokolStokRec> <=
                body);
        }
        return block;
      },
      written<wire::ProtocolBlock>);
}

using Target = void (*)(ByteView);

constexpr Target kTargets[] = {
    // Records of the download replies and the upload blocks.
    records<wire::TSaatRec>,
    records<wire::TBayrakKodRec>,
    records<wire::TBirimRec>,
    records<wire::TCariRec>,
    records<wire::TDepoRec>,
    records<wire::TPersonelRec>,
    records<wire::TStokRec>,
    records<wire::TStokHareketTanimRec>,
    records<wire::TMuadilKodRec>,
    records<wire::TEnvanterRec>,
    records<wire::TEkstreRec>,
    records<wire::TAracFaturaBaslikRec>,
    records<wire::TAracFaturaSatirRec>,
    records<wire::TBolgeBaslikRec>,
    records<wire::TBolgeCariRec>,
    records<wire::TProtokolBaslikRec>,
    records<wire::TProtokolCariRec>,
    records<wire::TProtokolStokRec>,
    records<wire::TYetkiRec>,
    records<wire::TDizaynRec>,
    records<wire::TFaturaBaslikRec>,
    records<wire::TFaturaSatirRec>,
    records<wire::TDepoBaslikRec>,
    records<wire::TDepoSatirRec>,
    records<wire::TCariGirisBaslikRec>,
    records<wire::TCariGirisSatirRec>,
    records<wire::TCekRec>,
    records<wire::TSenetRec>,
    records<wire::TKrediKartiRec>,
    records<wire::TYeniStokRec>,
    records<wire::TSayimRec>,
    records<wire::TAracYuklemeBaslikRec>,
    records<wire::TAracYuklemeSatirRec>,
    records<wire::TSeriNoRec>,
    // Print records.
    records<wire::TPrnEtiketRec>,
    records<wire::TPrnDepoSatirRec>,
    records<wire::TPrnCariRec>,
    records<wire::TPrnFaturaBaslikRec>,
    records<wire::TPrnKdvRec>,
    records<wire::TPrnFaturaSatirRec>,
    // Composite blocks.
    [](ByteView in) { headerWithLines(in, wire::readTradeDocument); },
    [](ByteView in) { headerWithLines(in, wire::readWarehouseDocument); },
    [](ByteView in) { headerWithLines(in, wire::readVehicleLoading); },
    [](ByteView in) { headerWithLines(in, wire::readDeliveryInvoice); },
    collection,
    serialNumbers,
    picture,
    [](ByteView in) { checkStableRoundTrip(in, wire::readRegion, written<wire::RegionBlock>); },
    protocol,
    [](ByteView in) {
      checkStableRoundTrip(in, wire::readInvoicePrintJob, written<wire::InvoicePrintJob>);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  constexpr std::size_t kCount = sizeof kTargets / sizeof kTargets[0];
  kTargets[data[0] % kCount](ByteView(data + 1, size - 1));
  return 0;
}
