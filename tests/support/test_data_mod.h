#pragma once
// A small ERP adapter for tests: a handful of tables in the ERP test double, the download
// operations paging over them and the postings written as one batch each, like a real adapter.
#include <filesystem>
#include <memory>

#include "server/adapters/universal_data_mod.h"
#include "support/sqlite_erp_double.h"

namespace zt::test {

class TestDataMod : public adapters::TztUniversalDataMod {
 public:
  // Creates the test ERP tables (and the label, yarn and invoice-serial tables named by the
  // settings of `exeDir`) in `erp` unless they exist. `pageSize` bounds the paged downloads.
  TestDataMod(std::unique_ptr<SqliteErpDouble> erp, const std::filesystem::path& exeDir,
              int pageSize = 128);

  SqliteErpDouble& erp() { return erp_; }

  void ConnectToDB() override;
  void CreateStokStream(Bytes& S, const std::string& uS) override;
  void CreateBirimStream(Bytes& S, const std::string& uS) override;
  void CreateCariStream(Bytes& S, const std::string& uS) override;
  void CreateDepoStream(Bytes& S) override;
  void CreatePersonelStream(Bytes& S) override;
  void CreatePictureStream(Bytes& S, const std::string& uS) override;
  void CreateFaturaStream(Bytes& S, const std::string& BelgeNo) override;
  void ReadDepoHareket(adapters::TDepoHareketTip tip, ByteView S) override;
  void ReadFatura(adapters::TFaturaTip tip, ByteView S) override;
  void ReadYeniStok(ByteView S, std::int64_t& StokNo, std::int64_t& BirimNo) override;
  void CreateEkstreStream(std::int32_t CariID, Bytes& S) override;
  void ReadCariIslem(int tip, ByteView S) override;
  std::string CreateAracYuklemeListSQL() override { return {}; }
  std::string SelectCariSQL(const std::string& EID) override;
  std::string ReadCariSQL(const std::string& EID) override;
  std::string SelectPersonelSQL() override;
  std::string SelectDepoSQL() override;
  std::string SelectKasaSQL() override;
  std::string SelectStokSQL(int DepoID) override;

 private:
  SqliteErpDouble& erp_;
  int pageSize_;
};

// Test ERP rows.
void addStock(SqliteErpDouble& erp, int kartno, const std::string& code, const std::string& name);
void addCustomer(SqliteErpDouble& erp, int kartno, const std::string& code,
                 const std::string& name);
void addLabel(SqliteErpDouble& erp, const std::string& table, const std::string& serial,
              const std::string& barcode);

}  // namespace zt::test
