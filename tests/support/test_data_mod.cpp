/*
 * A small ERP adapter over SqliteErpDouble. The constructor creates the test tables, and also the
 * server's own tables when TBLIPLIKCUVAL is missing, then clears the double's log so tests see
 * only their own statements. The Create*Stream methods read rows through conn() and append wire
 * records to S; the paged ones resume after the key passed as uS. The Read* methods decode an
 * upload and write it as one execute() batch, and the Select*SQL methods return fixed T-SQL for
 * the base class. The free add* helpers insert test rows.
 */
#include "support/test_data_mod.h"

#include "server/protocol/upload_posting.h"

#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/sql_text.h"
#include "common/wire_records.h"
#include "server/core/server_settings.h"

namespace zt::test {
namespace {

// IF NOT EXISTS keeps data when the file already holds the tables. INTEGER PRIMARY KEY columns are
// numbered by SQLite when an insert omits them, and ReadFatura and ReadYeniStok rely on that. The
// declared types decide the FieldType that describe() reports.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS TBLSTOKLAR (KARTNO INTEGER PRIMARY KEY, STOKKODU NVARCHAR(64), CINSI NVARCHAR(255), RESIM IMAGE);
CREATE TABLE IF NOT EXISTS TBLBIRIMLER (IND INTEGER PRIMARY KEY, STOKID INT, BARKOD NVARCHAR(64), BIRIMADI NVARCHAR(64));
CREATE TABLE IF NOT EXISTS TBLCARI (KARTNO INTEGER PRIMARY KEY, FIRMAKODU NVARCHAR(64), FIRMAADI NVARCHAR(255));
CREATE TABLE IF NOT EXISTS TBLDEPOLAR (KARTNO INTEGER PRIMARY KEY, KOD NVARCHAR(64), ACIKLAMA NVARCHAR(255));
CREATE TABLE IF NOT EXISTS TBLPERSONEL (KARTNO INTEGER PRIMARY KEY, AD NVARCHAR(64), SOYAD NVARCHAR(64));
CREATE TABLE IF NOT EXISTS TBLEKSTRE (CARIID INT, TARIH DATETIME, ISLEM NVARCHAR(255), BORC FLOAT, ALACAK FLOAT);
CREATE TABLE IF NOT EXISTS TBLBELGE (ID INTEGER PRIMARY KEY, TIP INT, CARIID INT, BELGENO NVARCHAR(64));
CREATE TABLE IF NOT EXISTS TBLBELGESATIR (BELGEID INT, STOKID INT, MIKTARI FLOAT);
CREATE TABLE IF NOT EXISTS TBLTAHSILAT (ID INTEGER PRIMARY KEY, CARIID INT, TUTARI FLOAT, SATIRSAYISI INT);
)";

// The label, yarn, invoice-serial and posted-upload tables as the server creates them in the ERP.
std::string serverTables(const std::string& labelTable) {
  // Written in the T-SQL the server uses, so it depends on the double's rewrite dropping
  // IDENTITY(1,1) and turning DEFAULT GETDATE() into CURRENT_TIMESTAMP. The label table's name
  // comes from the server settings.
  return "Create Table " + labelTable +
         " (ID INTEGER NOT NULL IDENTITY(1,1), SERINO NVARCHAR(128), BARKOD NVARCHAR(128), "
         "OKUNDU SMALLINT, PRIMARY KEY(ID));\n"
         "Create Index " +
         labelTable + "_INDEX ON " + labelTable +
         " (OKUNDU, SERINO);\n"
         "Create Table TBLIPLIKCUVAL (ID INTEGER NOT NULL IDENTITY(1,1), SERINO VARCHAR(64), "
         "BARKOD VARCHAR(64), TARIH DATETIME DEFAULT GETDATE(), STOKID INTEGER, RENKID INTEGER, "
         "LOTNO VARCHAR(64), KUTUNO INTEGER, BRUT DECIMAL(18,4), DARA DECIMAL(18,4), "
         "URUNRECETESI SMALLINT DEFAULT 0, OKUNDU SMALLINT DEFAULT 0, PRIMARY KEY(ID));\n"
         "Create Index TBLIPLIKCUVAL_SERINO ON TBLIPLIKCUVAL (SERINO);\n"
         "Create Table TBLFATURASERINOBASLIK (ID INTEGER NOT NULL IDENTITY(1,1), KOD VARCHAR(64), "
         "PRIMARY KEY(ID));\n"
         "Create Table TBLFATURASERINODETAY (ID INTEGER NOT NULL IDENTITY(1,1), BASLIKID INT, "
         "BARKOD VARCHAR(64), PRIMARY KEY(ID));\n" +
         protocol::kPostedUploadsTableSql;
}

// Key of a paged download: the adapter sees it only as the handler's parsed number.
std::string pageQuery(const std::string& select, const std::string& key, const std::string& uS,
                      int pageSize) {
  // uS is parsed and re-formatted, so its raw text never enters the SQL, and unparseable text
  // pages from the first key. If uS parses to 42 and pageSize is 128, the stock query becomes
  // "Select TOP 128 KARTNO, STOKKODU, CINSI From TBLSTOKLAR Where KARTNO > 42 Order By KARTNO".
  // rewrite() then turns TOP into a trailing LIMIT 128.
  return "Select TOP " + std::to_string(pageSize) + " " + select + " Where " + key + " > " +
         formatInteger(parseWholeNumber(uS).value_or(0)) + " Order By " + key;
}

}  // namespace

