// The designer's sample data and the test label: the values the operator sees, and invoice
// totals that add up the way a terminal's invoice does.
#include "printserver/core/sample_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "printserver/core/job_data.h"

namespace zt::print {
namespace {

// `std::get` throws if the value holds another type, which fails the test loudly.
double number(const Value& value) {
  return std::get<double>(value);
}
std::string text(const Value& value) {
  return std::get<std::string>(value);
}

// `at` throws on a missing row, so a short data set fails instead of reading past its end.
double at(const DataSet& set, std::size_t row, std::string_view field) {
  return number(set.rows.at(row).at(*set.fieldIndex(field)));
}

// One source of label variables, a builder function, and the texts and numbers its variables must
// carry.
struct LabelCase {
  const char* what;
  ReportData (*build)();
  std::map<std::string, std::string> texts;
  std::map<std::string, double> numbers;
};

// The designer's price is 125000 × 1.08 = 135000. The test label's is 12.45 × 1.08, against a
// float price.
TEST(SampleData, LabelsCarryEveryLabelVariable) {
  const LabelCase cases[] = {
      {"designer",
       &sampleLabelData,
       {{"STOKKODU", "STOKKODU"},
        {"CINSI", "CİNSİ"},
        {"BIRIMADI", "ADET"},
        {"BARKOD", "8691234567890"}},
       {{"FIYATI", 125000}, {"CARPAN", 1}, {"KDV", 8}, {"KDVLIFIYAT", 135000}}},
      {"test label",
       &testLabelData,
       {{"STOKKODU", "Stok Kodu"},
        {"CINSI", "Cinsi"},
        {"BIRIMADI", "KĞ"},
        {"BARKOD", "8691234567890"}},
       {{"FIYATI", 12.45}, {"CARPAN", 2.01}, {"KDV", 8}, {"KDVLIFIYAT", 12.45 * 1.08}}},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportData data = c.build();
    // The four texts and four numbers checked below make eight, so no other variable may be
    // present.
    EXPECT_EQ(data.variables.size(), 8u);
    for (const auto& [name, expected] : c.texts) {
      ASSERT_NE(data.findVariable(name), nullptr) << name;
      EXPECT_EQ(text(data.findVariable(name)->value), expected) << name;
    }
    for (const auto& [name, expected] : c.numbers) {
      ASSERT_NE(data.findVariable(name), nullptr) << name;
      // Single precision on the wire: 12.45 arrives as 12.4499998...
      EXPECT_NEAR(number(data.findVariable(name)->value), expected, 1e-5) << name;
    }
  }
}

// Recomputes per-rate net and VAT sums from the invoice lines. It then checks that each VAT slot,
// and the header totals, agree with those sums.
TEST(SampleData, InvoiceSlotsAndTotalsAgreeWithItsLines) {
  const ReportData data = sampleInvoiceData();
  const DataSet* lines = data.findDataSet(kInvoiceLineSet);
  const DataSet* vat = data.findDataSet(kInvoiceVatSet);
  const DataSet* header = data.findDataSet(kInvoiceHeaderSet);
  const DataSet* customer = data.findDataSet(kCustomerSet);
  ASSERT_TRUE(lines && vat && header && customer);
  ASSERT_EQ(customer->rows.size(), 1u);
  EXPECT_FALSE(text(customer->rows[0][*customer->fieldIndex("FIRMAADI")]).empty());
  ASSERT_GE(lines->rows.size(), 2u);

  std::map<double, double> netByRate, vatByRate;
  double net = 0, vatTotal = 0;
  for (std::size_t row = 0; row < lines->rows.size(); ++row) {
    const double rate = at(*lines, row, "KDV");
    netByRate[rate] += at(*lines, row, "TUTARI");
    vatByRate[rate] += at(*lines, row, "KDVT");
    net += at(*lines, row, "TUTARI");
    vatTotal += at(*lines, row, "KDVT");
    // Each line's VAT equals its net amount times its rate over 100. For example, 30 at 18 % gives
    // 5.4.
    EXPECT_NEAR(at(*lines, row, "KDVT"), at(*lines, row, "TUTARI") * rate / 100, 1e-6);
  }
  EXPECT_EQ(netByRate.size(), 2u);
  // The sample lines must mix exactly the rates 18 and 8, so the slots are tested with more than
  // one rate.
  EXPECT_TRUE(netByRate.count(18) && netByRate.count(8));

  // There is one VAT row per distinct rate found in the lines.
  ASSERT_EQ(vat->rows.size(), netByRate.size());
  for (std::size_t row = 0; row < vat->rows.size(); ++row) {
    const double rate = at(*vat, row, "KDV");
    SCOPED_TRACE(rate);
    EXPECT_NEAR(at(*vat, row, "MATRAH"), netByRate[rate], 1e-6);
    // The slot's VAT amount travels as text, the way the invoice prints it.
    const std::string amount = text(vat->rows[row][*vat->fieldIndex("KDVTUTARI")]);
    EXPECT_NEAR(std::stod(amount), vatByRate[rate], 1e-6) << amount;
  }
  EXPECT_NEAR(at(*header, 0, "KDVT"), vatTotal, 1e-6);
  // The header total is the net sum plus the VAT sum.
  EXPECT_NEAR(at(*header, 0, "TUTARI"), net + vatTotal, 1e-6);
}

// For each print kind, `sampleData` must provide the line data set its designs read, with at least
// two rows. Label kinds get variables only.
TEST(SampleData, EachKindGetsTheDataSetsItsDesignsUse) {
  const struct {
    PrintKind kind;
    const char* dataSet;  // nullptr: variables only
  } cases[] = {
      {PrintKind::Label, nullptr},
      {PrintKind::WarehouseMovement, kWarehouseLineSet},
      {PrintKind::SalesInvoice, kInvoiceLineSet},
      {PrintKind::PurchaseReturn, kInvoiceLineSet},
      {PrintKind::SalesWaybill, kInvoiceLineSet},
  };
  for (const auto& c : cases) {
    // The kind is traced as a number because the enum has no printable form here.
    SCOPED_TRACE(static_cast<int>(c.kind));
    const ReportData data = sampleData(c.kind);
    if (c.dataSet == nullptr) {
      EXPECT_TRUE(data.dataSets.empty());
      EXPECT_NE(data.findVariable("STOKKODU"), nullptr);
    } else {
      ASSERT_NE(data.findDataSet(c.dataSet), nullptr);
      EXPECT_GE(data.findDataSet(c.dataSet)->rows.size(), 2u);
    }
  }
  // The warehouse sample also needs a single header row naming its entry warehouse.
  const ReportData movement = sampleWarehouseMovementData();
  const DataSet* header = movement.findDataSet(kWarehouseHeaderSet);
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->rows.size(), 1u);
  EXPECT_EQ(text(header->rows[0][*header->fieldIndex("GIRISDEPO")]), "Merkez Depo");
}

}  // namespace
}  // namespace zt::print
