#pragma once
// A 40-line, 48-character printer design and a 25-line invoice that needs two of its pages, the
// two pages it must print, and helpers to write designs into TBLPRINTER and to build the page
// lines a test expects.
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/invoice_print_job.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "common/wire_date.h"

namespace zt::mobile::printing::test {

using DesignRows = std::vector<std::pair<int, std::string>>;

// The line area starts at row 10 and is 20 rows high: lines 1-21 on page 1 (rows 10-30), the
// carried total "NAKLİ YEKUN" on row 10 of page 2 and lines 22-25 below it, the footer from
// row 32 of page 2.
inline constexpr int kAcceptanceLength = 40;
inline constexpr int kAcceptanceWidth = 48;

inline DesignRows acceptanceDesignRows() {
  return {
      {0, "(40)"},
      {1, "(48)"},
      {2, "(20)"},
      {53, "(0)"},
      // Header.
      {4, "(1,0,30,0)"},
      {9, "(34,0,10,0)"},
      {6, "(1,1,47,0)"},
      {3, "Kod: (1,3,20,0)"},
      {8, "VN: (24,3,18,0)"},
      {10, "(43,3,5,0)"},
      {200, "No Urun                Miktar  Fiyat    Tutar(1,8,47,0)"},
      // Lines.
      {12, "(1,10,3,0)"},
      {14, "(4,10,20,0)"},
      {16, "(25,10,6,0)"},
      {25, "(32,10,7,2)"},
      {26, "(39,10,9,2)"},
      // Footer.
      {38, "(1,32,0,2)"},
      {39, "(1,33,0,2)"},
      {33, "KDV :(25,34,12,2)"},
      {34, "TOPLAM :(25,35,12,2)"},
      {35, "(1,36,47,0)"},
      {37, "Bakiye :(25,38,12,2)"},
  };
}

// Line 1 is "Çay Şekerli Gözleme İçli Ürün" (longer than its 20 columns), line i > 1 is
// "Ürün i"; line i has quantity i at 12.50 with 8 % VAT. Total 4,062.50 + 325.00 = 4,387.50;
// lines 1-21 carry 2,887.50 to page 2. The customer's balance is 5,000.00.
inline wire::InvoicePrintJob acceptanceJob() {
  wire::InvoicePrintJob job;
  job.customer.FIRMAKODU = "C-5";
  job.customer.FIRMAADI = "Ak Market Gıda";
  job.customer.ADRES = "Moda Cad. 1, İstanbul";
  job.customer.VERGINOSU = "0123456789";
  job.customer.BAKIYE = 5000;
  job.header.TARIH = wire::toWireDate({2026, 3, 14, 0, 0, 0, 0});
  job.header.SAAT = wire::toWireDate({2026, 3, 14, 9, 26, 53, 0});
  job.header.NETTOPLAM = 4062.5f;
  job.header.KDVT = 325;
  job.vat[0] = {4062.5f, 8, 325};
  for (int i = 1; i <= 25; ++i) {
    wire::TPrnFaturaSatirRec line;
    line.CINSI = i == 1 ? "Çay Şekerli Gözleme İçli Ürün" : "Ürün " + formatInteger(i);
    line.BIRIMADI = "ADET";
    line.MIKTARI = static_cast<float>(i);
    line.FIYATI = 12.5f;
    line.KDV = 8;
    line.KDVT = static_cast<float>(i);
    job.lines.push_back(line);
  }
  return job;
}

// The statements that store `rows` as design `prntype` in the terminal's TBLPRINTER.
inline std::string insertDesignSql(int prntype, const DesignRows& rows) {
  std::string sql;
  for (const auto& [islem, prnData] : rows) {
    sql += "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (" + formatInteger(prntype) +
           ", " + formatInteger(islem) + ", " + sqlQuote(prnData) + ");";
  }
  return sql;
}

// A page line of `width` spaces with Windows-1254 `bytes` put at columns counting from 1.
inline std::string pageLine(int width, const std::vector<std::pair<int, std::string>>& puts) {
  std::string line(static_cast<std::size_t>(width), ' ');
  for (const auto& [column, bytes] : puts) {
    line.replace(static_cast<std::size_t>(column - 1), bytes.size(), bytes);
  }
  return line;
}

// A page of `length` lines of `width` spaces with the given rows filled.
inline std::vector<std::string> pageOf(
    int length, int width, const std::map<int, std::vector<std::pair<int, std::string>>>& rows) {
  std::vector<std::string> page(static_cast<std::size_t>(length),
                                std::string(static_cast<std::size_t>(width), ' '));
  for (const auto& [row, puts] : rows) page[static_cast<std::size_t>(row)] = pageLine(width, puts);
  return page;
}

// The two pages of acceptanceJob() under acceptanceDesignRows(), in Windows-1254, as the
// printer receives them line by line (each followed by CR LF on the wire).
inline std::vector<std::vector<std::string>> acceptancePages() {
  using Row = std::vector<std::pair<int, std::string>>;
  const auto number = [](const char* pattern, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return std::string(buffer);
  };
  const auto lineRow = [&](int i) -> Row {
    return {{1, formatInteger(i)},
            {4, i == 1 ? "Cay Sekerli Gozleme " : "Urun " + formatInteger(i)},
            {25, number("%6.0f", i)},
            {32, "  12.50"},
            {39, number("%9.2f", 12.5 * i)}};
  };
  const std::map<int, Row> header = {{0, {{1, "Ak Market Gida"}, {34, "14.03.2026"}}},
                                     {1, {{1, "Moda Cad. 1, Istanbul"}}},
                                     {3, {{1, "Kod: C-5"}, {24, "VN: 0123456789"}, {43, "09:26"}}},
                                     {8, {{1, "No Urun                Miktar  Fiyat    Tutar"}}}};

  std::map<int, Row> first = header;
  for (int i = 1; i <= 21; ++i) first[9 + i] = lineRow(i);

  std::map<int, Row> second = header;
  second[10] = {{4, "NAKL\xDD YEKUN"}, {39, "2,887.50"}};
  for (int i = 22; i <= 25; ++i) second[i - 11] = lineRow(i);
  second[32] = {{1, "(% 8)   4,062.50 =     325.00"}};
  second[34] = {{25, "       KDV :    325.00"}};
  second[35] = {{25, "    TOPLAM :  4,387.50"}};
  second[36] = {{1, "DORTBINUCYUZSEKSENYEDI TLELLI KR"}};
  second[38] = {{25, "    Bakiye :  5,000.00"}};
  return {pageOf(kAcceptanceLength, kAcceptanceWidth, first),
          pageOf(kAcceptanceLength, kAcceptanceWidth, second)};
}

}  // namespace zt::mobile::printing::test