// The base takes ownership of the double. erp_ is a reference back to it through conn(), and the
// static_cast relies on conn() returning that same SqliteErpDouble.
TestDataMod::TestDataMod(std::unique_ptr<SqliteErpDouble> erp, const std::filesystem::path& exeDir,
                         int pageSize)
    : TztUniversalDataMod(std::move(erp), adapters::AdapterOptions{exeDir, {}, {}}),
      erp_(static_cast<SqliteErpDouble&>(conn())),
      pageSize_(pageSize) {
  erp_.execute(kSchema);
  // Only TBLIPLIKCUVAL is checked, as the marker for the whole set of server tables. The query
  // works through the double's INFORMATION_SCHEMA.TABLES rewrite over sqlite_master.
  if (GetDBValue("Select Count(*) From INFORMATION_SCHEMA.TABLES Where TABLE_NAME = "
                 "'TBLIPLIKCUVAL'",
                 std::int64_t{0}) == 0) {
    erp_.execute(serverTables(core::readServerSettings(exeDir).labelTable()));
  }
  erp_.clearLog();
}

// Whatever database is named, the double reopens its own file; the parameters end up in
// lastConnect().
void TestDataMod::ConnectToDB() {
  conn().connect({FServer, FDatabaseName, FUser, FPassword});
}

// At most pageSize_ rows in key order, starting after uS; the 64-bit values are narrowed to int32.
void TestDataMod::CreateStokStream(Bytes& S, const std::string& uS) {
  auto rows =
      conn().open(pageQuery("KARTNO, STOKKODU, CINSI From TBLSTOKLAR", "KARTNO", uS, pageSize_));
  while (rows->next()) {
    wire::TStokRec rec;
    rec.KARTNO = static_cast<std::int32_t>(rows->integer("KARTNO"));
    rec.STOKKODU = rows->text("STOKKODU");
    rec.CINSI = rows->text("CINSI");
    wire::appendRecord(S, rec);
  }
}

void TestDataMod::CreateBirimStream(Bytes& S, const std::string& uS) {
  auto rows = conn().open(
      pageQuery("IND, STOKID, BARKOD, BIRIMADI From TBLBIRIMLER", "IND", uS, pageSize_));
  while (rows->next()) {
    wire::TBirimRec rec;
    rec.EXTERNALDBIND = static_cast<std::int32_t>(rows->integer("IND"));
    // The unit's IND serves as both its external index and its KARTNO.
    rec.KARTNO = rec.EXTERNALDBIND;
    rec.STOKID = static_cast<std::int32_t>(rows->integer("STOKID"));
    rec.BARKOD = rows->text("BARKOD");
    rec.BIRIMADI = rows->text("BIRIMADI");
    wire::appendRecord(S, rec);
  }
}

void TestDataMod::CreateCariStream(Bytes& S, const std::string& uS) {
  auto rows =
      conn().open(pageQuery("KARTNO, FIRMAKODU, FIRMAADI From TBLCARI", "KARTNO", uS, pageSize_));
  while (rows->next()) {
    wire::TCariRec rec;
    rec.KARTNO = static_cast<std::int32_t>(rows->integer("KARTNO"));
    rec.FIRMAKODU = rows->text("FIRMAKODU");
    rec.FIRMAADI = rows->text("FIRMAADI");
    wire::appendRecord(S, rec);
  }
}

