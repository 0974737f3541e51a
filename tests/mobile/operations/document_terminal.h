#pragma once
// A terminal for the document tests: a fresh local database in a folder of its own, a data module
// whose messages are recorded, a small catalogue of items and customers, and the user's rights.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/login.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/user_feedback.h"
#include "mobile/operations/customer.h"
#include "mobile/operations/document_editor.h"
#include "support/test_paths.h"

namespace zt::mobile::ops::test {

struct Message {
  std::string title;
  std::string text;
  friend bool operator==(const Message&, const Message&) = default;
};

inline void PrintTo(const Message& m, std::ostream* os) {
  *os << "{" << m.title << ": " << m.text << "}";
}

// Records the messages; guarded, since the upload thread may show messages through it too.
class RecordingFeedback : public UserFeedback {
 public:
  void playSound(const std::string&) override {}
  void showMessage(std::string_view title, std::string_view text) override {
    std::lock_guard lock(mutex_);
    messages_.push_back({std::string(title), std::string(text)});
  }
  void showStatus(std::string_view) override {}

  std::vector<Message> messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  // The messages so far, which are then forgotten.
  std::vector<Message> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Message> messages_;
};

inline constexpr const char* kNotFound = "Ürün Bulunamadı\r\nKontrol Edip Tekrar Deneyin";
inline constexpr const char* kServerNotFound =
    "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n";
inline constexpr const char* kUsedLabel = "Seri No Yok\rVeya\rDaha Önce Okutulmuş";

// Short enough that a test that goes wrong fails instead of hanging.
inline ConnectionLimits quickLimits() {
  ConnectionLimits limits;
  limits.connectTimeout = std::chrono::seconds(3);
  limits.readTimeout = std::chrono::seconds(10);
  return limits;
}

class DocumentTerminal {
 public:
  explicit DocumentTerminal(std::uint16_t port = 1, ConnectionLimits limits = quickLimits()) {
    std::ofstream(settingsFilePath(home_.path()))
        << "[SERVER]\nIP=127.0.0.1\nICIP=127.0.0.1\nPort=" << port << "\n";
    dm_ = std::make_unique<TztDM>(home_.path(), feedback_, limits);
    CreateDatabase(dm_->databasePath());
    dm_->openStandardDatabase();
    rights.DEPOID = 3;
    rights.PERSONELID = 4;
    rights.KASAID = 2;
    rights.ISKONTOYAPAR = 1;
    rights.FIYATDEGISTIR = 1;
  }

  TztDM& dm() { return *dm_; }
  LocalDatabase& db() { return dm_->db(); }
  RecordingFeedback& feedback() { return feedback_; }

  void exec(const std::string& sql) { db().execute(sql); }
  std::int64_t integer(const std::string& sql) { return db().scalarInteger(sql); }
  std::string text(const std::string& sql) { return db().scalarText(sql); }
  double number(const std::string& sql) {
    const QueryResult r = db().query(sql);
    return r.empty() ? 0 : r.number(0, r.columns().front());
  }
  std::int64_t rows(const std::string& table) { return integer("SELECT COUNT(*) FROM " + table); }

