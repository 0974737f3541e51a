/*
 * Generates the DDL for ZENTARO's document tables from one constant table of eleven document
 * kinds. For each kind, headerTable and lineTable emit a header and a line table whose extra
 * columns depend on the kind's shape, and the fixed collection tables are appended after all
 * kinds. The same table also answers lookups from an uploaded document kind to its ZENTARO
 * description.
 */
#include <stdexcept>
#include <string>

#include "server/adapters/zentaro_schema_parts.h"

namespace zt::adapters {

namespace {

// Entries are matched by their uploaded kind, and their `part` names the tables. Their order here
// is the order in which the tables appear in the script.
constexpr ZentaroDocumentKind kKinds[] = {
    {TFaturaTip::ftAlis, "ALFAT", 13, HeaderShape::Trade, StockEffect::In, AccountEffect::Credit, "Alış Faturası"},
    {TFaturaTip::ftSatis, "SATFAT", 12, HeaderShape::Trade, StockEffect::Out, AccountEffect::Debit, "Satış Faturası"},
    {TFaturaTip::ftAlisIade, "ALFATIADE", 15, HeaderShape::Trade, StockEffect::Out, AccountEffect::Debit,
     "Alış İade Faturası"},
    {TFaturaTip::ftSatisIade, "SATFATIADE", 14, HeaderShape::Trade, StockEffect::In, AccountEffect::Credit,
     "Satış İade Faturası"},
    {TFaturaTip::ftAlisIrsaliye, "ALIRS", 73, HeaderShape::Waybill, StockEffect::In, AccountEffect::None, "Alış İrsaliyesi"},
    {TFaturaTip::ftSatisIrsaliye, "SATIRS", 72, HeaderShape::Waybill, StockEffect::Out, AccountEffect::None, "Satış İrsaliyesi"},
    {TFaturaTip::ftAlinanSiparis, "ALSIP", 43, HeaderShape::Trade, StockEffect::None, AccountEffect::None, "Alınan Sipariş"},
    {TFaturaTip::ftVerilenSiparis, "VERSIP", 44, HeaderShape::Trade, StockEffect::None, AccountEffect::None, "Verilen Sipariş"},
    {TDepoHareketTip::dhtDepoHareket, "DEPOHAREKET", 18, HeaderShape::Warehouse, StockEffect::Transfer, AccountEffect::None,
     "Depo Transferi"},
    {TDepoHareketTip::dhtDepoKabul, "DEPOKABUL", 70, HeaderShape::Warehouse, StockEffect::Transfer, AccountEffect::None,
     "Depo Kabul"},
    {TDepoHareketTip::dhtStokHareket, "STOKHAREKET", 110, HeaderShape::StockMove, StockEffect::ByMoveType, AccountEffect::None,
     "Stok Hareketi"},
};

// Type of every amount column built here. The collection tables spell out DECIMAL(18,8)
// themselves, so a change here does not reach them.
constexpr const char* kMoney = "DECIMAL(18,8)";

// Every column ends with ",\n". That is valid only because each table text adds a final line after
// the last addColumn.
void addColumn(std::string& sql, const char* name, const std::string& type) {
  sql += "  ";
  sql += name;
  sql += ' ';
  sql += type;
  sql += ",\n";
}

std::string headerTable(const ZentaroDocumentKind& kind) {
  // Example: the part "ALFAT" gives TBLALFATBASLIK.
  const std::string table = std::string("TBL") + kind.part + "BASLIK";
  std::string sql = "CREATE TABLE " + table + " (\n";
  addColumn(sql, "KARTNO", "INT NOT NULL");
  addColumn(sql, "CARIID", "INT");
  addColumn(sql, "TUTARI", kMoney);
  addColumn(sql, "BELGENO", "NVARCHAR(32)");
  addColumn(sql, "ACIKLAMA", "NVARCHAR(255)");
  addColumn(sql, "TARIH", "DATETIME");
  addColumn(sql, "ISKONTOTIP", "INT");
  for (const char* money :
       {"ALTISKONTO1Y", "ALTISKONTO2Y", "ALTISKONTO1", "ALTISKONTO2", "SATIRISKONTOSU"}) {
    addColumn(sql, money, kMoney);
  }
  for (const char* code : {"OZELKOD1", "OZELKOD2", "OZELKOD3", "OZELKOD4", "OZELKOD5"}) {
    addColumn(sql, code, "NVARCHAR(255)");
  }
  addColumn(sql, "DOVIZID", "INT");
  addColumn(sql, "KUR", kMoney);
  addColumn(sql, "DEPOID", "INT");
  // Warehouse transfers and stock moves are the two shapes that carry a receiving warehouse
  // (GIRDEPOID) and a KAPANDI flag.
  const bool warehouse =
      kind.shape == HeaderShape::Warehouse || kind.shape == HeaderShape::StockMove;
  if (warehouse) addColumn(sql, "GIRDEPOID", "INT");
  addColumn(sql, "PERSONELID", "INT");
  addColumn(sql, "CARIDOVIZTUTARI", kMoney);
  addColumn(sql, "KDV", kMoney);
  addColumn(sql, "AY", "INT");
  addColumn(sql, "YIL", "INT");
  addColumn(sql, "DELETED", "INT NOT NULL DEFAULT 0");
  addColumn(sql, "KAYITTARIHI", "DATETIME");
  addColumn(sql, "VADE", "DATETIME");
  addColumn(sql, "MASRAF", kMoney);
  addColumn(sql, "ENTEGRE", "INT DEFAULT 0");
  // A waybill that has been invoiced no longer moves stock by itself: its invoice does.
  if (kind.shape == HeaderShape::Waybill) addColumn(sql, "FATURALASTI", "INT NOT NULL DEFAULT 0");
  if (warehouse) addColumn(sql, "KAPANDI", "INT DEFAULT 0");
  // Only stock-move headers store their own move type, because their stock effect depends on it.
  if (kind.shape == HeaderShape::StockMove) addColumn(sql, "ISLEMTIPI", "INT");
  // The key line comes last, which closes the trailing comma of the final addColumn.
  sql += "  PRIMARY KEY (KARTNO)\n);\n";
  sql += "CREATE INDEX " + table + "_CARIID ON " + table + " (CARIID);\n";
  return sql;
}

std::string lineTable(const ZentaroDocumentKind& kind) {
  // Example: "ALFAT" gives TBLALFATHAREKET. Lines point to their header's KARTNO through FATURAID.
  const std::string table = std::string("TBL") + kind.part + "HAREKET";
  std::string sql = "CREATE TABLE " + table + " (\n";
  // The line ID is assigned by the database on insert, unlike the header KARTNO.
  addColumn(sql, "ID", "INT IDENTITY(1,1) NOT NULL");
  addColumn(sql, "FATURAID", "INT NOT NULL");
  addColumn(sql, "STOKID", "INT");
  addColumn(sql, "BIRIMID", "INT");
  addColumn(sql, "MIKTARI", kMoney);
  addColumn(sql, "KDV", kMoney);
  addColumn(sql, "KDVTUTARI", kMoney);
  for (const char* discount : {"ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4"}) {
    addColumn(sql, discount, kMoney);
  }
  addColumn(sql, "FIYATI", kMoney);
  addColumn(sql, "DOVIZID", "INT");
  addColumn(sql, "KUR", kMoney);
  addColumn(sql, "ISKONTOTOPLAMI", kMoney);
  addColumn(sql, "SIRANO", "INT");
  addColumn(sql, "SERINO", "NVARCHAR(64)");
  addColumn(sql, "DEPOID", "INT");
  addColumn(sql, "PERSONEL", "INT");
  // The same two shapes as the warehouse header columns get a TESLIMALINAN amount on their lines.
  if (kind.shape == HeaderShape::Warehouse || kind.shape == HeaderShape::StockMove) {
    addColumn(sql, "TESLIMALINAN", kMoney);
  }
  // Last column: no trailing comma.
  sql += "  MALIYET ";
  sql += kMoney;
  sql += "\n);\n";
  // Indexed so that a document's lines, and a stock's lines, can be found without a full scan.
  sql += "CREATE INDEX " + table + "_FATURAID ON " + table + " (FATURAID);\n";
  sql += "CREATE INDEX " + table + "_STOKID ON " + table + " (STOKID);\n";
  return sql;
}

// Fixed text: collections do not vary by kind, so they are written out in full. TBLCARIGIRIS is
// the header, and the four detail tables refer to it through BASLIKID.
const char* const kCollectionTables = R"sql(CREATE TABLE TBLCARIGIRIS (
  KARTNO INT NOT NULL,
  KASA INT,
  ACIKLAMA NVARCHAR(64),
  BELGENO NVARCHAR(32),
  TARIH DATETIME,
  CARIID INT,
  PERSONELID INT,
  DOVIZID INT,
  KUR DECIMAL(18,8),
  TUTARI DECIMAL(18,8),
  CARIDOVIZTUTARI DECIMAL(18,8),
  OZELKOD1 NVARCHAR(255),
  OZELKOD2 NVARCHAR(255),
  OZELKOD3 NVARCHAR(255),
  OZELKOD4 NVARCHAR(255),
  OZELKOD5 NVARCHAR(255),
  KAYITTARIHI DATETIME,
  DELETED INT NOT NULL DEFAULT 0,
  YIL INT,
  AY INT,
  PRIMARY KEY (KARTNO)
);
CREATE INDEX TBLCARIGIRIS_CARIID ON TBLCARIGIRIS (CARIID);
CREATE TABLE TBLCARIGIRISDETAY (
  ID INT IDENTITY(1,1) NOT NULL,
  BASLIKID INT NOT NULL,
  ISLEM INT,
  PORTFOYNO NVARCHAR(32),
  ACIKLAMA NVARCHAR(255),
  VADE DATETIME,
  TUTAR DECIMAL(18,8),
  DOVIZID INT,
  KUR DECIMAL(18,8),
  SIRANO INT
);
CREATE INDEX TBLCARIGIRISDETAY_BASLIKID ON TBLCARIGIRISDETAY (BASLIKID);
CREATE TABLE TBLCEKGIRIS (
  ID INT IDENTITY(1,1) NOT NULL,
  BASLIKID INT NOT NULL,
  BANKA NVARCHAR(255),
  SUBE NVARCHAR(255),
  HESAPNO NVARCHAR(255),
  BELGENO NVARCHAR(255),
  PORTFOYNO NVARCHAR(32),
  KESIDEYERI NVARCHAR(255),
  KESIDEEDEN NVARCHAR(255),
  KESIDETARIHI DATETIME,
  CIROEDEN NVARCHAR(255),
  TUTARI DECIMAL(18,8),
  VADE DATETIME,
  KUR DECIMAL(18,8),
  DOVIZID INT,
  STATUS INT,
  KAYITTARIHI DATETIME,
  SIRANO INT,
  ODENEN DECIMAL(18,8)
);
CREATE INDEX TBLCEKGIRIS_BASLIKID ON TBLCEKGIRIS (BASLIKID);
CREATE TABLE TBLSENETGIRIS (
  ID INT IDENTITY(1,1) NOT NULL,
  BASLIKID INT NOT NULL,
  KESIDEYERI NVARCHAR(255),
  KESIDEEDEN NVARCHAR(255),
  KESIDETARIHI DATETIME,
  SEHIR NVARCHAR(255),
  VERGIDAIRESI NVARCHAR(255),
  VERGINOSU NVARCHAR(255),
  CIROEDEN NVARCHAR(255),
  BELGENO NVARCHAR(255),
  PORTFOYNO NVARCHAR(32),
  ADRES1 NVARCHAR(255),
  ADRES2 NVARCHAR(255),
  TUTARI DECIMAL(18,8),
  VADE DATETIME,
  KUR DECIMAL(18,8),
  DOVIZID INT,
  STATUS INT,
  KAYITTARIHI DATETIME,
  SIRANO INT,
  ODENEN DECIMAL(18,8)
);
CREATE INDEX TBLSENETGIRIS_BASLIKID ON TBLSENETGIRIS (BASLIKID);
CREATE TABLE TBLVISAGIRIS (
  ID INT IDENTITY(1,1) NOT NULL,
  BASLIKID INT NOT NULL,
  PORTFOYNO NVARCHAR(32),
  BANKA INT,
  KARTADI NVARCHAR(255),
  KARTNOSU NVARCHAR(255),
  BELGENO NVARCHAR(255),
  ONAYKODU NVARCHAR(255),
  SONKULLANMATARIHI DATETIME,
  ISLEMTARIHI DATETIME,
  TUTARI DECIMAL(18,8),
  TAKSITSAYISI INT,
  STATUS INT,
  KAYITTARIHI DATETIME,
  SIRANO INT
);
CREATE INDEX TBLVISAGIRIS_BASLIKID ON TBLVISAGIRIS (BASLIKID);
)sql";

}  // namespace

std::span<const ZentaroDocumentKind> zentaroDocumentKinds() {
  return kKinds;
}

// Linear search over the kinds; the first entry with that uploaded kind wins. A kind that is not
// in the table throws std::invalid_argument.
const ZentaroDocumentKind& zentaroDocumentKind(UploadedDocumentKind uploaded) {
  for (const ZentaroDocumentKind& kind : kKinds) {
    if (kind.uploaded == uploaded) return kind;
  }
  throw std::invalid_argument("unknown document kind");
}

std::string zentaroDocumentTablesSql() {
  std::string sql;
  // Each kind contributes its header table, then its line table, together with their indexes. The
  // collection tables follow after every kind.
  for (const ZentaroDocumentKind& kind : kKinds) {
    sql += headerTable(kind);
    sql += lineTable(kind);
  }
  sql += kCollectionTables;
  return sql;
}

}  // namespace zt::adapters
