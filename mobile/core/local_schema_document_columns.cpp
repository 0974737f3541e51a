// Columns of the document tables written on the terminal. The families differ in the case and
// word order of their declared types; they are kept as the terminals in use declare them.
#include "mobile/core/local_schema_columns.h"

namespace zt::mobile::local_columns {

// Transfer, receipt and stock-movement headers (34 columns).
Columns warehouseHeaderColumns() {
  // ID is an INTEGER PRIMARY KEY, so it is the rowid, and AUTOINCREMENT keeps SQLite from reusing
  // the ID of a deleted last row. "Extended" and "datetime" contain none of INT, CHAR, TEXT, BLOB,
  // REAL, FLOA or DOUB, so SQLite gives them NUMERIC affinity; a date written as "yyyy-mm-dd
  // hh:nn:ss" text does not look numeric and stays text.
  return {
      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
      {"CARIID", "int"},
      {"TUTARI", "Extended"},
      {"BELGENO", "nVarchar(32)"},
      {"ACIKLAMA", "nVarchar(64)"},
      {"TARIH", "datetime"},
      {"ISKONTOTIP", "int"},
      {"ALTISKONTO1Y", "Extended"},
      {"ALTISKONTO2Y", "Extended"},
      {"ALTISKONTO1", "Extended"},
      {"ALTISKONTO2", "Extended"},
      {"SATIRISKONTOSU", "Extended"},
      {"OZELKOD1", "nVarchar(20)"},
      {"OZELKOD2", "nVarchar(20)"},
      {"OZELKOD3", "nVarchar(20)"},
      {"OZELKOD4", "nVarchar(20)"},
      {"OZELKOD5", "nVarchar(20)"},
      {"DOVIZID", "int"},
      {"KUR", "Extended"},
      {"DEPOID", "int"},
      {"GIRDEPOID", "int"},
      {"PERSONELID", "int"},
      {"CARIDOVIZTUTARI", "Extended"},
      {"KDV", "Extended"},
      {"AY", "int"},
      {"YIL", "int"},
      {"DELETED", "int"},
      {"KAYITTARIHI", "datetime"},
      {"KARTNO", "int"},
      {"VADE", "datetime"},
      {"MASRAF", "Extended"},
      {"KAPANDI", "int"},
      {"ENTEGRE", "integer DEFAULT 0"},
      {"NOTLAR", "nVarChar(255)"},
  };
}

// Transfer and stock-movement lines (27 columns); receipt lines take the first 18.
Columns warehouseLineColumns() {
  // FATURAID holds the header's KARTNO, not its ID: the STOKHAREKET view joins lines to headers on
  // it, and both columns are indexed. MIKTARI is in the line's unit, and the view multiplies it by
  // that unit's CARPAN, so 3 with a CARPAN of 12 counts as 36. Counting from ID, the eighteenth
  // column is TESLIMALINAN.
  return {
      {"ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL"},
      {"FATURAID", "int"},
      {"STOKID", "int"},
      {"BIRIMID", "int"},
      {"MIKTARI", "Extended"},
      {"KDV", "int"},
      {"KDVTUTARI", "Extended"},
      {"ISKONTO1", "Extended"},
      {"ISKONTO2", "Extended"},
      {"ISKONTO3", "Extended"},
      {"ISKONTO4", "Extended"},
      {"FIYATI", "Extended"},
      {"DOVIZID", "int"},
      {"KUR", "Extended"},
      {"ISKONTOTOPLAMI", "Extended"},
      {"SIRANO", "int"},
      {"SERINO", "nVarchar(64)"},
      {"TESLIMALINAN", "Extended"},
      {"KOD1", "nVarchar(32)"},
      {"KOD2", "nVarchar(32)"},
      {"KOD3", "nVarchar(32)"},
      {"KOD4", "nVarchar(32)"},
      {"KOD5", "nVarchar(32)"},
      {"DEPOID", "int"},
      {"PERSONEL", "int"},
      {"ACIKLAMA", "nVarChar(64)"},
      {"MALIYET", "Extended"},
  };
}

// Invoice, waybill, return and order headers (34 columns).
Columns tradeHeaderColumns() {
  // This header differs from the warehouse header in the order of ID's constraints, which means
  // the same, and in its lower-case nvarchar. It has RECETE and SENDSERVER but no GIRDEPOID or
  // KAPANDI, and its ENTEGRE has no DEFAULT, so it stays NULL until it is written.
  return {
      {"ID", "integer NOT NULL PRIMARY KEY AUTOINCREMENT"},
      {"CARIID", "int"},
      {"TUTARI", "Extended"},
      {"BELGENO", "nvarchar(32)"},
      {"ACIKLAMA", "nvarchar(64)"},
      {"TARIH", "datetime"},
      {"ISKONTOTIP", "int"},
      {"ALTISKONTO1Y", "Extended"},
      {"ALTISKONTO2Y", "Extended"},
      {"ALTISKONTO1", "Extended"},
      {"ALTISKONTO2", "Extended"},
      {"SATIRISKONTOSU", "Extended"},
      {"OZELKOD1", "nvarchar(20)"},
      {"OZELKOD2", "nvarchar(20)"},
      {"OZELKOD3", "nvarchar(20)"},
      {"OZELKOD4", "nvarchar(20)"},
      {"OZELKOD5", "nvarchar(20)"},
      {"DOVIZID", "int"},
      {"KUR", "Extended"},
      {"DEPOID", "int"},
      {"PERSONELID", "int"},
      {"CARIDOVIZTUTARI", "Extended"},
      {"KDV", "Extended"},
      {"AY", "int"},
      {"YIL", "int"},
      {"DELETED", "int"},
      {"KAYITTARIHI", "datetime"},
      {"KARTNO", "int"},
      {"VADE", "datetime"},
      {"RECETE", "int"},
      {"SENDSERVER", "int"},
      {"ENTEGRE", "int"},
      {"MASRAF", "Extended"},
      {"NOTLAR", "nVarChar(255)"},
  };
}

// Invoice, waybill, return and order lines (25 columns).
Columns tradeLineColumns() {
  // The first 17 columns match the warehouse lines, up to SERINO; after them come KOD1–KOD5,
  // DEPOID, PERSONEL and ACIKLAMA, with no TESLIMALINAN or MALIYET. nvarchar contains CHAR, which
  // gives TEXT affinity; SQLite does not enforce the length in brackets.
  return {
      {"ID", "integer NOT NULL PRIMARY KEY AUTOINCREMENT"},
      {"FATURAID", "int"},
      {"STOKID", "int"},
      {"BIRIMID", "int"},
      {"MIKTARI", "Extended"},
      {"KDV", "int"},
      {"KDVTUTARI", "Extended"},
      {"ISKONTO1", "Extended"},
      {"ISKONTO2", "Extended"},
      {"ISKONTO3", "Extended"},
      {"ISKONTO4", "Extended"},
      {"FIYATI", "Extended"},
      {"DOVIZID", "int"},
      {"KUR", "Extended"},
      {"ISKONTOTOPLAMI", "Extended"},
      {"SIRANO", "int"},
      {"SERINO", "nvarchar(64)"},
      {"KOD1", "nvarchar(32)"},
      {"KOD2", "nvarchar(32)"},
      {"KOD3", "nvarchar(32)"},
      {"KOD4", "nvarchar(32)"},
      {"KOD5", "nvarchar(32)"},
      {"DEPOID", "int"},
      {"PERSONEL", "int"},
      {"ACIKLAMA", "nvarchar(64)"},
  };
}

// TBLCARIGIRIS: collection header.
Columns collectionHeaderColumns() {
  // ID has no NOT NULL here, which changes nothing for an INTEGER PRIMARY KEY, since inserting
  // NULL still assigns the next ID. NOTLAR is declared as text rather than nVarChar(255); both
  // give TEXT affinity.
  return {
      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
      {"ACIKLAMA", "nVarChar(64)"},
      {"BELGENO", "nVarChar(32)"},
      {"TARIH", "datetime"},
      {"CARIID", "int"},
      {"PERSONELID", "int"},
      {"DOVIZID", "int"},
      {"KUR", "Extended"},
      {"TUTARI", "Extended"},
      {"CARIDOVIZTUTARI", "Extended"},
      {"OZELKOD1", "nVarChar(20)"},
      {"OZELKOD2", "nVarChar(20)"},
      {"OZELKOD3", "nVarChar(20)"},
      {"OZELKOD4", "nVarChar(20)"},
      {"OZELKOD5", "nVarChar(20)"},
      {"KAYITTARIHI", "datetime"},
      {"DELETED", "int"},
      {"YIL", "int"},
      {"AY", "int"},
      {"KARTNO", "int"},
      {"SENDSERVER", "int"},
      {"ENTEGRE", "int"},
      {"KASA", "int"},
      {"NOTLAR", "text"},
  };
}

// TBLCARIGIRISDETAY: one payment item of a collection.
Columns collectionItemColumns() {
  // The amount column is named TUTAR here, while the cheque, promissory-note and card tables use
  // TUTARI, so code that reads amounts by name needs the spelling of each table. BASLIKID is one
  // of the indexed columns.
  return {
      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
      {"BASLIKID", "int"},
      {"PORTFOYNO", "nVarChar(16)"},
      {"ACIKLAMA", "nVarChar(64)"},
      {"VADE", "datetime"},
      {"TUTAR", "Extended"},
      {"DOVIZID", "int"},
      {"KUR", "Extended"},
      {"SIRANO", "int"},
      {"STATUS", "int"},
      {"ISLEM", "int"},
  };
}

// TBLCEKGIRIS: cheques of a collection.
Columns chequeColumns() {
  // TUTARI and ODENEN are declared int, which gives INTEGER affinity where the promissory note
  // uses Extended: a real of 150.0 is stored as the integer 150, while 150.25 stays a real.
  // QueryResult::number reads either kind.
  return {
      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
      {"BASLIKID", "int"},
      {"BANKA", "nVarChar(32)"},
      {"SUBE", "nVarChar(32)"},
      {"HESAPNO", "nVarChar(32)"},
      {"BELGENO", "nVarChar(32)"},
      {"PORTFOYNO", "nVarChar(32)"},
      {"KESIDEYERI", "nVarChar(32)"},
      {"KESIDEEDEN", "nVarChar(32)"},
      {"TUTARI", "int"},
      {"VADE", "datetime"},
      {"KESIDETARIHI", "datetime"},
      {"KUR", "Extended"},
      {"DOVIZID", "int"},
      {"STATUS", "int"},
      {"KAYITTARIHI", "datetime"},
      {"SIRANO", "int"},
      {"ODENEN", "int"},
      {"BANKAID", "int"},
      {"CIROEDEN", "nVarChar(32)"},
  };
}

// TBLSENETGIRIS: promissory notes of a collection.
Columns promissoryNoteColumns() {
  // ADRES1 and ADRES2 are text with no length. TCKIMLIKNO has TEXT affinity, so a value bound as a
  // number is stored as its text form.
  return {
      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
      {"BASLIKID", "int"},
      {"KESIDEYERI", "nVarChar(32)"},
      {"KESIDEEDEN", "nVarChar(32)"},
      {"KESIDETARIHI", "datetime"},
      {"SEHIR", "nVarChar(32)"},
      {"VERGIDAIRESI", "nVarChar(32)"},
      {"VERGINOSU", "nVarChar(32)"},
      {"BELGENO", "nVarChar(32)"},
      {"PORTFOYNO", "nVarChar(32)"},
      {"ADRES1", "text"},
      {"ADRES2", "text"},
      {"TUTARI", "Extended"},
      {"VADE", "datetime"},
      {"KUR", "Extended"},
      {"DOVIZID", "int"},
      {"STATUS", "int"},
      {"KAYITTARIHI", "datetime"},
      {"SIRANO", "int"},
      {"ODENEN", "Extended"},
      {"TCKIMLIKNO", "nVarChar(32)"},
      {"CIROEDEN", "nVarChar(32)"},
  };
}

// TBLVISAGIRIS: card payments of a collection.
Columns cardPaymentColumns() {
  // SONKULLANMATARIHI and ISLEMTARIHI are datetime, so QueryResult::date reads them whether they
  // hold terminal text or a number. Unlike cheques and notes, card payments have no DOVIZID or
  // KUR.
  return {
      {"ID", "integer PRIMARY KEY AUTOINCREMENT"},
      {"BASLIKID", "int"},
      {"PORTFOYNO", "nVarChar(32)"},
      {"BANKA", "nVarChar(32)"},
      {"KARTADI", "nVarChar(32)"},
      {"KARTNOSU", "nVarChar(32)"},
      {"BELGENO", "nVarChar(32)"},
      {"ONAYKODU", "nVarChar(32)"},
      {"SONKULLANMATARIHI", "datetime"},
      {"ISLEMTARIHI", "datetime"},
      {"TUTARI", "Extended"},
      {"TAKSITSAYISI", "int"},
      {"STATUS", "int"},
      {"KAYITTARIHI", "datetime"},
      {"SIRANO", "int"},
  };
}

}  // namespace zt::mobile::local_columns
