// Composite blocks: header-and-lines documents, regions, protocols, pictures, serial numbers
// and invoice print jobs.
#include "common/record_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/little_endian.h"
#include "common/record_layout.h"

namespace zt::wire {
namespace {

// Names a block type, the smallest size its reader accepts, and a check that the reader returns a
// value.
struct MinimumCase {
  const char* block;
  std::size_t minimum;
  std::function<bool(ByteView)> accepted;
};

// Wraps any reader that returns an optional into a yes/no check, so readers of different block
// types fit one table.
template <class Reader>
std::function<bool(ByteView)> accepts(Reader reader) {
  return [reader](ByteView block) { return reader(block).has_value(); };
}

// A collection header must count the lines that follow it, which zeros do not.
std::optional<CollectionBlock> readCollectionOfOneLine(ByteView block) {
  // The view cannot be written to, so the bytes are copied before the count is set.
  Bytes counted(block.begin(), block.end());
  // Stores a line count of 1 in the first four bytes. A block shorter than four bytes is left
  // unchanged, so it is still rejected.
  if (counted.size() >= 4) storeI32(counted.data(), 1);
  return readCollection(counted);
}

// Zeros of exactly the minimum size are accepted, while one byte less or nothing at all rejects
// the whole block. Some minimums add up from the layouts: 8104 is 4272 plus one 3832-byte line,
// 1184 is 1168 plus one 16-byte line, and 2060 is 1296 plus 704 plus five 12-byte VAT slots.
TEST(RecordBlocks, BlockBelowItsMinimumIsIgnoredAsAWhole) {
  const MinimumCase cases[] = {
      {"trade document", 8104, accepts(readTradeDocument)},
      {"warehouse document", 8120, accepts(readWarehouseDocument)},
      {"collection", 5264, accepts(readCollectionOfOneLine)},
      {"vehicle loading", 1184, accepts(readVehicleLoading)},
      {"delivery invoice", 516, accepts(readDeliveryInvoice)},
      {"region", 8, accepts(readRegion)},
      {"protocol", 40, accepts(readProtocol)},
      {"picture", 4, accepts(readPicture)},
      {"invoice print job", 2060, accepts(readInvoicePrintJob)},
  };
  for (const MinimumCase& c : cases) {
    SCOPED_TRACE(c.block);
    const Bytes zeros(c.minimum, 0);
    EXPECT_FALSE(c.accepted(ByteView(zeros).first(c.minimum - 1)));
    EXPECT_FALSE(c.accepted(ByteView()));
    EXPECT_TRUE(c.accepted(zeros));
  }
}

TEST(RecordBlocks, TradeDocumentReadsEveryWholeLineAndIgnoresTheRemainder) {
  TradeDocumentBlock document;
  document.header.KARTNO = 12;
  document.header.BELGENO = "SF-000123";
  document.header.TUTARI = 250.75;
  for (std::int32_t i = 1; i <= 2; ++i) {
    TFaturaSatirRec line;
    line.FATURAID = 12;
    line.SIRANO = i;
    line.MIKTARI = 1.5 * i;
    line.BIRIMADI = "Adet";
    document.lines.push_back(line);
  }
  Bytes bytes;
  appendBlock(bytes, document);
  ASSERT_EQ(bytes.size(), 4272u + 2 * 3832u);
  bytes.insert(bytes.end(), 3831, 0x5A);

  const auto back = readTradeDocument(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->header, document.header);
  EXPECT_EQ(back->lines, document.lines);
}

// A delivery invoice with no lines still reads back, with an empty line list.
TEST(RecordBlocks, VehicleLoadingAndDeliveryInvoiceReadBack) {
  VehicleLoadingBlock loading;
  loading.header.SOFOR = "Ahmet Şahin";
  loading.header.PLAKA = "34 ABC 123";
  loading.header.CIKISTARIHI = 46022.5;
  loading.lines = {{501, 10.0}, {502, 2.5}};
  Bytes loadingBytes;
  appendBlock(loadingBytes, loading);
  EXPECT_EQ(loadingBytes.size(), 1168u + 2 * 16u);
  const auto loadingBack = readVehicleLoading(loadingBytes);
  ASSERT_TRUE(loadingBack.has_value());
  EXPECT_EQ(loadingBack->header, loading.header);
  EXPECT_EQ(loadingBack->lines, loading.lines);

  DeliveryInvoiceBlock invoice;
  invoice.header = {9001, "Çamlıca Market"};
  Bytes invoiceBytes;
  appendBlock(invoiceBytes, invoice);
  const auto invoiceBack = readDeliveryInvoice(invoiceBytes);
  ASSERT_TRUE(invoiceBack.has_value());
  EXPECT_EQ(invoiceBack->header, invoice.header);
  EXPECT_TRUE(invoiceBack->lines.empty());
}

// Builds a protocol with two customer conditions and one stock condition, used by both protocol
// tests.
ProtocolBlock protocolWithTwoCustomerAndOneStockConditions() {
  ProtocolBlock protocol;
  protocol.header.ID = 5;
  protocol.header.BASLAMA = 46000;
  protocol.header.BITIS = 46030;
  protocol.header.KDVDAHIL = 1;
  protocol.customers = {{0, 3, "İSTANBUL"}, {1, 7, "A"}};
  TProtokolStokRec stock;
  stock.OPERAND = 2;
  stock.FIELDNAME = 4;
  stock.FIYATTIP = 1;
  stock.FLDVALUE = "GIDA";
  stock.FIYAT = 12.5;
  stock.ISKONTO1 = 5;
  protocol.stocks = {stock};
  return protocol;
}

// The header is 40 bytes, each customer condition 520 and each stock condition 568. appendBlock
// writes the counts at offsets 24 and 28 from the condition lists.
TEST(RecordBlocks, ProtocolCountsComeFromItsConditions) {
  const ProtocolBlock protocol = protocolWithTwoCustomerAndOneStockConditions();
  Bytes bytes;
  appendBlock(bytes, protocol);
  ASSERT_EQ(bytes.size(), 40u + 2 * 520u + 568u);
  EXPECT_EQ(loadI32(bytes.data() + 24), 2);  // CARICOUNT
  EXPECT_EQ(loadI32(bytes.data() + 28), 1);  // STOKCOUNT

  const auto back = readProtocol(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->header.ID, 5);
  EXPECT_EQ(back->header.KDVDAHIL, 1);
  EXPECT_EQ(back->customers, protocol.customers);
  EXPECT_EQ(back->stocks, protocol.stocks);
}

// Forged counts are limited by the 1608 bytes after the header. A million customers fit three
// times 520, leaving 48 bytes, which is too few for a stock record. A count of 2 leaves 568 bytes
// for one stock, and a negative count reads as zero.
TEST(RecordBlocks, ProtocolCountsAreBoundedByTheBlock) {
  Bytes bytes;
  appendBlock(bytes, protocolWithTwoCustomerAndOneStockConditions());
  struct Claim {
    std::int32_t customers;
    std::int32_t stocks;
    std::size_t expectedCustomers;
    std::size_t expectedStocks;
  };
  const Claim claims[] = {
      {1'000'000, 1'000'000, 3, 0},  // the stock record's bytes hold a third customer
      {2, 1'000'000, 2, 1},
      {-5, 1, 0, 1},  // customer records then stand where the stock record is expected
      {0, -1, 0, 0},
  };
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.customers);
    Bytes forged = bytes;
    storeI32(forged.data() + 24, claim.customers);
    storeI32(forged.data() + 28, claim.stocks);
    const auto back = readProtocol(forged);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->customers.size(), claim.expectedCustomers);
    EXPECT_EQ(back->stocks.size(), claim.expectedStocks);
  }
}

