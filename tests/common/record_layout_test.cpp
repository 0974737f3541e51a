// Sizes, placement, byte order and round trips of every wire and print record.
#include "common/record_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/print_records.h"
#include "common/wire_records.h"

namespace zt::wire {
namespace {

// One record type's expected size and last field, held beside what recordSize, lastField and a
// real encoding of R{} report, so the loop can compare the two halves.
struct LayoutRow {
  std::string_view record;
  std::size_t expectedSize;
  std::string_view expectedLastField;
  std::size_t expectedLastOffset;
  std::size_t size;
  FieldPlacement last;
  Bytes encodedDefault;
};

// Encodes a default-constructed R into a fresh buffer, so the row carries the length actually
// written as well as the size the layout claims. The expected values pass through untouched.
template <class R>
LayoutRow row(std::string_view record, std::size_t size, std::string_view lastName,
              std::size_t lastOffset) {
  Bytes encoded;
  appendRecord(encoded, R{});
  return {record, size, lastName, lastOffset, recordSize<R>, lastField<R>(), encoded};
}

// Pins every record's wire size and the name and offset of its last field. For example, TSaatRec
// is 12 bytes with "second" at 10, so that field fills the final 2 bytes. Any change to a record's
// field table must be matched here.
TEST(RecordLayout, EveryRecordHasItsWireSizeAndLastFieldOffset) {
  const LayoutRow rows[] = {
      row<TSaatRec>("TSaatRec", 12, "second", 10),
      row<TBayrakKodRec>("TBayrakKodRec", 516, "BIRIMADI", 4),
      row<TBirimRec>("TBirimRec", 456, "EXTERNALDBIND", 452),
      row<TCariRec>("TCariRec", 7824, "EFATURACARI", 7820),
      row<TDepoRec>("TDepoRec", 1048, "KARTNO", 1040),
      row<TPersonelRec>("TPersonelRec", 26816, "AILEGECIMINDIRIMI", 26808),
      row<TStokRec>("TStokRec", 2464, "IKRAM", 2456),
      row<TStokHareketTanimRec>("TStokHareketTanimRec", 140, "GIRIS", 136),
      row<TMuadilKodRec>("TMuadilKodRec", 136, "BARKOD", 4),
      row<TEnvanterRec>("TEnvanterRec", 16, "ENVANTER", 8),
      row<TEkstreRec>("TEkstreRec", 536, "ISLEM", 24),
      row<TAracFaturaBaslikRec>("TAracFaturaBaslikRec", 516, "FIRMAADI", 4),
      row<TAracFaturaSatirRec>("TAracFaturaSatirRec", 1296, "MIKTAR", 1288),
      row<TBolgeBaslikRec>("TBolgeBaslikRec", 8, "PERSONEL", 4),
      row<TBolgeCariRec>("TBolgeCariRec", 8, "CARIID", 0),
      row<TProtokolBaslikRec>("TProtokolBaslikRec", 40, "KDVDAHIL", 36),
      row<TProtokolCariRec>("TProtokolCariRec", 520, "FLDVALUE", 8),
      row<TProtokolStokRec>("TProtokolStokRec", 568, "ISKONTO4", 560),
      row<TYetkiRec>("TYetkiRec", 192, "FIYATDEGISTIR", 176),
      row<TDizaynRec>("TDizaynRec", 520, "PRNDATA", 8),
      row<TFaturaBaslikRec>("TFaturaBaslikRec", 4272, "NOTLAR", 3760),
      row<TFaturaSatirRec>("TFaturaSatirRec", 3832, "BIRIMADI", 3700),
      row<TDepoBaslikRec>("TDepoBaslikRec", 4272, "NOTLAR", 3760),
      row<TDepoSatirRec>("TDepoSatirRec", 3848, "BIRIMADI", 3712),
      row<TCariGirisBaslikRec>("TCariGirisBaslikRec", 4184, "NOTLAR", 3668),
      row<TCariGirisSatirRec>("TCariGirisSatirRec", 1080, "ISLEM", 1072),
      row<TCekRec>("TCekRec", 4176, "CIROEDEN", 3660),
      row<TSenetRec>("TSenetRec", 5704, "CIROEDEN", 5192),
      row<TKrediKartiRec>("TKrediKartiRec", 3128, "SIRANO", 3120),
      row<TYeniStokRec>("TYeniStokRec", 936, "KOD1", 804),
      row<TSayimRec>("TSayimRec", 528, "MIKTAR", 520),
      row<TAracYuklemeBaslikRec>("TAracYuklemeBaslikRec", 1168, "CIKISTARIHI", 1160),
      row<TAracYuklemeSatirRec>("TAracYuklemeSatirRec", 16, "MIKTAR", 8),
      row<TSeriNoRec>("TSeriNoRec", 130, "text", 0),
      row<TPrnEtiketRec>("TPrnEtiketRec", 2060, "CARPAN", 2056),
      row<TPrnDepoSatirRec>("TPrnDepoSatirRec", 420, "FIYATI", 416),
      row<TPrnCariRec>("TPrnCariRec", 1296, "BAKIYE", 1292),
      row<TPrnFaturaBaslikRec>("TPrnFaturaBaslikRec", 704, "SATIRISKONTOSU", 696),
      row<TPrnKdvRec>("TPrnKdvRec", 12, "KDVTUTARI", 8),
      row<TPrnFaturaSatirRec>("TPrnFaturaSatirRec", 556, "MIKTARI", 552),
  };
  // All rows run in one test, so SCOPED_TRACE names the record in any failure.
  for (const LayoutRow& r : rows) {
    SCOPED_TRACE(r.record);
    EXPECT_EQ(r.size, r.expectedSize);
    EXPECT_EQ(r.last.name, r.expectedLastField);
    EXPECT_EQ(r.last.offset, r.expectedLastOffset);
    // Checks that appendRecord writes exactly the claimed size, not merely that recordSize reports
    // it.
    EXPECT_EQ(r.encodedDefault.size(), r.expectedSize);
    EXPECT_TRUE(std::all_of(r.encodedDefault.begin(), r.encodedDefault.end(), [](std::uint8_t b) {
      return b == 0;
    })) << "an empty record must encode as zeros only";
  }
}

// Gives field I of R a value that no other field of R has.
template <class R, std::size_t I>
void setDistinctValue(R& record) {
  // Only the member pointer that matches field.kind is meaningful, so each branch below touches
  // just the pointer for its own kind.
  constexpr Field<R> field = RecordLayout<R>::fields[I];
  // Starting at 1 keeps field 0 from getting a zero value, which would equal the default and hide
  // a field the encoder skips.
  constexpr int n = static_cast<int>(I) + 1;
  if constexpr (field.kind == FieldKind::U16) {
    // For example, index 2 gives n = 3 and the value 0x0103. Both bytes are non-zero, so swapped
    // bytes would show.
    record.*(field.u16) = static_cast<std::uint16_t>(0x0100 + n);
  } else if constexpr (field.kind == FieldKind::I32) {
    // For example, n = 1 gives -1007. A negative value sets the high bytes, so all four bytes are
    // checked.
    record.*(field.i32) = -1000 * n - 7;
  } else if constexpr (field.kind == FieldKind::F32) {
    // The .25 fraction is exact in single precision, so the round trip can compare for equality.
    record.*(field.f32) = static_cast<float>(n) + 0.25f;
  } else if constexpr (field.kind == FieldKind::F64) {
    // Date fields share the f64 member pointer. The .75 fraction gives them a time of day as well
    // as a day.
    record.*(field.f64) = n * 1.5e6 + 0.125;
  } else if constexpr (field.kind == FieldKind::Date) {
    record.*(field.f64) = 45000 + n + 0.75;
  } else if constexpr (field.kind == FieldKind::Text255) {
    // About 176 units in all: Turkish letters followed by 150 copies of a letter picked by n (n =
    // 3 repeats 'd'). This stays below the 254 units a Text255 field keeps, so nothing is cut on
    // the round trip.
    record.*(field.text) = "Açıklama " + std::to_string(n) + " ĞÜŞİÖÇğüşıöç " +
                           std::string(150, static_cast<char>('a' + n % 26));
  } else if constexpr (field.kind == FieldKind::Text64) {
    // Short enough for Text64's 63-unit limit, and it includes non-ASCII letters.
    record.*(field.text) = "Kod-" + std::to_string(n) + "-şİ";
  }
}

// The fold expression calls setDistinctValue once per field index, in order. Each call writes only
// its own member.
template <class R, std::size_t... I>
R recordWithDistinctValues(std::index_sequence<I...>) {
  R record{};
  (setDistinctValue<R, I>(record), ...);
  return record;
}

// Every field of R set, each to a value of its own.
template <class R>
R recordWithDistinctValues() {
  // The sequence length comes from RecordLayout<R>::fields, so a field added to the layout table
  // is set here with no edit.
  return recordWithDistinctValues<R>(
      std::make_index_sequence<std::size(RecordLayout<R>::fields)>{});
}

// An empty fixture; it exists only so the typed test runs once for each type in AllRecords.
template <class R>
class RecordRoundTrip : public ::testing::Test {};

using AllRecords = ::testing::Types<
    TSaatRec, TBayrakKodRec, TBirimRec, TCariRec, TDepoRec, TPersonelRec, TStokRec,
    TStokHareketTanimRec, TMuadilKodRec, TEnvanterRec, TEkstreRec, TAracFaturaBaslikRec,
    TAracFaturaSatirRec, TBolgeBaslikRec, TBolgeCariRec, TProtokolBaslikRec, TProtokolCariRec,
    TProtokolStokRec, TYetkiRec, TDizaynRec, TFaturaBaslikRec, TFaturaSatirRec, TDepoBaslikRec,
    TDepoSatirRec, TCariGirisBaslikRec, TCariGirisSatirRec, TCekRec, TSenetRec, TKrediKartiRec,
    TYeniStokRec, TSayimRec, TAracYuklemeBaslikRec, TAracYuklemeSatirRec, TSeriNoRec, TPrnEtiketRec,
    TPrnDepoSatirRec, TPrnCariRec, TPrnFaturaBaslikRec, TPrnKdvRec, TPrnFaturaSatirRec>;
TYPED_TEST_SUITE(RecordRoundTrip, AllRecords);

// Runs once per record type: every field is set, the record is appended after a marker byte, and
// it is decoded back.
TYPED_TEST(RecordRoundTrip, RecordWithEveryFieldSetReadsBackUnchanged) {
  const TypeParam original = recordWithDistinctValues<TypeParam>();
  // Without this check, a record whose fields all stayed default would pass the round trip
  // trivially.
  ASSERT_NE(original, TypeParam{});
  Bytes encoded = {0xEE};  // appending must leave what is already there alone
  appendRecord(encoded, original);
  // The buffer grows by exactly one record's size, so appendRecord appends and never overwrites or
  // reserves more.
  ASSERT_EQ(encoded.size(), 1 + recordSize<TypeParam>);
  EXPECT_EQ(encoded[0], 0xEE);
  // Decoding from the subspan after the marker shows decodeRecord reads from the start of the view
  // it is given.
  EXPECT_EQ(decodeRecord<TypeParam>(ByteView(encoded).subspan(1)), original);
}

// Copies count bytes starting at offset. There is no bounds check, so the caller must keep offset
// + count within the record.
std::vector<std::uint8_t> bytesAt(const Bytes& record, std::size_t offset, std::size_t count) {
  return {record.begin() + static_cast<std::ptrdiff_t>(offset),
          record.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

TEST(RecordLayout, NumbersAndTextSitLittleEndianAtTheirOffsetsWithZeroPadding) {
  TBirimRec unit;
  unit.STOKID = 0x01020304;
  unit.KAYITTARIHI = 2.5;  // 0x4004000000000000
  unit.BARKOD = "AB";
  unit.SATISFIYATIPB1 = -2;
  unit.MAXIMUMFIYAT = 1.0;  // 0x3FF0000000000000
  unit.EXTERNALDBIND = 7;
  Bytes bytes;
  appendRecord(bytes, unit);
  ASSERT_EQ(bytes.size(), 456u);

  using V = std::vector<std::uint8_t>;
  // 0x01020304 is stored low byte first.
  EXPECT_EQ(bytesAt(bytes, 0, 4), (V{0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(bytesAt(bytes, 8, 8), (V{0, 0, 0, 0, 0, 0, 0x04, 0x40}));
  // Text is stored as 16-bit units, so "AB" becomes 'A',0,'B',0, and a zero unit follows it.
  EXPECT_EQ(bytesAt(bytes, 16, 6), (V{'A', 0, 'B', 0, 0, 0}));
  // -2 is 0xFFFFFFFE in two's complement, written low byte first.
  EXPECT_EQ(bytesAt(bytes, 312, 4), (V{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytesAt(bytes, 440, 8), (V{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  EXPECT_EQ(bytesAt(bytes, 452, 4), (V{0x07, 0, 0, 0}));
  // Everything else, padding included, is zero: 4 + 2 + 2 + 4 + 2 + 1 non-zero bytes above.
  EXPECT_EQ(std::count_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; }), 15);
}

TEST(RecordLayout, EkstreDebitCarriesTheNearestSinglePrecisionValue) {
  TEkstreRec line;
  line.BORC = 1234.56f;
  line.ALACAK = -0.5f;
  Bytes bytes;
  appendRecord(bytes, line);
  using V = std::vector<std::uint8_t>;
  EXPECT_EQ(bytesAt(bytes, 16, 4), (V{0xEC, 0x51, 0x9A, 0x44}));  // 1234.56 as float32
  EXPECT_EQ(bytesAt(bytes, 20, 4), (V{0x00, 0x00, 0x00, 0xBF}));
  // Comparing against the float literal 1234.56f, not the double 1234.56, makes the check exact
  // after the value is narrowed.
  EXPECT_EQ(decodeRecord<TEkstreRec>(bytes).BORC, 1234.56f);
}

// The two line records differ in total size (3832 and 3848 bytes) but must share their first 620
// bytes. BIRIMADI sits beyond that in both (at 3700 and 3712), so it is set but not compared.
TEST(RecordLayout, WarehouseAndTradeLinesAgreeInTheirFirst620Bytes) {
  TFaturaSatirRec trade;
  TDepoSatirRec warehouse;
  // A generic lambda, so the same assignments compile for both types through their shared member
  // names.
  const auto fill = [](auto& line) {
    line.FATURAID = 11;
    line.STOKID = 22;
    line.BIRIMID = 33;
    line.MIKTARI = 4.5;
    line.KDV = 18;
    line.KDVTUTARI = 0.81;
    line.ISKONTO1 = 1;
    line.ISKONTO2 = 2;
    line.ISKONTO3 = 3;
    line.ISKONTO4 = 4;
    line.FIYATI = 9.99;
    line.DOVIZID = 1;
    line.KUR = 36.5;
    line.ISKONTOTOPLAMI = 0.4;
    line.SIRANO = 3;
    line.SERINO = "SN-ÇĞ-0042";
    line.BIRIMADI = "Koli";
  };
  fill(trade);
  fill(warehouse);
  Bytes tradeBytes;
  Bytes warehouseBytes;
  appendRecord(tradeBytes, trade);
  appendRecord(warehouseBytes, warehouse);
  EXPECT_EQ(bytesAt(tradeBytes, 0, 620), bytesAt(warehouseBytes, 0, 620));
}

// A byte range inside a record that no field covers, together with that record's encoding with
// every field set.
struct ReservedStretch {
  std::string_view record;
  Bytes encoded;
  std::size_t offset;
  std::size_t bytes;
  // Decodes `encoded` with the stretch overwritten by 0xFF and encodes the result again.
  Bytes (*reencodeWithJunk)(Bytes);
};

// Every field is set, so a field lying inside the stretch would leave non-zero bytes there. The
// capture-less lambda turns into a plain function pointer that carries R's type into this
// non-template struct.
template <class R>
ReservedStretch stretchOf(std::string_view name, std::size_t offset, std::size_t bytes) {
  Bytes encoded;
  appendRecord(encoded, recordWithDistinctValues<R>());
  return {name, encoded, offset, bytes, [](Bytes junk) {
            Bytes again;
            appendRecord(again, decodeRecord<R>(junk));
            return again;
          }};
}

// Each stretch lies between fields. For example, TYetkiRec's last field starts at 176, and the
// stretch runs from 180 to the record's end at 192. TDepoSatirRec's stretch of 3080 bytes ends at
// 3712, where BIRIMADI starts.
TEST(RecordLayout, ReservedStretchesAreWrittenAsZeroAndIgnoredWhenRead) {
  const ReservedStretch stretches[] = {
      stretchOf<TYetkiRec>("TYetkiRec", 180, 12),
      stretchOf<TDepoSatirRec>("TDepoSatirRec", 632, 3080),
      stretchOf<TBolgeCariRec>("TBolgeCariRec", 4, 4),
      stretchOf<TProtokolBaslikRec>("TProtokolBaslikRec", 32, 4),
  };
  for (const ReservedStretch& s : stretches) {
    SCOPED_TRACE(s.record);
    const std::vector<std::uint8_t> stretch = bytesAt(s.encoded, s.offset, s.bytes);
    EXPECT_TRUE(std::all_of(stretch.begin(), stretch.end(), [](std::uint8_t b) { return b == 0; }));
    Bytes junk = s.encoded;
    // Filling the stretch with 0xFF and expecting an identical re-encoding shows that decoding
    // ignores those bytes and encoding writes zeros there again.
    std::fill_n(junk.begin() + static_cast<std::ptrdiff_t>(s.offset), s.bytes, std::uint8_t{0xFF});
    EXPECT_EQ(s.reencodeWithJunk(junk), s.encoded);
  }
}

TEST(RecordLayout, BlockWalkerIgnoresAShorterRemainder) {
  Bytes block;
  for (std::int32_t depo = 1; depo <= 3; ++depo) {
    TEnvanterRec stock;
    stock.DEPOID = depo;
    stock.STOKID = 100 + depo;
    stock.ENVANTER = depo * 2.5;
    appendRecord(block, stock);
  }
  const Bytes whole = block;
  // A TEnvanterRec is 16 bytes, so 15 extra bytes cannot form a record.
  block.insert(block.end(), 15, 0xAB);  // one byte short of a fourth record
  const std::vector<TEnvanterRec> records = readRecords<TEnvanterRec>(block);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].STOKID, 103);
  EXPECT_EQ(records[2].ENVANTER, 7.5);
  // Fewer bytes than one record give an empty result, not an exception.
  EXPECT_EQ(readRecords<TEnvanterRec>(ByteView(block).first(15)).size(), 0u);
  // The trailing remainder does not change what is read.
  EXPECT_EQ(readRecords<TEnvanterRec>(whole), records);
}

TEST(RecordLayout, DecodingFromTooFewBytesThrows) {
  const Bytes fifteen(15, 0);
  // Unlike readRecords, decodeRecord throws when it has fewer bytes than one record.
  EXPECT_THROW(decodeRecord<TEnvanterRec>(fifteen), std::out_of_range);
}

}  // namespace
}  // namespace zt::wire
