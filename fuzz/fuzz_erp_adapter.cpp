/*
 * Answers the command handler's ERP calls from short in-memory record lists, over a database the
 * constructor creates, connects to and fills with the server's tables and two label rows. Paged
 * downloads parse the key the terminal sends as a whole number and append at most pageSize records
 * whose key lies above it. Pictures come one block per call, and the delivery note comes only for
 * one document number. Uploads are decoded by the wire readers and then dropped. A new stock card
 * only advances two counters that carry on from the six stock and unit records.
 */
#include "fuzz_erp_adapter.h"

#include <memory>
#include <vector>

#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/wire_records.h"
#include "server/core/server_settings.h"
#include "server/erpdb/embedded_connection.h"
#include "server/startup/server_tables.h"

namespace zt::fuzz {
namespace {

constexpr const char* kDatabase = "FUZZERP";
constexpr const char* kDeliveryNote = "SF-0001";  // the one GETFATURA finds

// Master data, a few rows of each kind so that the paged downloads take more than one page,
// with Turkish letters and quotes in the texts.
template <class R>
R named(std::int32_t kartno, const char* code, const char* name);

// Each specialization fills KARTNO and the two text fields of its record type; for staff, the code
// argument goes to AD and the name to SOYAD.
template <>
wire::TStokRec named(std::int32_t kartno, const char* code, const char* name) {
  wire::TStokRec rec;
  rec.KARTNO = kartno;
  rec.STOKKODU = code;
  rec.CINSI = name;
  return rec;
}

template <>
wire::TCariRec named(std::int32_t kartno, const char* code, const char* name) {
  wire::TCariRec rec;
  rec.KARTNO = kartno;
  rec.FIRMAKODU = code;
  rec.FIRMAADI = name;
  return rec;
}

template <>
wire::TDepoRec named(std::int32_t kartno, const char* code, const char* name) {
  wire::TDepoRec rec;
  rec.KARTNO = kartno;
  rec.KOD = code;
  rec.ACIKLAMA = name;
  return rec;
}

template <>
wire::TPersonelRec named(std::int32_t kartno, const char* code, const char* name) {
  wire::TPersonelRec rec;
  rec.KARTNO = kartno;
  rec.AD = code;
  rec.SOYAD = name;
  return rec;
}

// EXTERNALDBIND and KARTNO get the same number, and EXTERNALDBIND is the key the unit download
// pages by. STOKID ties the unit to a stock card, so in the list below stock 1 has two units and
// stock 5 has none.
wire::TBirimRec unit(std::int32_t kartno, std::int32_t stock, const char* barcode,
                     const char* name) {
  wire::TBirimRec rec;
  rec.EXTERNALDBIND = rec.KARTNO = kartno;
  rec.STOKID = stock;
  rec.BARKOD = barcode;
  rec.BIRIMADI = name;
  return rec;
}

wire::TEkstreRec statementLine(double date, const char* text, float debit, float credit) {
  wire::TEkstreRec rec;
  rec.TARIH = date;
  rec.ISLEM = text;
  rec.BORC = debit;
  rec.ALACAK = credit;
  return rec;
}

// The records of `records` whose key is above the one the terminal holds, at most `pageSize`.
template <class R, class Key>
void appendPage(Bytes& S, const std::vector<R>& records, Key key, const std::string& uS,
                int pageSize) {
  // A key that does not parse as a whole number counts as 0, which starts from the first record.
  // For example, with pageSize 4 the key "0" gives keys 1 to 4 and "4" gives 5 and 6, so the six
  // stocks take two pages.
  const std::int64_t after = parseWholeNumber(uS).value_or(0);
  int taken = 0;
  for (const R& rec : records) {
    // A pageSize of 0 breaks before the first record, so every page is empty.
    if (taken == pageSize) break;
    // Records at or below the key are skipped rather than ending the loop, so only the page limit
    // or the end of the list stops it.
    if (rec.*key <= after) continue;
    wire::appendRecord(S, rec);
    ++taken;
  }
}

// Both rows are unread (OKUNDU 0), and their barcodes are those of units 1 and 3 in the unit list.
std::string labelRows(const std::string& table) {
  return "INSERT INTO " + table +
         " (SERINO, BARKOD, OKUNDU) VALUES (N'SN0001', N'8690001', 0), (N'SN0002', N'8690003', 0)";
}

// Creates the database in the folder, then returns the folder path and database name as the
// connect parameters, with the last two fields empty.
erp::ConnectParams createDatabase(const std::filesystem::path& folder) {
  erp::EmbeddedConnection::createDatabase(folder, kDatabase);
  return {folder.string(), kDatabase, "", ""};
}

}  // namespace

// erpParams_ is the first member initialized, so the database exists before the body connects; the
// base gets a fresh embedded connection and the program argument "1".
FuzzErpAdapter::FuzzErpAdapter(const std::filesystem::path& erpFolder,
                               const std::filesystem::path& exeDir, int pageSize)
    : TztUniversalDataMod(std::make_unique<erp::EmbeddedConnection>(),
                          adapters::AdapterOptions{exeDir, {"1"}, {}}),
      erpParams_(createDatabase(erpFolder)),
      pageSize_(pageSize),
      stocks_{named<wire::TStokRec>(1, "S-1", "Çay 1 kg"),
              named<wire::TStokRec>(2, "S-2", "Şeker"),
              named<wire::TStokRec>(3, "S-3", "Un"),
              named<wire::TStokRec>(4, "S-4", "Peynir"),
              named<wire::TStokRec>(5, "S-5", "Zeytin"),
              named<wire::TStokRec>(6, "S-6", "Ayran 'büyük'")},
      units_{unit(1, 1, "8690001", "ADET"), unit(2, 1, "8690002", "KOLİ"),
             unit(3, 2, "8690003", "KG"),   unit(4, 3, "8690004", "ADET"),
             unit(5, 4, "8690005", "KG"),   unit(6, 6, "8690006", "ŞİŞE")},
      customers_{named<wire::TCariRec>(1, "C-1", "Öztürk Gıda"),
                 named<wire::TCariRec>(2, "C-2", "Kaya Market"),
                 named<wire::TCariRec>(3, "C-3", "Gül'ün Dükkânı"),
                 named<wire::TCariRec>(4, "C-4", "Deniz Ltd"),
                 named<wire::TCariRec>(5, "C-5", "Yıldız"),
                 named<wire::TCariRec>(6, "C-6", "Ege")},
      warehouses_{named<wire::TDepoRec>(1, "D-1", "Merkez"),
                  named<wire::TDepoRec>(2, "D-2", "Araç 34")},
      staff_{named<wire::TPersonelRec>(1, "Ayşe", "Demir"),
             named<wire::TPersonelRec>(2, "Mehmet", "Çelik")},
      pictures_{{1, Bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}},
                {4, Bytes{0xFF, 0xD8, 0xFF, 0xE0}}},
      statement_{statementLine(46357.0, "Satış Faturası", 150.5F, 0),
                 statementLine(46361.5, "Tahsilat", 0, 100)} {
  // Connects first, since the label insert below runs through conn() and needs an open connection.
  ConnectToDB();
  const core::ServerSettings settings = core::readServerSettings(exeDir);
  startup::ensureServerTables(*this, settings);
  // Runs after ensureServerTables, because the rows go into the table the settings name.
  conn().execute(labelRows(settings.labelTable()));
  setUseAracYukleme(true);  // "1" among the program arguments: creates the loading tables
}