// Not paged: every row is sent in one call.
void TestDataMod::CreateDepoStream(Bytes& S) {
  auto rows = conn().open("Select KARTNO, KOD, ACIKLAMA From TBLDEPOLAR Order By KARTNO");
  while (rows->next()) {
    wire::TDepoRec rec;
    rec.KARTNO = static_cast<std::int32_t>(rows->integer("KARTNO"));
    rec.KOD = rows->text("KOD");
    rec.ACIKLAMA = rows->text("ACIKLAMA");
    wire::appendRecord(S, rec);
  }
}

void TestDataMod::CreatePersonelStream(Bytes& S) {
  auto rows = conn().open("Select KARTNO, AD, SOYAD From TBLPERSONEL Order By KARTNO");
  while (rows->next()) {
    wire::TPersonelRec rec;
    rec.KARTNO = static_cast<std::int32_t>(rows->integer("KARTNO"));
    rec.AD = rows->text("AD");
    rec.SOYAD = rows->text("SOYAD");
    wire::appendRecord(S, rec);
  }
}

// Sends at most one picture per call: the first stock after uS that has a picture. Stocks without
// a picture are skipped, and when none is left S is unchanged.
void TestDataMod::CreatePictureStream(Bytes& S, const std::string& uS) {
  auto pictures = conn().open(
      "Select TOP 1 KARTNO, RESIM From TBLSTOKLAR Where RESIM Is Not Null And KARTNO > " +
      formatInteger(parseWholeNumber(uS).value_or(0)) + " Order By KARTNO");
  if (pictures->next()) {
    wire::appendBlock(S, wire::PictureBlock{static_cast<std::int32_t>(pictures->integer("KARTNO")),
                                            pictures->blob("RESIM")});
  }
}

// An unknown document number appends nothing. Only the header's BASLIKID is filled, from the
// document's ID.
void TestDataMod::CreateFaturaStream(Bytes& S, const std::string& BelgeNo) {
  auto rows = conn().open("Select ID, CARIID From TBLBELGE Where BELGENO = " + sqlQuote(BelgeNo));
  if (!rows->next()) return;
  wire::DeliveryInvoiceBlock block;
  block.header.BASLIKID = static_cast<std::int32_t>(rows->integer("ID"));
  wire::appendBlock(S, block);
}

// Undecodable input writes nothing. Each line finds its document through Max(ID) of TBLBELGE, the
// header just inserted. Because the double runs a batch statement by statement, a forced failure
// on a line leaves the header in place unless XACT_ABORT rolls back an open transaction.
void TestDataMod::ReadFatura(adapters::TFaturaTip tip, ByteView S) {
  const auto document = wire::readTradeDocument(S);
  if (!document) return;
  std::string batch = "Insert Into TBLBELGE (TIP, CARIID, BELGENO) Values (" +
                      formatInteger(static_cast<int>(tip)) + ", " +
                      formatInteger(document->header.CARIID) + ", " +
                      sqlNQuote(document->header.BELGENO) + ");\n";
  for (const wire::TFaturaSatirRec& line : document->lines) {
    batch += "Insert Into TBLBELGESATIR (BELGEID, STOKID, MIKTARI) Select Max(ID), " +
             formatInteger(line.STOKID) + ", " + formatShortest(line.MIKTARI) + " From TBLBELGE;\n";
  }
  conn().execute(batch);
}

void TestDataMod::ReadDepoHareket(adapters::TDepoHareketTip tip, ByteView S) {
  const auto document = wire::readWarehouseDocument(S);
  if (!document) return;
  // TIP is 100 plus the movement type, so tip 2 is stored as 102 and warehouse documents stay
  // apart from invoice types in the same table. Only the header is stored.
  conn().execute("Insert Into TBLBELGE (TIP, CARIID, BELGENO) Values (" +
                 formatInteger(100 + static_cast<int>(tip)) + ", 0, " +
                 sqlNQuote(document->header.BELGENO) + ")");
}

// The first parameter is ignored. Only the header's total and the number of lines are stored.
void TestDataMod::ReadCariIslem(int, ByteView S) {
  const auto collection = wire::readCollection(S);
  if (!collection) return;
  conn().execute("Insert Into TBLTAHSILAT (CARIID, TUTARI, SATIRSAYISI) Values (" +
                 formatInteger(collection->header.CARIID) + ", " +
                 formatShortest(collection->header.TUTARI) + ", " +
                 formatInteger(static_cast<std::int64_t>(collection->lines.size())) + ")");
}

