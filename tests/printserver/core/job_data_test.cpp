/*
 * Checks how `invoiceData` turns a wire invoice block into report data sets, how `labelData` turns
 * one label record into variables, and how `vatAmountText` formats a VAT amount. Each test builds
 * its input with the fixture's `sampleInvoice`, `invoiceBlock` or `sampleLabel`, then reads cells
 * back by field name. The tests pin down several decoding rules: a block shorter than the fixed
 * prefix fails and leaves the target untouched, and bytes that do not fill a whole line are
 * ignored. Unused VAT slots are dropped, and non-finite numbers read as zero.
 */
#include "printserver/core/job_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "print_fixture.h"

namespace zt::print::test {
namespace {

// Finds the column by name, then reads the cell. `at` throws for a missing row, and `std::get`
// throws if the cell does not hold a double.
double numberAt(const DataSet& set, std::size_t row, std::string_view field) {
  return std::get<double>(set.rows.at(row).at(*set.fieldIndex(field)));
}

TEST(InvoiceData, LinesCarryTheirComputedAmounts) {
  ReportData data;
  ASSERT_TRUE(invoiceData(invoiceBlock(), data));
  const DataSet& lines = *data.findDataSet("fatura detay");
  ASSERT_EQ(lines.rows.size(), 1u);
  // The sample line has KDV 18, FIYATI 10 and MIKTARI 3, so the VAT-inclusive price is 10 × 1.18 =
  // 11.8, the net amount is 10 × 3 = 30, and the VAT-inclusive amount is 30 × 1.18 = 35.4.
  EXPECT_NEAR(numberAt(lines, 0, "KDVDAHILFIYAT"), 11.8, 1e-9);
  EXPECT_NEAR(numberAt(lines, 0, "TUTARI"), 30, 1e-9);
  EXPECT_NEAR(numberAt(lines, 0, "KDVDAHILTUTAR"), 35.4, 1e-9);
  const DataSet& header = *data.findDataSet(kInvoiceHeaderSet);
  // This adds NETTOPLAM 30 and the single-precision KDVT 5.4f, so the tolerance is looser than for
  // the line amounts.
  EXPECT_NEAR(numberAt(header, 0, "TUTARI"), 35.4, 1e-6);  // net total plus VAT
  // The date passes through as a day count with a fraction, so it can be compared exactly.
  EXPECT_EQ(std::get<DateTimeValue>(header.rows[0][*header.fieldIndex("TARIH")]).days, 46000.5);
  const DataSet& customer = *data.findDataSet(kCustomerSet);
  EXPECT_EQ(std::get<std::string>(customer.rows[0][*customer.fieldIndex("FIRMAADI")]),
            "Özgür Gıda");
}

TEST(InvoiceData, OnlyUsedVatSlotsBecomeRows) {
  wire::InvoicePrintJob job = sampleInvoice();
  // The first slot has a positive base, the second is all zero, the third has a zero base with an
  // 8 % rate, the fourth has a negative base, and the fifth has a positive base with a 0 % rate.
  job.vat = {wire::TPrnKdvRec{100, 18, 18}, {}, {0, 8, 0}, {-5, 1, 0}, {50.25f, 0, 0}};
  ReportData data;
  ASSERT_TRUE(invoiceData(invoiceBlock(job), data));
  const DataSet& vat = *data.findDataSet(kInvoiceVatSet);
  // Only the slots with a positive base survive, in slot order: the 100 at 18 % and the 50.25 at 0
  // %.
  ASSERT_EQ(vat.rows.size(), 2u);
  EXPECT_EQ(numberAt(vat, 0, "MATRAH"), 100);
  // The slot's VAT amount is stored as text with a decimal comma and two decimals.
  EXPECT_EQ(std::get<std::string>(vat.rows[0][*vat.fieldIndex("KDVTUTARI")]), "18,00");
  EXPECT_EQ(numberAt(vat, 1, "KDV"), 0);  // a 0 % rate keeps its row and divides nothing
}

TEST(InvoiceData, ShortBlocksAndPartialLines) {
  ReportData untouched;
  untouched.setVariable("X", 1.0);
  Bytes block = invoiceBlock();
  const std::size_t prefix = wire::kInvoicePrintJobPrefix;
  // This block is one byte short of the fixed prefix, so decoding fails. Finding "X" afterwards
  // shows that a failed decode leaves the target data untouched.
  Bytes shortBlock(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(prefix - 1));
  EXPECT_FALSE(invoiceData(shortBlock, untouched));
  EXPECT_NE(untouched.findVariable("X"), nullptr);

  block.resize(block.size() + 100);  // a trailing partial line
  ReportData data;
  // The extra zero bytes do not form a whole line record, so they are skipped instead of failing
  // the block.
  ASSERT_TRUE(invoiceData(block, data));
  EXPECT_EQ(data.findDataSet(kInvoiceLineSet)->rows.size(), 1u);
  // Exactly the prefix holds a header and no lines. Reusing `data` shows that a second decode
  // replaces the earlier line rows instead of appending to them.
  Bytes headerOnly(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(prefix));
  ASSERT_TRUE(invoiceData(headerOnly, data));
  EXPECT_TRUE(data.findDataSet(kInvoiceLineSet)->rows.empty());
}

// Infinity and NaN in the header, in the VAT slot and in a line price must all come out as zero.
// Values derived from them come out as zero too, and do not propagate.
TEST(InvoiceData, NumbersThatAreNotFiniteReadAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  wire::InvoicePrintJob job = sampleInvoice();
  job.header.KDVT = nan;
  job.header.NETTOPLAM = inf;
  job.vat[0] = {30, 18, nan};
  job.lines[0].FIYATI = inf;
  ReportData data;
  ASSERT_TRUE(invoiceData(invoiceBlock(job), data));
  // Header TUTARI is NETTOPLAM plus KDVT, and both are non-finite here, so the sum becomes 0.
  EXPECT_EQ(numberAt(*data.findDataSet(kInvoiceHeaderSet), 0, "TUTARI"), 0);
  const DataSet& lines = *data.findDataSet(kInvoiceLineSet);
  for (const char* field : {"FIYATI", "TUTARI", "KDVDAHILFIYAT", "KDVDAHILTUTAR"})
    EXPECT_EQ(numberAt(lines, 0, field), 0) << field;
  const DataSet& vat = *data.findDataSet(kInvoiceVatSet);
  EXPECT_EQ(std::get<std::string>(vat.rows[0][*vat.fieldIndex("KDVTUTARI")]), "0,00");
}

// `sampleLabel` carries KDV 18, FIYATI 10 and CARPAN 1, so KDVLIFIYAT is 10 × 1.18 = 11.8.
TEST(LabelData, VariablesWithTheVatInclusivePrice) {
  const ReportData data = labelData(sampleLabel());
  EXPECT_EQ(std::get<std::string>(data.findVariable("cinsi")->value), "Çay Şekeri İnce");
  EXPECT_EQ(std::get<std::string>(data.findVariable("BARKOD")->value), "8691234567890");
  EXPECT_NEAR(std::get<double>(data.findVariable("KDVLIFIYAT")->value), 11.8, 1e-9);
  EXPECT_EQ(std::get<double>(data.findVariable("CARPAN")->value), 1);
}

TEST(VatAmountText, TwoDecimalsWithComma) {
  EXPECT_EQ(vatAmountText(5.4f), "5,40");
  EXPECT_EQ(vatAmountText(18), "18,00");
  EXPECT_EQ(vatAmountText(452.2816f), "452,28");
  EXPECT_EQ(vatAmountText(11.980499f), "11,98");
}

}  // namespace
}  // namespace zt::print::test