  void addStock(std::int64_t kartno, const std::string& name, int kdv, bool kdvDahil) {
    exec("INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL, DELETED) VALUES (" +
         formatInteger(kartno) + ", " + sqlQuote("S" + formatInteger(kartno)) + ", " +
         sqlQuote(name) + ", " + formatInteger(kdv) + ", " + (kdvDahil ? "1" : "0") + ", 0)");
  }
  // Sales prices 1-4 are `sales` + 0, 1, 2, 3; purchase prices 1-4 `purchase` + 0, 1, 2, 3.
  void addUnit(std::int64_t kartno, std::int64_t stock, const std::string& barcode,
               const std::string& unitName, double sales, double purchase) {
    std::string sql = "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN";
    for (int n = 1; n <= 4; ++n) sql += ", SATISFIYATI" + std::to_string(n);
    for (int n = 1; n <= 4; ++n) sql += ", ALISFIYATI" + std::to_string(n);
    sql += ") VALUES (" + formatInteger(kartno) + ", " + formatInteger(stock) + ", " +
           sqlQuote(barcode) + ", " + sqlQuote(unitName) + ", 1";
    for (int n = 0; n < 4; ++n) sql += ", " + formatFixed(sales + n, 4);
    for (int n = 0; n < 4; ++n) sql += ", " + formatFixed(purchase + n, 4);
    exec(sql + ")");
  }
  void addCustomer(const TMusteri& c) {
    exec(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIYATGRUBU, BAKIYE, RISKLIMITI, "
        "DELETED) VALUES (" +
        formatInteger(c.KartNo) + ", " + sqlQuote("C" + formatInteger(c.KartNo)) + ", " +
        sqlQuote(c.FirmaAdi) + ", " + formatInteger(c.FiyatGrubu) + ", " +
        formatFixed(c.Bakiye, 4) + ", " + formatFixed(c.RiskLimiti, 4) + ", 0)");
  }
  double balance(std::int32_t customer) {
    return number("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = " + formatInteger(customer));
  }

  // The catalogue most tests use:
  //   unit 11 "8690000000011" ADET of "Çay 1000 g" (stock 1, 18 % VAT, prices without VAT),
  //   unit 12 "8690000000028" KOLI of the same item, also reached by the alternative code "ALT-1",
  //   unit 21 "8690000000035" ADET of "Şeker" (stock 2, 8 % VAT, prices with VAT),
  //   unit 31 "12345" KG of "Beyaz Peynir" (stock 3), the item of weighed barcodes with flag 27,
  //   unit 41 "8690000000099" of a stock card that is missing,
  //   unit 51 "O'NEİL-Ğ" ADET of "Kaşar 'Eski'" (stock 5),
  // and the customers 5 "Ak Market" (price group 2, balance 100) and 6 "Öz Gıda" (group 1).
  void addCatalogue() {
    addStock(1, "Çay 1000 g", 18, false);
    addStock(2, "Şeker", 8, true);
    addStock(3, "Beyaz Peynir", 8, false);
    addStock(5, "Kaşar 'Eski'", 8, false);
    addUnit(11, 1, "8690000000011", "ADET", 10, 7);
    addUnit(12, 1, "8690000000028", "KOLI", 100, 70);
    addUnit(21, 2, "8690000000035", "ADET", 108, 54);
    addUnit(31, 3, "12345", "KG", 50, 40);
    addUnit(41, 99, "8690000000099", "ADET", 5, 4);
    addUnit(51, 5, "O'NEİL-Ğ", "ADET", 20, 15);
    exec("INSERT INTO TBLBIRIMMUADILKOD (BIRIMKARTNO, BARKOD) VALUES (12, 'ALT-1')");
    exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES (27)");
    addCustomer(akMarket());
    addCustomer(ozGida());
  }
  static TMusteri akMarket() {
    TMusteri c;
    c.FirmaAdi = "Ak Market";
    c.KartNo = 5;
    c.FiyatGrubu = 2;
    c.Bakiye = 100;
    return c;
  }
  static TMusteri ozGida() {
    TMusteri c;
    c.FirmaAdi = "Öz Gıda";
    c.KartNo = 6;
    c.FiyatGrubu = 1;
    return c;
  }

  std::unique_ptr<DocumentEditor> editor(int kind, const TMusteri& customer) {
    return std::make_unique<DocumentEditor>(*dm_, rights, kind, customer);
  }

  TUserRights rights{};

 private:
  zt::test::TempDir home_;
  RecordingFeedback feedback_;
  std::unique_ptr<TztDM> dm_;
};

// A fixed moment for the records of a save: 14.03.2026 09:26:53.589 local time.
inline wire::CivilDateTime saveMoment() {
  return {2026, 3, 14, 9, 26, 53, 589};
}

}  // namespace zt::mobile::ops::test
