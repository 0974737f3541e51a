/*
 * Constructs the adapter and gives the base forms of its optional operations. The stream builders
 * shown write nothing, a new stock posts nothing and gives -1 numbers, and the vehicle-loading
 * prefix is empty. Warehouse and cash box come from the program folder's store file.
 */
#include "server/adapters/universal_data_mod.h"

#include "net/log.h"
#include "server/core/settings_store.h"

namespace zt::adapters {
namespace {

void writeToLog(const std::string& text) {
  log::error(text);
}

}  // namespace

TztUniversalDataMod::TztUniversalDataMod(std::unique_ptr<erp::ErpConnection> connection,
                                         AdapterOptions options)
    : FExeDir(std::move(options.exeDir)),
      FProgramArgs(std::move(options.programArgs)),
      conn_(std::move(connection)),
      notifyOperator_(options.notifyOperator ? std::move(options.notifyOperator) : writeToLog) {
  // ExecQuery and conn() dereference conn_, so a null connection is refused here.
  if (!conn_) throw std::invalid_argument("adapter created without an ERP connection");
  readSettings();
}

TztUniversalDataMod::~TztUniversalDataMod() = default;

std::string TztUniversalDataMod::GetTablePrefixForAracYukleme() {
  return {};
}

void TztUniversalDataMod::CreateMuadilKodStream(Bytes&) {}

void TztUniversalDataMod::CreatePictureStream(Bytes&, const std::string&) {}

void TztUniversalDataMod::CreateFaturaStream(Bytes&, const std::string&) {}

void TztUniversalDataMod::CreateEnvanterStream(Bytes&) {}

void TztUniversalDataMod::CreateStokHareketTanimStream(Bytes&) {}

void TztUniversalDataMod::ReadYeniStok(ByteView, std::int64_t& StokNo, std::int64_t& BirimNo) {
  StokNo = -1;
  BirimNo = -1;
}

void TztUniversalDataMod::ReadDepoKasa(int PID, int& DepoID, int& KasaID) {
  core::TsqliteDM store;
  // The store is opened afresh on each call; nothing is kept between calls.
  store.ConnectToDB(core::TsqliteDM::storePath(FExeDir, core::StoreFile::Main));
  store.ReadDepoKasa(PID, DepoID, KasaID);
}

}  // namespace zt::adapters
