#pragma once
// A terminal database holding one stored trade document with the rows the document save writes
// (header, lines, the customer's balance after the save) and the master data a print reads:
// customer 5, warehouses 3 and 4, staff members 3 and 4, four items with their units.
#include <cstdint>
#include <string>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/document_kinds.h"
#include "mobile/operations/local_terminal.h"

namespace zt::mobile::printing::test {

struct StoredLine {
  std::int64_t stock;
  std::int64_t unit;
  double quantity;
  int vatRate;
  double vatAmount;
  double price;      // without VAT
  double discount1;  // percent
  double discountAmount;
  int sirano;
};

class StoredInvoice {
 public:
  static constexpr std::int64_t kKartno = 7;

  StoredInvoice() {
    exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, VERGIDAIRESI, VERGINO, "
        "ADRES, BAKIYE, TCKIMLIKNO, DELETED) VALUES (5, 'C-5', 'Ak Market', 'Ak Market Gıda "
        "Ltd. Şti.', 'Kadıköy', '0123456789', 'Moda Cad. 1, İstanbul', 350.5, '11111111110', 0)");
    exec(
        "INSERT INTO TBLDEPOLAR (KARTNO, KOD, ACIKLAMA, DELETED) VALUES (3, 'MRK', 'Merkez Depo', "
        "0), (4, 'ARC', 'Araç 1', 0)");
    exec(
        "INSERT INTO TBLPERSONEL (KARTNO, AD, SOYAD) VALUES (3, 'Mehmet', 'Kaya'), (4, 'Ayşe', "
        "'Öztürk')");
    addStock(1, "S-1", "Çay 1000 g");
    addStock(2, "S-2", "Şeker");
    addStock(3, "S-3", "Su 0,5 L");
    addUnit(11, 1, "8690000000011", "ADET");
    addUnit(12, 1, "8690000000028", "KOLİ");
    addUnit(21, 2, "8690000000035", "ADET");
    addUnit(31, 3, "8690000000042", "ADET");
    addUnit(11, 1, "8690000000097", "ADET");  // a second barcode of unit 11
  }

  mobile::ops::test::LocalTerminal& terminal() { return terminal_; }
  LocalDatabase& db() { return terminal_.db(); }
  void exec(const std::string& sql) { terminal_.exec(sql); }

  void addStock(std::int64_t kartno, const std::string& code, const std::string& name) {
    exec("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, DELETED) VALUES (" +
         formatInteger(kartno) + ", " + sqlQuote(code) + ", " + sqlQuote(name) + ", 18, 0, 0)");
  }
  void addUnit(std::int64_t kartno, std::int64_t stock, const std::string& barcode,
               const std::string& name) {
    exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN) VALUES (" +
         formatInteger(kartno) + ", " + formatInteger(stock) + ", " + sqlQuote(barcode) + ", " +
         sqlQuote(name) + ", 1)");
  }

  // The header as the save writes it: customer 5, warehouse 3, staff member 4, recorded on
  // 14.03.2026 09:26:53; total 250 with VAT 30.
  void addHeader(const DocumentKind& kind, std::int64_t kartno, const std::string& belgeNo) {
    exec("INSERT INTO " + kind.headerTable() +
         " (CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, ISKONTOTIP, ALTISKONTO1Y, ALTISKONTO2Y, "
         "ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU, OZELKOD1, OZELKOD2, DEPOID, PERSONELID, "
         "KDV, AY, YIL, DELETED, KAYITTARIHI, KARTNO) VALUES (5, 250.0000, " +
         sqlQuote(belgeNo) +
         ", '', '2026-03-14', 1, 5.0000, 2.0000, 11.5000, 4.3700, 6.5000, 'Rota 1', 'Peşin', 3, "
         "4, 30.0000, 3, 2026, 0, '2026-03-14 09:26:53', " +
         formatInteger(kartno) + ")");
  }
  void addLine(const DocumentKind& kind, std::int64_t document, const StoredLine& l) {
    exec("INSERT INTO " + kind.lineTable() +
         " (FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1, ISKONTO2, ISKONTO3, "
         "ISKONTO4, FIYATI, ISKONTOTOPLAMI, SIRANO, DEPOID, PERSONEL) VALUES (" +
         formatInteger(document) + ", " + formatInteger(l.stock) + ", " + formatInteger(l.unit) +
         ", " + formatFixed(l.quantity, 4) + ", " + formatInteger(l.vatRate) + ", " +
         formatFixed(l.vatAmount, 4) + ", " + formatFixed(l.discount1, 4) + ", 0, 0, 0, " +
         formatFixed(l.price, 4) + ", " + formatFixed(l.discountAmount, 4) + ", " +
         formatInteger(l.sirano) + ", 3, 4)");
  }

  // Document kKartno of `kind` with five lines, written out of line order: 18 %, 0 %, 8 %, 18 %
  // and 0 % again; and document kKartno + 1 with one line that must not show.
  void addDocument(const DocumentKind& kind) {
    addHeader(kind, kKartno, "A-0007");
    addLine(kind, kKartno, {2, 21, 4, 8, 8.0, 25.0, 0, 0, 2});
    addLine(kind, kKartno, {1, 11, 2, 18, 18.0, 50.0, 10, 10.0, 0});
    addLine(kind, kKartno, {3, 31, 6, 0, 0.0, 2.5, 0, 0, 1});
    addLine(kind, kKartno, {3, 31, 2, 0, 0.0, 2.5, 0, 0, 4});
    addLine(kind, kKartno, {1, 12, 1, 18, 9.0, 50.0, 0, 0, 3});
    addHeader(kind, kKartno + 1, "A-0008");
    addLine(kind, kKartno + 1, {2, 21, 99, 8, 1.0, 1.0, 0, 0, 0});
  }

 private:
  mobile::ops::test::LocalTerminal terminal_;
};

}  // namespace zt::mobile::printing::test
