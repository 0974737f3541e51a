#pragma once
// The adapter for the ZENTARO ERP on SQL Server: the catalog database names the company's
// period database, master data comes from ZENTARO's own tables by column name, and documents
// are posted into ZENTARO's document tables with its numbering and recalculations.
#include <cstdint>
#include <memory>
#include <string>

#include "server/adapters/universal_data_mod.h"

namespace zt::adapters {

class TztZentaroDataMod : public TztUniversalDataMod {
 public:
  // Base creation, then the count-file separator is ";" whatever the settings say.
  TztZentaroDataMod(std::unique_ptr<erp::ErpConnection> connection, AdapterOptions options);

  // Connects to FDatabaseName (the catalog), looks up the period database of FFirmaAdi and
  // FDonemAdi and reconnects to it; stays disconnected when either name is missing. Then the
  // download filters get their columns.
  void ConnectToDB() override;

  // Pages of 128 rows with a key above `uS`; a `uS` that is not a whole number gives nothing.
  void CreateStokStream(Bytes& S, const std::string& uS) override;
  void CreateBirimStream(Bytes& S, const std::string& uS) override;
  void CreateCariStream(Bytes& S, const std::string& uS) override;
  void CreateDepoStream(Bytes& S) override;
  // A staff member's DEPOKARTNO and DEPO fill each other in when one of them is below 1.
  void CreatePersonelStream(Bytes& S) override;
  void CreateBayrakKodStream(Bytes& S) override;
  void CreateMuadilKodStream(Bytes& S) override;
  // The next stock card above `uS` that has a picture: its number, then the picture bytes.
  void CreatePictureStream(Bytes& S, const std::string& uS) override;
  void CreateEnvanterStream(Bytes& S) override;
  void CreateStokHareketTanimStream(Bytes& S) override;
  void CreateEkstreStream(std::int32_t CariID, Bytes& S) override;

  // Posts a trade document as one batch through ExecQuery (a failing batch is rolled back and
  // written to "HATALI.SQL"). Throws erp::ErpError, posting nothing, when a line names a stock
  // card that does not exist.
  void ReadFatura(TFaturaTip tip, ByteView S) override;
  // Posts a warehouse document ("B" + 8 digits numbering) as one batch through ExecQuery.
  void ReadDepoHareket(TDepoHareketTip tip, ByteView S) override;
  // Posts a collection as one batch on conn(); a failing batch is rolled back and written to
  // "ZENTARO_HATA.SQL" with the time and the error on top, and is not raised. `tip` is ignored.
  void ReadCariIslem(int tip, ByteView S) override;
  // Creates a stock card with its first unit; both new numbers come back. Failures propagate.
  void ReadYeniStok(ByteView S, std::int64_t& StokNo, std::int64_t& BirimNo) override;

  // No vehicle-loading list screen: empty text.
  std::string CreateAracYuklemeListSQL() override;
  std::string SelectCariSQL(const std::string& EID) override;
  std::string ReadCariSQL(const std::string& EID) override;
  std::string SelectPersonelSQL() override;
  std::string SelectDepoSQL() override;
  std::string SelectKasaSQL() override;
  std::string SelectStokSQL(int DepoID) override;

 private:
  // Connects `conn()` to `database` on FServer with the configured login.
  void connectTo(const std::string& database);
  // Opens `sql` on a query of its own and calls `onRow` for every row.
  template <class OnRow>
  void forEachRow(const std::string& sql, OnRow onRow);

  // The download filters' operator parts as creation read them; ConnectToDB puts the column
  // before them.
  std::string cariFilterOperator_;
  std::string stokFilterOperator_;
};

// Column of the customer / stock download filter for a FIELD index; empty when the index names
// no column.
std::string zentaroCustomerFilterColumn(int field);
std::string zentaroStockFilterColumn(int field);

}  // namespace zt::adapters
