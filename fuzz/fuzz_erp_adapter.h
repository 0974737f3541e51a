#pragma once
// The command-handler fuzzer's ERP adapter. What is fuzzed is the handler, and an input may
// repeat a command hundreds of times, so the ERP side is kept light: downloads and the delivery
// note lookup come from a few records in memory, postings read their blocks with the real
// readers but write nothing. The handler's own statements (the posting frame, the row of posted
// uploads, label check-out and release, invoice serial lists) and the base adapter's vehicle
// loading run on the embedded engine over a database on the memory file system. (The tests'
// adapter, over the ERP test double's regular-expression rewrites of every statement, took most
// of each run.)
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/picture_block.h"
#include "common/wire_records.h"
#include "server/adapters/universal_data_mod.h"

namespace zt::fuzz {

class FuzzErpAdapter : public adapters::TztUniversalDataMod {
 public:
  // Creates the ERP database in `erpFolder` (which must not hold one yet) with the server's own
  // tables as start-up makes them from the settings of `exeDir` (two labels to check out among
  // them) and the vehicle-loading tables.
  // Paged downloads answer `pageSize` rows at a time. Throws erp::ErpError.
  FuzzErpAdapter(const std::filesystem::path& erpFolder, const std::filesystem::path& exeDir,
                 int pageSize);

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
  erp::ConnectParams erpParams_;
  int pageSize_;
  std::vector<wire::TStokRec> stocks_;
  std::vector<wire::TBirimRec> units_;
  std::vector<wire::TCariRec> customers_;
  std::vector<wire::TDepoRec> warehouses_;
  std::vector<wire::TPersonelRec> staff_;
  std::vector<wire::PictureBlock> pictures_;
  std::vector<wire::TEkstreRec> statement_;  // of customer 3
  std::int64_t lastStock_ = 6;
  std::int64_t lastUnit_ = 6;
};

}  // namespace zt::fuzz