// Both outputs stay -1 when S is shorter than one record. The unit takes the new stock's number
// through Max(KARTNO), and both numbers are then read back as the tables' highest keys.
void TestDataMod::ReadYeniStok(ByteView S, std::int64_t& StokNo, std::int64_t& BirimNo) {
  StokNo = BirimNo = -1;
  if (S.size() < wire::recordSize<wire::TYeniStokRec>) return;
  const auto card = wire::decodeRecord<wire::TYeniStokRec>(S);
  conn().execute("Insert Into TBLSTOKLAR (STOKKODU, CINSI) Values (" + sqlNQuote(card.STOKKODU) +
                 ", " + sqlNQuote(card.CINSI) + ");\n" +
                 "Insert Into TBLBIRIMLER (STOKID, BARKOD, BIRIMADI) Select Max(KARTNO), " +
                 sqlNQuote(card.BARKOD) + ", " + sqlNQuote(card.BIRIMADI) + " From TBLSTOKLAR");
  auto numbers = conn().open(
      "Select (Select Max(KARTNO) From TBLSTOKLAR) AS S, (Select Max(IND) From TBLBIRIMLER) AS B");
  // A query with no FROM always yields one row, so the result of next() is not checked.
  numbers->next();
  StokNo = numbers->integer("S");
  BirimNo = numbers->integer("B");
}

// TARIH goes through dateTime(), so dates stored as text are parsed too. The amounts are narrowed
// to float.
void TestDataMod::CreateEkstreStream(std::int32_t CariID, Bytes& S) {
  auto rows = conn().open("Select TARIH, ISLEM, BORC, ALACAK From TBLEKSTRE Where CARIID = " +
                          formatInteger(CariID) + " Order By TARIH");
  while (rows->next()) {
    wire::TEkstreRec rec;
    rec.TARIH = rows->dateTime("TARIH");
    rec.ISLEM = rows->text("ISLEM");
    rec.BORC = static_cast<float>(rows->number("BORC"));
    rec.ALACAK = static_cast<float>(rows->number("ALACAK"));
    wire::appendRecord(S, rec);
  }
}

// The EID argument is ignored; ISSEL is a constant 0.
std::string TestDataMod::SelectCariSQL(const std::string&) {
  return "Select KARTNO, 0 AS ISSEL, FIRMAKODU, FIRMAADI From TBLCARI Order By FIRMAADI";
}
std::string TestDataMod::ReadCariSQL(const std::string&) {
  return "Select KARTNO, FIRMAKODU, FIRMAADI From TBLCARI";
}
std::string TestDataMod::SelectPersonelSQL() {
  return "Select KARTNO, AD AS ADSOYAD From TBLPERSONEL";  // full names live in AD here
}
std::string TestDataMod::SelectDepoSQL() {
  return "Select KARTNO AS IND, ACIKLAMA AS DEPOADI, KOD AS DEPOKODU From TBLDEPOLAR";
}
// A single fixed row, with no table behind it.
std::string TestDataMod::SelectKasaSQL() {
  return "Select 1 AS IND, '' AS SUBEADI, 'MERKEZ' AS KASAADI, '' AS ACIKLAMA";
}
std::string TestDataMod::SelectStokSQL(int) {
  return "Select KARTNO, STOKKODU, CINSI, 0 AS DEPO From TBLSTOKLAR";
}

// KARTNO is explicit, so adding a duplicate hits the primary key and throws ErpError. Text is
// quoted with sqlQuote, not sqlNQuote.
void addStock(SqliteErpDouble& erp, int kartno, const std::string& code, const std::string& name) {
  erp.execute("Insert Into TBLSTOKLAR (KARTNO, STOKKODU, CINSI) Values (" + formatInteger(kartno) +
              ", " + sqlQuote(code) + ", " + sqlQuote(name) + ")");
}

void addCustomer(SqliteErpDouble& erp, int kartno, const std::string& code,
                 const std::string& name) {
  erp.execute("Insert Into TBLCARI (KARTNO, FIRMAKODU, FIRMAADI) Values (" + formatInteger(kartno) +
              ", " + sqlQuote(code) + ", " + sqlQuote(name) + ")");
}

// The table name goes into the SQL unquoted, and OKUNDU starts at 0.
void addLabel(SqliteErpDouble& erp, const std::string& table, const std::string& serial,
              const std::string& barcode) {
  erp.execute("Insert Into " + table + " (SERINO, BARKOD, OKUNDU) Values (" + sqlQuote(serial) +
              ", " + sqlQuote(barcode) + ", 0)");
}

}  // namespace zt::test