// Reuses the parameters made once in the constructor; a reconnect does not create the database
// again.
void FuzzErpAdapter::ConnectToDB() {
  conn().connect(erpParams_);
}

void FuzzErpAdapter::CreateStokStream(Bytes& S, const std::string& uS) {
  appendPage(S, stocks_, &wire::TStokRec::KARTNO, uS, pageSize_);
}

void FuzzErpAdapter::CreateBirimStream(Bytes& S, const std::string& uS) {
  // Pages by unit number, not by STOKID, so one page may hold units of several stocks.
  appendPage(S, units_, &wire::TBirimRec::EXTERNALDBIND, uS, pageSize_);
}

void FuzzErpAdapter::CreateCariStream(Bytes& S, const std::string& uS) {
  appendPage(S, customers_, &wire::TCariRec::KARTNO, uS, pageSize_);
}

// Warehouses and staff are sent whole in one reply, without paging.
void FuzzErpAdapter::CreateDepoStream(Bytes& S) {
  wire::appendRecords(S, warehouses_);
}

void FuzzErpAdapter::CreatePersonelStream(Bytes& S) {
  wire::appendRecords(S, staff_);
}

void FuzzErpAdapter::CreatePictureStream(Bytes& S, const std::string& uS) {
  // Appends only the first picture with KARTNO above the key. Key 0 gives card 1, key 1 gives card
  // 4, and key 4 appends nothing.
  const std::int64_t after = parseWholeNumber(uS).value_or(0);
  for (const wire::PictureBlock& picture : pictures_) {
    if (picture.KARTNO > after) {
      wire::appendBlock(S, picture);
      return;
    }
  }
}

