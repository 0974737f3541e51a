/*
 * Shared test support. BaseOnlyAdapter derives from TztUniversalDataMod, supplies every hook the
 * base leaves to a product and exposes the fields the base read at creation. AdapterFixture writes
 * an optional ZENTARO.DAT into a fresh scratch folder, creates a SqliteErpDouble there, hands it
 * to the adapter and collects the texts sent to the operator. The settings file is written before
 * the adapter is constructed, because creation is when the settings are read.
 */
#pragma once
// An adapter with only the base behaviour, over the SQLite ERP double in a scratch program
// folder. Operations that every ERP product must supply throw NotSupportedError.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "server/adapters/universal_data_mod.h"
#include "support/sqlite_erp_double.h"
#include "support/test_paths.h"

namespace zt::test {

// Overriding every pure hook makes the base class instantiable, and the accessors give the tests
// direct reads of its fields.
class BaseOnlyAdapter : public adapters::TztUniversalDataMod {
 public:
  using TztUniversalDataMod::TztUniversalDataMod;

  void ConnectToDB() override { unsupported(); }
  void CreateStokStream(Bytes&, const std::string&) override { unsupported(); }
  void CreateBirimStream(Bytes&, const std::string&) override { unsupported(); }
  void CreateCariStream(Bytes&, const std::string&) override { unsupported(); }
  void CreateDepoStream(Bytes&) override { unsupported(); }
  void CreatePersonelStream(Bytes&) override { unsupported(); }
  void ReadDepoHareket(adapters::TDepoHareketTip, ByteView) override { unsupported(); }
  void ReadFatura(adapters::TFaturaTip, ByteView) override { unsupported(); }
  void CreateEkstreStream(std::int32_t, Bytes&) override { unsupported(); }
  void ReadCariIslem(int, ByteView) override { unsupported(); }
  std::string CreateAracYuklemeListSQL() override { return {}; }
  std::string SelectCariSQL(const std::string&) override { unsupported(); }
  std::string ReadCariSQL(const std::string&) override { unsupported(); }
  std::string SelectPersonelSQL() override { unsupported(); }
  std::string SelectDepoSQL() override { unsupported(); }
  std::string SelectKasaSQL() override { unsupported(); }
  std::string SelectStokSQL(int) override { unsupported(); }
  // Returns whatever prefix a test sets, so the vehicle-loading tables are created under a known
  // name.
  std::string GetTablePrefixForAracYukleme() override { return tablePrefix; }

  // What creation read, for the settings tests.
  std::string tablePrefix;
  const std::string& server() const { return FServer; }
  const std::string& user() const { return FUser; }
  const std::string& password() const { return FPassword; }
  const std::string& databaseName() const { return FDatabaseName; }
  const std::string& firmaAdi() const { return FFirmaAdi; }
  const std::string& donemAdi() const { return FDonemAdi; }
  std::string& firma() { return FFirma; }
  std::string& donem() { return FDonem; }
  const std::string& depoID() const { return FDepoID; }
  const std::string& kasaID() const { return FKasaID; }
  bool tumCariler() const { return FTumCariler; }
  bool birimDonustur() const { return FBirimDonustur; }
  const std::string& countSeparator() const { return FBarkodSeperatorForSayim; }
  int cariField() const { return FReadCariField; }
  int stokField() const { return FReadStokField; }
  const std::string& cariFilter() const { return FReadCariFilter; }
  const std::string& stokFilter() const { return FReadStokFilter; }
  const std::string& cariValue() const { return FCariFilterFldValue; }
  const std::string& stokValue() const { return FStokFilterFldValue; }
  // Forwards to the base filterCondition so tests can call it without an adapter instance.
  static std::string condition(const std::string& column, const std::string& part) {
    return filterCondition(column, part);
  }

 private:
  // Shared by every stub; [[noreturn]] lets the string-returning stubs compile without a return
  // statement.
  [[noreturn]] static void unsupported() {
    throw adapters::NotSupportedError("not supported by the base adapter");
  }
};

// A scratch program folder with an optional ZENTARO.DAT, the ERP double in it, and the adapter.
struct AdapterFixture {
  // An empty settings string means no ZENTARO.DAT at all, which the default-value tests rely on.
  explicit AdapterFixture(const std::string& settings = {},
                          std::vector<std::string> programArgs = {}) {
    if (!settings.empty()) writeFile("ZENTARO.DAT", settings);
    auto connection = std::make_unique<SqliteErpDouble>(home() / "erp.sqlite");
    // The raw pointer is taken before ownership moves into the adapter, so tests can still drive
    // the double directly.
    erp = connection.get();
    adapters::AdapterOptions options;
    options.exeDir = home();
    options.programArgs = std::move(programArgs);
    // The callback captures this, so notices land in this fixture object only.
    options.notifyOperator = [this](const std::string& text) { notices.push_back(text); };
    adapter = std::make_unique<BaseOnlyAdapter>(std::move(connection), std::move(options));
  }

  const std::filesystem::path& home() const { return dir.path(); }

  void writeFile(const std::string& name, const std::string& content) const {
    std::ofstream(home() / name, std::ios::binary) << content;
  }
  // Reads bytes unchanged, so tests can compare CRLF and non-UTF-8 bytes exactly.
  std::string readFile(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The first column of the first row of `sql` on the double, as text ("" for none).
  std::string value(const std::string& sql) const {
    // Runs on the double itself, bypassing the adapter and its transaction handling.
    auto rows = erp->open(sql);
    return rows->next() ? rows->firstText() : std::string();
  }

  TempDir dir;                     // declared first: outlives the adapter and its database file
  SqliteErpDouble* erp = nullptr;  // owned by the adapter
  // Each text passed to notifyOperator, in the order it was sent.
  std::vector<std::string> notices;
  std::unique_ptr<BaseOnlyAdapter> adapter;
};

}  // namespace zt::test