// Customers are 8-byte records taken until the bytes run out, so one stray byte at the end is
// ignored.
TEST(RecordBlocks, RegionReadsItsCustomersToTheEnd) {
  RegionBlock region;
  region.header = {3, 14};
  region.customers = {{101}, {102}, {103}};
  Bytes bytes;
  appendBlock(bytes, region);
  ASSERT_EQ(bytes.size(), 8u + 3 * 8u);
  bytes.push_back(0x01);
  const auto back = readRegion(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->header, region.header);
  EXPECT_EQ(back->customers, region.customers);
}

// The card number -42 goes out as four little-endian bytes D6 FF FF FF, followed by the picture
// bytes unchanged. Four bytes alone give an empty picture.
TEST(RecordBlocks, PictureBytesPassThroughAfterTheCardNumber) {
  const PictureBlock picture{-42, {0xFF, 0xD8, 0x00, 0x10, 0xFF, 0xD9}};
  Bytes bytes;
  appendBlock(bytes, picture);
  EXPECT_EQ(bytes, (Bytes{0xD6, 0xFF, 0xFF, 0xFF, 0xFF, 0xD8, 0x00, 0x10, 0xFF, 0xD9}));
  const auto back = readPicture(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->KARTNO, -42);
  EXPECT_EQ(back->picture, picture.picture);

  const auto noPicture = readPicture(ByteView(bytes).first(4));
  ASSERT_TRUE(noPicture.has_value());
  EXPECT_TRUE(noPicture->picture.empty());
}

// Each number fills a 130-byte record. The 129 trailing bytes are not a whole record, and the
// 100-character text comes back cut to 63 characters.
TEST(RecordBlocks, SerialNumbersAreWholeTextRecords) {
  Bytes bytes;
  appendSerialNumbers(bytes, {"FTR2025000001", "8690000000017", std::string(100, '9')});
  ASSERT_EQ(bytes.size(), 3 * 130u);
  bytes.insert(bytes.end(), 129, 'x');
  EXPECT_EQ(readSerialNumbers(bytes),
            (std::vector<std::string>{"FTR2025000001", "8690000000017", std::string(63, '9')}));
}

// Layout: 1296 bytes of customer, then 704 of header with NETTOPLAM at offset 692. Five 12-byte
// VAT slots start at 2000, followed by 556 bytes per line.
TEST(RecordBlocks, InvoicePrintJobReadsBackWithItsFiveVatSlots) {
  InvoicePrintJob job;
  job.customer.FIRMAADI = "Yıldız Ticaret";
  job.customer.BAKIYE = 1500.25f;
  job.header.BELGENO = "A-17";
  job.header.TARIH = 46022.0;
  job.header.NETTOPLAM = 100.0f;
  job.header.KDVT = 18.0f;
  job.vat[0] = {100.0f, 18.0f, 18.0f};
  TPrnFaturaSatirRec line;
  line.CINSI = "Çay 1 kg";
  line.MIKTARI = 2.0f;
  line.FIYATI = 50.0f;
  job.lines = {line, line};
  job.lines[1].CINSI = "Şeker";
  Bytes bytes;
  appendBlock(bytes, job);
  ASSERT_EQ(bytes.size(), 1296u + 704u + 5 * 12u + 2 * 556u);
  EXPECT_EQ(loadF32(bytes.data() + 1296 + 692), 100.0f);  // NETTOPLAM
  EXPECT_EQ(loadF32(bytes.data() + 2000), 100.0f);        // MATRAH of the first slot

  const auto back = readInvoicePrintJob(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->customer, job.customer);
  EXPECT_EQ(back->header, job.header);
  EXPECT_EQ(back->vat, job.vat);
  EXPECT_EQ(back->lines, job.lines);
}

}  // namespace
}  // namespace zt::wire
