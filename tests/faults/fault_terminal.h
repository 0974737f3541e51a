#pragma once
// A simulated terminal for the fault tests: its own folder with settings pointing at a port on
// loopback, a fresh "ZENTARO.DB", and writers of unsent documents on the demo ERP's master data
// (stock card 1 with unit 1, customer 1, warehouses 1 and 2, staff member 1). Document numbers
// carry the terminal's name so that the ERP's rows can be told apart by BELGENO.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/send_thread.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/user_feedback.h"
#include "support/test_paths.h"

namespace zt::faults {

inline constexpr mobile::UploadTiming kNoWaits{
    std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};

// Short enough that a cut connection or a stopped server fails a kind quickly.
inline mobile::ConnectionLimits quickLimits() {
  mobile::ConnectionLimits limits;
  limits.connectTimeout = std::chrono::seconds(2);
  limits.readTimeout = std::chrono::seconds(20);
  return limits;
}

class FaultTerminal {
 public:
  FaultTerminal(std::string name, std::uint16_t port) : name_(std::move(name)) {
    std::ofstream(mobile::settingsFilePath(home_.path()))
        << "[SERVER]\nIP=127.0.0.1\nPort=" << port << "\n";
    dm_ = std::make_unique<mobile::TztDM>(home_.path(), feedback_, quickLimits());
    mobile::CreateDatabase(dm_->databasePath());
    dm_->openStandardDatabase();
  }

  const std::string& name() const { return name_; }
  mobile::TztDM& dm() { return *dm_; }
  mobile::LocalDatabase& db() { return dm_->db(); }
  void exec(const std::string& sql) { db().execute(sql); }
  std::int64_t value(const std::string& sql) { return db().scalarInteger(sql); }

  // Writes a sales invoice ("TBLSATFATBASLIK"), a warehouse transfer ("TBLDEPOHAREKETBASLIK")
  // or a collection ("TBLCARIGIRIS"); returns its BELGENO.
  std::string writeInvoice(int stokId = 1) { return writeDocument("SATFAT", "F", stokId); }
  std::string writeTransfer() { return writeDocument("DEPOHAREKET", "D", 1); }
  std::string writeCollection() {
    const int kartNo = ++collections_;
    const std::string belgeNo = name_ + "-T" + formatInteger(kartNo);
    exec(
        "INSERT INTO TBLCARIGIRIS (KARTNO, BELGENO, TARIH, CARIID, PERSONELID, TUTARI, KASA, "
        "KAYITTARIHI, ENTEGRE) VALUES (" +
        formatInteger(kartNo) + ", " + sqlQuote(belgeNo) +
        ", '2026-03-02 11:00:00', 1, 1, 50, 1, '2026-03-02 11:00:00', 0)");
    exec("INSERT INTO TBLCARIGIRISDETAY (BASLIKID, TUTAR, SIRANO, ISLEM) VALUES (" +
         formatInteger(kartNo) + ", 50, 1, 0)");
    return belgeNo;
  }
  // One of each of the three kinds.
  void writeMixed() {
    writeInvoice();
    writeCollection();
    writeTransfer();
  }

  // Documents (of the three kinds) not yet marked sent.
  std::int64_t unsent() {
    return value(
        "SELECT (SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE ENTEGRE = 0) + "
        "(SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE ENTEGRE = 0) + "
        "(SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ENTEGRE = 0)");
  }

  mobile::UploadReport cycle() {
    mobile::TSendThread upload(*dm_, kNoWaits);
    return upload.UploadCycle();
  }
  // Cycles until nothing is unsent, `maxCycles` at most; returns what is left unsent.
  std::int64_t cycleUntilSent(int maxCycles = 10) {
    for (int i = 0; i < maxCycles && unsent() > 0; ++i) cycle();
    return unsent();
  }

 private:
  std::string writeDocument(const std::string& stem, const std::string& mark, int stokId) {
    const bool warehouse = stem == "DEPOHAREKET";
    const int kartNo = ++(warehouse ? transfers_ : invoices_);
    const std::string k = formatInteger(kartNo);
    const std::string belgeNo = name_ + "-" + mark + k;
    exec("INSERT INTO TBL" + stem +
         "BASLIK (KARTNO, BELGENO, CARIID, DEPOID, PERSONELID, TUTARI, KDV, TARIH, KAYITTARIHI, "
         "VADE, AY, YIL, DELETED, ENTEGRE" +
         (warehouse ? ", GIRDEPOID" : "") + ") VALUES (" + k + ", " + sqlQuote(belgeNo) +
         ", 1, 1, 1, 12.5, 2.25, '2026-03-02 10:15:00', '2026-03-02 10:15:30', "
         "'2026-04-01 00:00:00', 3, 2026, 0, 0" +
         (warehouse ? ", 2" : "") + ")");
    exec("INSERT INTO TBL" + stem +
         "HAREKET (FATURAID, STOKID, BIRIMID, MIKTARI, KDV, FIYATI, SIRANO) VALUES (" + k + ", " +
         formatInteger(stokId) + ", 1, " + formatInteger(nextQuantity()) + ", 18, 6.25, 1)");
    return belgeNo;
  }

  // Unique across the terminals of a test: the ERP renumbers warehouse documents, their line's
  // quantity finds them again.
  static int nextQuantity() {
    static std::atomic<int> quantity{1000};
    return ++quantity;
  }

  std::string name_;
  test::TempDir home_;
  mobile::SilentFeedback feedback_;
  std::unique_ptr<mobile::TztDM> dm_;
  int invoices_ = 0;
  int transfers_ = 0;
  int collections_ = 0;
};

}  // namespace zt::faults
