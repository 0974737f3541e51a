// The 52 tables of the terminal database in creation order.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "mobile/core/local_schema.h"
#include "mobile/core/local_schema_columns.h"

namespace zt::mobile {

namespace {

using local_columns::Columns;

// Puts false in LocalTable's second field; ifNotExists differs only by putting true there. A
// shared list such as tradeHeader is passed as an lvalue, so each call gets its own copy to move
// in.
LocalTable plain(std::string_view name, Columns columns) {
  return LocalTable{name, false, std::move(columns)};
}

// Every table from TBLBOLGELER to the end of the list uses this form, as do TBLBANKALAR,
// TBLKASALAR and TBLKARTANLASMA.
LocalTable ifNotExists(std::string_view name, Columns columns) {
  return LocalTable{name, true, std::move(columns)};
}

// The first N columns of a list.
Columns firstColumns(Columns columns, std::size_t count) {
  // The list is taken by value, so the caller's list is copied and stays whole. When count is
  // smaller, resize keeps the first count entries. When count is larger, it appends
  // default-constructed LocalColumn entries instead of failing.
  columns.resize(count);
  return columns;
}

// settingsId is one object used by both TBLAYARLAR and TBLDEPOLAR, so changing it changes both ID
// columns. Each column list is fetched once into a local and handed to several tables, which
// therefore always share the same columns.
std::vector<LocalTable> buildTables() {
  using namespace local_columns;
  // TBLDEPOLAR is declared with the same ID line as TBLAYARLAR.
  const LocalColumn settingsId{"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"};
  // Shared by TBLDEPOHAREKETBASLIK, TBLDEPOKABULBASLIK and TBLSTOKHAREKETBASLIK.
  const Columns warehouseHeader = warehouseHeaderColumns();
  // Shared in full by TBLDEPOHAREKETHAREKET and TBLSTOKHAREKETHAREKET; TBLDEPOKABULHAREKET gets
  // only a prefix of it.
  const Columns warehouseLine = warehouseLineColumns();
  // The prefix follows the order of warehouseLineColumns. Inserting a column before position 18
  // changes which column TBLDEPOKABULHAREKET drops from its end.
  const Columns receiptLine = firstColumns(warehouseLine, 18);  // ID to TESLIMALINAN
  // Shared by the eight trade header tables, from TBLALFATBASLIK to TBLVERSIPBASLIK. Editing
  // tradeHeaderColumns changes all of them at once.
  const Columns tradeHeader = tradeHeaderColumns();
  // Shared by the eight matching line tables, each named like its header with HAREKET in place of
  // BASLIK.
  const Columns tradeLine = tradeLineColumns();

  // The vector keeps this creation order, and localTables hands it out unchanged. Names must stay
  // unique: localTable returns the first match, so a repeated name would make the later entry
  // unreachable by name. The column names are used in SQL text elsewhere, so renaming one breaks
  // those statements. login.cpp reads TBLAYARLAR.PROGRAMTIP, TBLYETKILER, TBLBOLGELER and
  // TBLBOLGELERDETAY. record_converters.cpp fills TBLPRINTER, TBLYETKILER, TBLSTOKHAREKETTANIMLAR
  // and the region and protocol tables. new_stock_upload.cpp renumbers TBLSTOKLAR, TBLBIRIMLEREX
  // and TBLSAYIM.
  return {
      // Settings and master data.
      plain("TBLAYARLAR", {settingsId, {"PROGRAMTIP", "integer"}}),
      plain("TBLBIRIMLEREX", unitColumns()),
      plain("TBLDEPOLAR",
            {
                settingsId,
                {"KOD", "nVarchar(16) COLLATE NOCASE"},
                {"ACIKLAMA", "nVarchar(40) COLLATE NOCASE"},
                {"DELETED", "int"},
                {"KAYITTARIHI", "datetime"},
                {"KARTNO", "int"},
            }),
      plain("TBLPERSONEL", staffColumns()),
      plain("TBLSTOKLAR", stockColumns()),
      plain("TBLCARI", customerColumns()),
      plain("TBLBAYRAKKODLARI",
            {
                {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                {"KOD", "INTEGER"},
                {"BIRIMADI", "nVarchar(8)"},
            }),
      // Documents.
      plain("TBLDEPOHAREKETBASLIK", warehouseHeader),
      plain("TBLDEPOHAREKETHAREKET", warehouseLine),
      plain("TBLDEPOKABULBASLIK", warehouseHeader),
      plain("TBLDEPOKABULHAREKET", receiptLine),
      plain("TBLSTOKHAREKETBASLIK", warehouseHeader),
      plain("TBLSTOKHAREKETHAREKET", warehouseLine),
      plain("TBLALFATBASLIK", tradeHeader),
      plain("TBLALFATHAREKET", tradeLine),
      plain("TBLSATFATBASLIK", tradeHeader),
      plain("TBLSATFATHAREKET", tradeLine),
      plain("TBLALIRSBASLIK", tradeHeader),
      plain("TBLALIRSHAREKET", tradeLine),
      plain("TBLSATIRSBASLIK", tradeHeader),
      plain("TBLSATIRSHAREKET", tradeLine),
      plain("TBLSAYIM",
            {
                {"ID", "integer NOT NULL PRIMARY KEY AUTOINCREMENT"},
                {"SAYIMADI", "nvarchar(50)"},
                {"BIRIMID", "Integer"},
                {"MIKTAR", "Extended"},
                {"ENTEGRE", "Integer"},
            }),
      plain("TBLSATFATIADEBASLIK", tradeHeader),
      plain("TBLSATFATIADEHAREKET", tradeLine),
      plain("TBLALFATIADEBASLIK", tradeHeader),
      plain("TBLALFATIADEHAREKET", tradeLine),
      plain("TBLCARIGIRIS", collectionHeaderColumns()),
      plain("TBLCARIGIRISDETAY", collectionItemColumns()),
      plain("TBLCEKGIRIS", chequeColumns()),
      plain("TBLSENETGIRIS", promissoryNoteColumns()),
      plain("TBLVISAGIRIS", cardPaymentColumns()),
      plain("TBLALSIPBASLIK", tradeHeader),
      plain("TBLALSIPHAREKET", tradeLine),
      plain("TBLVERSIPBASLIK", tradeHeader),
      plain("TBLVERSIPHAREKET", tradeLine),
      // Reference tables nothing fills.
      ifNotExists("TBLBANKALAR",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
                      {"BANKAKODU", "nvarchar(16)"},
                      {"BANKAADI", "nvarchar(32)"},
                      {"MUDUR", "nvarchar(50)"},
                      {"MUDURCEPTEL", "nvarchar(20)"},
                      {"YETKILI", "nvarchar(50)"},
                      {"TELEFON", "nvarchar(20)"},
                      {"FAX", "nvarchar(20)"},
                      {"HESAPNO", "nvarchar(50)"},
                      {"DOVIZID", "int"},
                      {"KOD1", "nvarchar(20)"},
                      {"KOD2", "nvarchar(20)"},
                      {"KOD3", "nvarchar(20)"},
                      {"KOD4", "nvarchar(20)"},
                      {"KOD5", "nvarchar(20)"},
                      {"KOMISYON", "int"},
                      {"ADRES", "ntext"},
                      {"SUBE", "nvarchar(32)"},
                      {"DELETED", "int"},
                      {"KAYITTARIHI", "datetime"},
                      {"KARTNO", "int"},
                      {"ISLEMUYARISI", "ntext"},
                      {"UYARIACIKLAMA", "ntext"},
                      {"IBANNO", "nvarchar(64)"},
                  }),
      ifNotExists("TBLKASALAR",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
                      {"KASAADI", "nvarchar(64)"},
                      {"ACIKLAMA", "nvarchar(64)"},
                      {"KARTNO", "int"},
                      {"DELETED", "int"},
                      {"KAYITTARIHI", "datetime"},
                  }),
      ifNotExists("TBLKARTANLASMA",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
                      {"ANLASMAADI", "nvarchar(64)"},
                      {"BANKA", "nvarchar(64)"},
                      {"KARTADI", "nvarchar(64)"},
                      {"BASLIKID", "int"},
                      {"KARTNO", "int"},
                      {"DELETED", "int"},
                      {"KAYITTARIHI", "datetime"},
                  }),
      // Printer designs and vehicle loading.
      plain("TBLPRINTER",
            {
                {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                {"PRNTYPE", "INTEGER"},
                {"ISLEM", "INTEGER"},
                {"PRNDATA", "nVarchar(128)"},
            }),
      plain("TBLARACYUKLEMEBASLIK",
            {
                {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                {"SOFOR", "nVarchar(128)"},
                {"PLAKA", "nVarchar(16)"},
                {"CEPTEL", "nVarchar(32)"},
                {"CIKISYAPTI", "Integer"},
                {"CIKISTARIHI", "datetime"},
                {"ENTEGRE", "Integer"},
            }),
      plain("TBLARACYUKLEMEDETAY",
            {
                {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                {"BASLIKID", "Integer"},
                {"EXTERNALID", "Integer"},
                {"MUSTERI", "nVarchar(128)"},
                {"STOKKODU", "nVarchar(128)"},
                {"URUN", "nVarchar(128)"},
                {"MIKTAR", "Extended"},
            }),
      // Downloaded master data.
      ifNotExists("TBLBOLGELER",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"PERSONEL", "INT"},
                  }),
      ifNotExists("TBLBOLGELERDETAY",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"BOLGEID", "INT"},
                      {"CARIID", "INT"},
                  }),
      ifNotExists("TBLPROTOKOLBASLIK",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"BASLAMA", "DATETIME"},
                      {"BITIS", "DATETIME"},
                      {"KDVDAHIL", "INTEGER"},
                  }),
      ifNotExists("TBLPROTOKOLCARI",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"PROTOKOLID", "Int"},
                      {"OPERAND", "Int"},
                      {"FIELDNAME", "Int"},
                      {"FLDVALUE", "nVarChar(64)"},
                  }),
      ifNotExists("TBLPROTOKOLSTOK",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"PROTOKOLID", "Int"},
                      {"OPERAND", "Int"},
                      {"FIELDNAME", "Int"},
                      {"FLDVALUE", "nVarChar(64)"},
                      {"FIYATTIP", "Int"},
                      {"FIYAT", "DECIMAL(18, 4)"},
                      {"ISKONTO1", "DECIMAL(18, 4)"},
                      {"ISKONTO2", "DECIMAL(18, 4)"},
                      {"ISKONTO3", "DECIMAL(18, 4)"},
                      {"ISKONTO4", "DECIMAL(18, 4)"},
                  }),
      ifNotExists("TBLDEPOENVANTER",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"DEPOID", "Int"},
                      {"STOKID", "Int"},
                      {"ENVANTER", "DECIMAL(18, 4)"},
                  }),
      ifNotExists("TBLYETKILER",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"PERSONELID", "INT"},
                      {"YAZICIPORTU", "nVarChar(64) DEFAULT 'COM4'"},
                      {"DEPOID", "INT DEFAULT 1"},
                      {"KASAID", "INT DEFAULT 1"},
                      {"CARILISTELEME", "INT DEFAULT 1"},
                      {"TARIHDEGISTIR", "INT DEFAULT 1"},
                      {"FATURASIL", "INT DEFAULT 1"},
                      {"TAHSILATSIL", "INT DEFAULT 1"},
                      {"KDVDAHILFIYAT", "INT DEFAULT 0"},
                      {"SATIRBIRLESTIR", "INT DEFAULT 0"},
                      {"ISKONTOYAPAR", "INT DEFAULT 1"},
                      {"FIYATDEGISTIR", "INT DEFAULT 1"},
                      {"EKSISATIS", "INT DEFAULT 1"},
                  }),
      ifNotExists("TBLSTOKHAREKETTANIMLAR",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"EXTERNALID", "INT"},
                      {"ACIKLAMA", "nVarChar(64)"},
                      {"GIRIS", "INT"},
                  }),
      ifNotExists("TBLBIRIMMUADILKOD",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"BIRIMKARTNO", "INT"},
                      {"BARKOD", "nVarChar(64)"},
                  }),
      ifNotExists("TBLFATURASERINOBASLIK",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"KOD", "nVarChar(64)"},
                      {"SEND", "INT"},
                  }),
      ifNotExists("TBLFATURASERINODETAY",
                  {
                      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
                      {"BASLIKID", "INTEGER"},
                      {"BARKOD", "nVarChar(64)"},
                  }),
  };
}

}  // namespace

// The list is built on the first call and kept for the program's life. C++ runs the initialisation
// of a function-local static only once, even when threads race on the first call. Every caller
// therefore gets the same vector, and references into it stay valid.
const std::vector<LocalTable>& localTables() {
  static const std::vector<LocalTable> tables = buildTables();
  return tables;
}

// A linear scan in creation order with an exact comparison, so "tblayarlar" does not find
// TBLAYARLAR.
const LocalTable& localTable(std::string_view name) {
  for (const LocalTable& table : localTables()) {
    if (table.name == name) return table;
  }
  // An unknown name always throws and never yields a placeholder table. The view is turned into a
  // std::string because a C string cannot be joined to a string_view with +.
  throw std::out_of_range("no local table " + std::string(name));
}

}  // namespace zt::mobile
