// The designs shipped in printserver/designs, laid out with the data sets the print server fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/wire_date.h"
#include "design_test_support.h"
#include "printserver/design/layout.h"

namespace zt::print {
namespace {

using testing::addDataSet;
using testing::countText;
using testing::findText;
using testing::textsOf;

// ZT_SOURCE_DIR is set at build time, so the designs are read from the source tree and not from
// the test's working folder.
std::filesystem::path designFolder() {
  return std::filesystem::path(ZT_SOURCE_DIR) / "printserver" / "designs";
}

// A design that cannot be read ends the test with the reader's error text as an exception. A
// readable one must have produced no reading diagnostics, and it is moved out of the result.
Design load(const char* fileName) {
  DesignReadResult result = readDesignFile(designFolder() / fileName);
  if (!result.design) throw std::runtime_error(result.error);
  EXPECT_TRUE(result.design->readDiagnostics().empty()) << fileName;
  return std::move(*result.design);
}

// Amounts as the terminal sends them: float32 values widened to double.
double single(float value) {
  return static_cast<double>(value);
}

LaidOutReport layOut(const Design& design, const ReportData& data) {
  Diagnostics diagnostics;
  LayoutOptions options;
  options.now = wire::toWireDate({2026, 12, 14, 10, 0, 0, 0});
  // A fixed now keeps the date and time texts on the printed pages the same on every run.
  LaidOutReport report = layoutReport(design, data, diagnostics, options);
  // Every shipped design must lay out with no diagnostics at all; the message is only read once
  // the check has failed.
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
  return report;
}

bool contains(const std::vector<std::string>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(SampleDesigns, LabelPrintsOneLabelWithPricesAndBarcode) {
  const Design design = load("Etiket.Fr3");
  EXPECT_TRUE(design.hasVariable("STOKKODU"));
  ReportData data;
  data.setVariable("STOKKODU", std::string("ST-100"));
  data.setVariable("CINSI", std::string("Çay 1 kg"));
  data.setVariable("BIRIMADI", std::string("Paket"));
  data.setVariable("BARKOD", std::string("8690000000001"));
  // FIYATI 35.4f prints as "35,40 TL" and KDVLIFIYAT 41.772f rounds to "41,77 TL".
  data.setVariable("FIYATI", single(35.4f));
  data.setVariable("CARPAN", 1.0);
  data.setVariable("KDV", 18.0);
  data.setVariable("KDVLIFIYAT", single(41.772f));
  const LaidOutReport report = layOut(design, data);
  ASSERT_EQ(report.pages.size(), 1u);
  const LaidOutPage& page = report.pages[0];
  EXPECT_DOUBLE_EQ(page.widthMm, 60);
  EXPECT_DOUBLE_EQ(page.heightMm, 40);
  EXPECT_EQ(textsOf(page),
            (std::vector<std::string>{"Çay 1 kg", "ST-100", "Paket", "35,40 TL", "41,77 TL"}));
  const auto barcode = std::find_if(page.items.begin(), page.items.end(), [](const PageItem& item) {
    return std::holds_alternative<BarcodeItem>(item);
  });
  ASSERT_NE(barcode, page.items.end());
  EXPECT_EQ(std::get<BarcodeItem>(*barcode).kind, BarcodeKind::Ean13);
  EXPECT_EQ(std::get<BarcodeItem>(*barcode).data, "8690000000001");
  for (const PageItem& item : page.items) {  // everything stays on the label
    std::visit(
        [](const auto& placed) {
          // Line items carry end points and no rect, so they are left out. Every other item must
          // end by 38 mm (40 mm page minus 2 mm margin), with 0.01 mm of slack.
          if constexpr (!std::is_same_v<std::decay_t<decltype(placed)>, LineItem>) {
            EXPECT_LE(placed.rect.top + placed.rect.height, 38.01);
          }
        },
        item);
  }
}

TEST(SampleDesigns, WarehouseSlipListsLinesAndSums) {
  ReportData data;
  DataSet& head = addDataSet(data, "Depo Hareket Başlık", {"GIRISDEPO", "CIKISDEPO", "PERSONEL"});
  head.appendRow() = {std::string("Merkez"), std::string("Şube 2"), std::string("Ayşe")};
  DataSet& lines = addDataSet(data, "Depo Hareket Satır",
                              {"CINSI", "STOKKODU", "BIRIMADI", "CARPAN", "ISKONTO1", "ISKONTO2",
                               "ISKONTO3", "ISKONTO4", "MIKTARI", "FIYATI"});
  lines.appendRow() = {std::string("Çay"),
                       std::string("ST1"),
                       std::string("Paket"),
                       1.0,
                       0.0,
                       0.0,
                       0.0,
                       0.0,
                       3.0,
                       2.5};
  lines.appendRow() = {std::string("Şeker"),
                       std::string("ST2"),
                       std::string("Kg"),
                       1.0,
                       0.0,
                       0.0,
                       0.0,
                       0.0,
                       1.5,
                       12.0};
  // Line totals are 3 × 2.5 = 7,50 and 1.5 × 12 = 18,00. The totals row sums 4,5 in quantity and
  // 25,50 in amount, and "2 kalem" counts the two lines.
  const LaidOutReport report = layOut(load("DepoHareket.Fr3"), data);
  ASSERT_EQ(report.pages.size(), 1u);
  const std::vector<std::string> texts = textsOf(report);
  for (const char* text : {"Depo Hareket Fişi",
                           "Giriş Depo: Merkez",
                           "Çıkış Depo: Şube 2",
                           "Personel: Ayşe",
                           "Cinsi",
                           "Tutar",
                           "Çay",
                           "ST1",
                           "Paket",
                           "3",
                           "2,50",
                           "7,50",
                           "Şeker",
                           "1,5",
                           "12,00",
                           "18,00",
                           "4,5",
                           "25,50",
                           "2 kalem",
                           "Sayfa 1 / 1"})
    EXPECT_TRUE(contains(texts, text)) << text;
}

ReportData invoiceData(int lineCount) {
  ReportData data;
  DataSet& cari = addDataSet(
      data, "Cari Kart",
      {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "VERGIDAIRESI", "VERGINOSU", "ADRES", "BAKIYE"});
  cari.appendRow() = {std::string("C-001"),
                      std::string("Yılmaz Gıda"),
                      std::string("Yılmaz Gıda Ltd. Şti."),
                      std::string("Kadıköy"),
                      std::string("1234567890"),
                      std::string("Moda Cad. 5\r\nİstanbul"),
                      100.0};
  DataSet& head = addDataSet(data, "Fatura Başlık",
                             {"KOD1", "KOD2", "DEPO", "BELGENO", "TARIH", "ISK1Y", "ISK2Y", "ISK1T",
                              "ISK2T", "KDVT", "TUTARI", "SATIRISKONTOSU"});
  // With two lines the total is the float 35.4 the terminal would send. Otherwise each line is 10
  // plus 18 % VAT, for example 120 lines × 11.8 = 1416.
  const double total = lineCount == 2 ? single(35.4f) : 10.0 * lineCount * 1.18;
  head.appendRow() = {std::string(""),
                      std::string(""),
                      std::string("Merkez"),
                      std::string("A-000123"),
                      DateTimeValue{wire::toWireDate({2026, 12, 14, 15, 45, 0, 0})},
                      0.0,
                      0.0,
                      0.0,
                      0.0,
                      single(5.4f),
                      total,
                      0.0};
  DataSet& detail =
      addDataSet(data, "Fatura Detay",
                 {"CINSI", "STOKKODU", "BIRIMADI", "ISK1", "ISK2", "ISK3", "ISK4", "KDV", "KDVT",
                  "FIYATI", "MIKTARI", "ISKT", "KDVDAHILFIYAT", "KDVDAHILTUTAR", "TUTARI"});
  for (int i = 1; i <= lineCount; ++i) {
    const double quantity = lineCount == 2 && i == 1 ? 2 : 1;
    detail.appendRow() = {std::string("Ürün ") + std::to_string(i),
                          std::string("ST") + std::to_string(i),
                          std::string("Adet"),
                          0.0,
                          0.0,
                          0.0,
                          0.0,
                          18.0,
                          1.8 * quantity,
                          10.0,
                          quantity,
                          0.0,
                          11.8,
                          11.8 * quantity,
                          10.0 * quantity};
  }
  DataSet& matrah = addDataSet(data, "Fatura KDV Matrah", {"MATRAH", "KDV", "KDVTUTARI"});
  // KDVTUTARI is given as ready text, not a number, and prints unchanged.
  matrah.appendRow() = {30.0, 18.0, std::string("5,40")};
  return data;
}

// Each shipped invoice file paired with the title text it must print first; the title is also the
// only text in which the files may differ.
const std::pair<const char*, const char*> kInvoices[] = {
    {"Fatura.Fr3", "Fatura"},
    {"Satis.Fr3", "Satış Faturası"},
    {"Alis.Fr3", "Alış Faturası"},
    {"SatIrs.Fr3", "Satış İrsaliyesi"},
    {"AlIrs.Fr3", "Alış İrsaliyesi"},
    {"SatIade.Fr3", "Satış İade Faturası"},
    {"AlIAde.Fr3", "Alış İade Faturası"},
};

TEST(SampleDesigns, EveryInvoiceDesignPrintsCustomerLinesVatAndTotalInWords) {
  const ReportData data = invoiceData(2);
  for (const auto& [file, title] : kInvoices) {
    SCOPED_TRACE(file);
    const LaidOutReport report = layOut(load(file), data);
    ASSERT_EQ(report.pages.size(), 1u);
    const std::vector<std::string> texts = textsOf(report);
    EXPECT_EQ(texts.front(), title);
    // The address's CR LF prints as a single newline, and the invoice timestamp prints as a date
    // only.
    for (const char* text : {"C-001",
                             "Yılmaz Gıda Ltd. Şti.",
                             "Yılmaz Gıda",
                             "V.D.: Kadıköy  No: 1234567890",
                             "Moda Cad. 5\nİstanbul",
                             "Belge No: A-000123",
                             "Tarih: 14.12.2026",
                             "Depo: Merkez",
                             "Ürün 1",
                             "Ürün 2",
                             "2",
                             "Adet",
                             "10,00",
                             "18",
                             "20,00",
                             "30,00",
                             "5,40",
                             "Genel Toplam:",
                             "35,40",
                             "Yalnız: OtuzBeş TL Kırk KR",
                             "Sayfa 1 / 1"})
      EXPECT_TRUE(contains(texts, text)) << text;
  }
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each file's title text is emptied and the rest is compared with the first file's text, so any
// change must be made in all seven files alike.
TEST(SampleDesigns, InvoiceDesignsDifferOnlyInTheirTitle) {
  std::string reference;
  for (const auto& [file, title] : kInvoices) {
    std::string text = readText(designFolder() / file);
    const std::string quoted = "Text=\"" + std::string(title) + "\"";
    const std::size_t at = text.find(quoted);
    ASSERT_NE(at, std::string::npos) << file;
    text.replace(at, quoted.size(), "Text=\"\"");
    if (reference.empty()) reference = text;
    EXPECT_EQ(text, reference) << file << " drifted from the template";
  }
}

TEST(SampleDesigns, ALongInvoiceRepeatsThePageHeaderAndTotalsOnceAtTheEnd) {
  const int lines = 120;
  // 120 lines of 11,80 each give the 1.416,00 total checked on the last page.
  const LaidOutReport report = layOut(load("Satis.Fr3"), invoiceData(lines));
  // 43 lines fit under the title, 52 on later pages: 43 + 52 + 25.
  ASSERT_EQ(report.pages.size(), 3u);
  const std::string pages = std::to_string(report.pages.size());
  for (std::size_t p = 0; p < report.pages.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(findText(report.pages[p], "Cinsi"));
    EXPECT_TRUE(findText(report.pages[p], "Sayfa " + std::to_string(p + 1) + " / " + pages));
  }
  EXPECT_TRUE(findText(report.pages[0], "Ürün 43"));
  EXPECT_TRUE(findText(report.pages[1], "Ürün 44"));
  EXPECT_TRUE(findText(report.pages[2], "Ürün 120"));
  for (int i = 1; i <= lines; ++i)
    EXPECT_EQ(countText(report, "Ürün " + std::to_string(i)), 1) << i;
  // The title prints only on the first page, and the totals print only once, on the last page.
  EXPECT_EQ(countText(report, "Satış Faturası"), 1);
  EXPECT_EQ(countText(report, "Genel Toplam:"), 1);
  EXPECT_TRUE(findText(report.pages.back(), "Genel Toplam:"));
  EXPECT_TRUE(findText(report.pages.back(), "1.416,00"));
  EXPECT_TRUE(findText(report.pages.back(), "Yalnız: BinDörtYüzOnAltı TL "));
}

}  // namespace
}  // namespace zt::print