void FuzzErpAdapter::CreateFaturaStream(Bytes& S, const std::string& BelgeNo) {
  // Any other document number leaves S untouched. The found block carries header id 1 and default
  // values in every other field.
  if (BelgeNo != kDeliveryNote) return;
  wire::DeliveryInvoiceBlock block;
  block.header.BASLIKID = 1;
  wire::appendBlock(S, block);
}

// The postings read their blocks as a real adapter does (refusing what the readers refuse) but
// write nothing: what an ERP makes of a document is the adapters' tests' concern, and the
// handler's own statements (the posting frame, the row of posted uploads, the label tables) still
// run on the engine.
void FuzzErpAdapter::ReadFatura(adapters::TFaturaTip, ByteView S) {
  (void)wire::readTradeDocument(S);
}

void FuzzErpAdapter::ReadDepoHareket(adapters::TDepoHareketTip, ByteView S) {
  (void)wire::readWarehouseDocument(S);
}

void FuzzErpAdapter::ReadCariIslem(int, ByteView S) {
  (void)wire::readCollection(S);
}

void FuzzErpAdapter::ReadYeniStok(ByteView S, std::int64_t& StokNo, std::int64_t& BirimNo) {
  // Both outputs stay -1 when the block is shorter than one new-stock record; otherwise the record
  // is decoded and dropped.
  StokNo = BirimNo = -1;
  if (S.size() < wire::recordSize<wire::TYeniStokRec>) return;
  (void)wire::decodeRecord<wire::TYeniStokRec>(S);
  // The first accepted card gets 7 and 7. The new numbers are not added to stocks_ or units_, so
  // later downloads do not show these cards.
  StokNo = ++lastStock_;
  BirimNo = ++lastUnit_;
}

void FuzzErpAdapter::CreateEkstreStream(std::int32_t CariID, Bytes& S) {
  // Only customer 3 has statement lines; any other id gives an empty reply.
  if (CariID == 3) wire::appendRecords(S, statement_);
}

// The lists of the administration screens: the command handler never asks for them.
std::string FuzzErpAdapter::SelectCariSQL(const std::string&) {
  return {};
}
std::string FuzzErpAdapter::ReadCariSQL(const std::string&) {
  return {};
}
std::string FuzzErpAdapter::SelectPersonelSQL() {
  return {};
}
std::string FuzzErpAdapter::SelectDepoSQL() {
  return {};
}
std::string FuzzErpAdapter::SelectKasaSQL() {
  return {};
}
std::string FuzzErpAdapter::SelectStokSQL(int) {
  return {};
}

}  // namespace zt::fuzz
