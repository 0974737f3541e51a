#pragma once
// A terminal folder for the upload tests: settings pointing at a port on loopback, a freshly
// created "ZENTARO.DB", the data module on it, and builders of unsent documents that refer to
// the demo ERP's master data (stock card 1 with its main unit 1, customer 1, warehouses 1 and 2,
// staff member 1).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_schema.h"
#include "mobile/core/send_thread.h"
#include "mobile/core/terminal_data_module.h"
#include "support/test_paths.h"

namespace zt::mobile::upload_test {

inline constexpr UploadTiming kNoWaits{std::chrono::milliseconds(0), std::chrono::milliseconds(0),
                                       std::chrono::milliseconds(0)};

class Terminal {
 public:
  explicit Terminal(std::uint16_t port, ConnectionLimits limits = {}) {
    std::ofstream(settingsFilePath(home_.path()))
        << "[SERVER]\nIP=127.0.0.1\nPort=" << port << "\n";
    dm_ = std::make_unique<TztDM>(home_.path(), feedback_, limits);
    CreateDatabase(dm_->databasePath());
    dm_->openStandardDatabase();
  }

  TztDM& dm() { return *dm_; }
  LocalDatabase& db() { return dm_->db(); }
  void exec(const std::string& sql) { db().execute(sql); }
  std::int64_t value(const std::string& sql) { return db().scalarInteger(sql); }

  UploadReport cycle() {
    TSendThread upload(*dm_, kNoWaits);
    return upload.UploadCycle();
  }

 private:
  test::TempDir home_;
  SilentFeedback feedback_;
  std::unique_ptr<TztDM> dm_;
};

// A document header of table "TBL" + stem + "BASLIK" with one line on `stokId` / `birimId`.
inline void insertDocument(Terminal& terminal, const std::string& stem, int kartNo,
                           const std::string& belgeNo, int stokId = 1, int birimId = 1,
                           const std::string& entegre = "0", int cariId = 1) {
  const bool warehouse = stem == "DEPOHAREKET" || stem == "DEPOKABUL" || stem == "STOKHAREKET";
  const std::string k = formatInteger(kartNo);
  terminal.exec("INSERT INTO TBL" + stem +
                "BASLIK (KARTNO, BELGENO, CARIID, DEPOID, PERSONELID, TUTARI, KDV, TARIH, "
                "KAYITTARIHI, VADE, AY, YIL, DELETED, ENTEGRE" +
                (warehouse ? ", GIRDEPOID" : "") + ") VALUES (" + k + ", " + sqlQuote(belgeNo) +
                ", " + formatInteger(cariId) +
                ", 1, 1, 12.5, 2.25, '2026-03-02 10:15:00', '2026-03-02 10:15:30', "
                "'2026-04-01 00:00:00', 3, 2026, 0, " +
                entegre + (warehouse ? ", 2" : "") + ")");
  terminal.exec("INSERT INTO TBL" + stem +
                "HAREKET (FATURAID, STOKID, BIRIMID, MIKTARI, KDV, FIYATI, SIRANO) VALUES (" + k +
                ", " + formatInteger(stokId) + ", " + formatInteger(birimId) + ", 2, 18, 6.25, 1)");
}

// A unit row of `stokId` on the terminal (the demo ERP's units carry the same numbers); a unit
// may have several rows, one per barcode.
inline void insertUnit(Terminal& terminal, int kartNo, int stokId, const std::string& barcode) {
  terminal.exec("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN) VALUES (" +
                formatInteger(kartNo) + ", " + formatInteger(stokId) + ", " + sqlQuote(barcode) +
                ", 'ADET', 1)");
}

// The report of one upload kind of a cycle.
inline const UploadKindReport& kindOf(const UploadReport& report, const std::string& command) {
  for (const UploadKindReport& kind : report.kinds) {
    if (kind.command == command) return kind;
  }
  throw std::out_of_range("no kind " + command);
}

}  // namespace zt::mobile::upload_test
