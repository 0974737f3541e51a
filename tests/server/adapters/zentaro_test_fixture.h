#pragma once
// A ZENTARO installation for adapter tests: the catalog and one period database as embedded
// databases in a scratch folder, which is also the program folder holding "ZENTARO.DAT".
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/record_layout.h"
#include "server/adapters/zentaro_data_mod.h"
#include "server/adapters/zentaro_schema.h"
#include "server/erpdb/embedded_connection.h"
#include "support/test_paths.h"

namespace zt::test {

inline constexpr const char* kZentaroCatalog = "ZENTARO";
inline constexpr const char* kZentaroPeriod = "ZENTARO_001_2026";

class ZentaroAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* database : {kZentaroCatalog, kZentaroPeriod}) {
      std::filesystem::copy_file(erp::EmbeddedConnection::databaseFile(templateFolder(), database),
                                 erp::EmbeddedConnection::databaseFile(dir_.path(), database));
    }
    period_.connect({dir_.path().string(), kZentaroPeriod, "", ""});
  }

  // Writes "ZENTARO.DAT" pointing at the scratch databases; `extra` is appended as it is.
  void writeSettings(const std::string& extra = {}, const std::string& firma = "001",
                     const std::string& database = kZentaroCatalog) {
    std::ofstream ini(dir_.path() / "ZENTARO.DAT", std::ios::trunc);
    ini << "[DATABASE]\nSERVER=" << dir_.path().string() << "\nDATABASE=" << database
        << "\nFIRMAADI=" << firma << "\nDONEMADI=2026\n"
        << extra;
  }

  // A connected adapter over the settings written so far (default settings when none).
  adapters::TztZentaroDataMod& adapter() {
    if (!adapter_) {
      if (!std::filesystem::exists(dir_.path() / "ZENTARO.DAT")) writeSettings();
      adapter_ = std::make_unique<adapters::TztZentaroDataMod>(
          std::make_unique<erp::EmbeddedConnection>(),
          adapters::AdapterOptions{dir_.path(), {}, [](const std::string&) {}});
      adapter_->ConnectToDB();
    }
    return *adapter_;
  }

  void exec(const std::string& sql) { period_.execute(sql); }

  std::string text(const std::string& sql) {
    auto rows = period_.open(sql);
    if (!rows->next()) return "<no row>";
    return rows->firstText();
  }

  double number(const std::string& sql) {
    auto rows = period_.open(sql);
    if (!rows->next()) return -999999;
    return rows->number(rows->columns().front().name);
  }

  std::int64_t integer(const std::string& sql) {
    auto rows = period_.open(sql);
    if (!rows->next()) return -999999;
    return rows->integer(rows->columns().front().name);
  }

  // The first column of the first row as a wire date.
  double dateTime(const std::string& sql) {
    auto rows = period_.open(sql);
    if (!rows->next()) return -999999;
    return rows->dateTime(rows->columns().front().name);
  }

  // Every row of `sql` as its columns' texts joined by "|".
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> result;
    auto set = period_.open(sql);
    while (set->next()) {
      std::string line;
      for (const auto& column : set->columns()) {
        if (!line.empty()) line += "|";
        line += set->text(column.name);
      }
      result.push_back(line);
    }
    return result;
  }

  const std::filesystem::path& folder() const { return dir_.path(); }

 private:
  // The catalog with two companies (001 with its period database, 002 naming a database that
  // does not exist) and an empty period database, built once and copied for every test.
  static const std::filesystem::path& templateFolder() {
    static const TempDir folder;
    static const bool built = [] {
      erp::EmbeddedConnection::createDatabase(folder.path(), kZentaroCatalog);
      erp::EmbeddedConnection::createDatabase(folder.path(), kZentaroPeriod);
      erp::EmbeddedConnection catalog;
      catalog.connect({folder.path().string(), kZentaroCatalog, "", ""});
      adapters::runSqlScript(catalog, adapters::zentaroCatalogSchemaSql());
      catalog.execute(
          "Insert Into TBLFIRMALAR (ID, FIRMAKODU, FIRMAADI) Values (1, N'001', N'Demo'), (2, "
          "N'002', N'Other');\n"
          "Insert Into TBLDONEMLER (ID, FIRMAID, DONEMADI, DATABASEADI) Values (1, 1, N'2026', "
          "N'ZENTARO_001_2026'), (2, 2, N'2026', N'MISSING_DB');\n");
      erp::EmbeddedConnection period;
      period.connect({folder.path().string(), kZentaroPeriod, "", ""});
      adapters::runSqlScript(period, adapters::zentaroPeriodSchemaSql());
      return true;
    }();
    (void)built;
    return folder.path();
  }

  TempDir dir_;
  erp::EmbeddedConnection period_;
  std::unique_ptr<adapters::TztZentaroDataMod> adapter_;
};

template <class R>
std::vector<R> decodeAll(const Bytes& block) {
  return wire::readRecords<R>(block);
}

}  // namespace zt::test
