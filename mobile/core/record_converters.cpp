/*
 * Turns wire records into INSERT statement text. Each function pairs a fixed column list with the
 * values formatted by the sql_values helpers and joined by values(). Child rows of regions and
 * protocols take their parent ID from MAX(ID) of the header table. They must therefore be inserted
 * straight after their header and before the next header.
 */
#include "mobile/core/record_converters.h"

#include <initializer_list>

#include "mobile/core/sql_values.h"

namespace zt::mobile {

namespace {

// Joins the literals with ", " and adds the ")" that closes the caller's "VALUES(". For example,
// {1, 'x'} becomes "1, 'x')".
std::string values(std::initializer_list<std::string> literals) {
  std::string joined;
  for (const std::string& literal : literals) {
    if (!joined.empty()) joined += ", ";
    joined += literal;
  }
  return joined + ")";
}

}  // namespace

std::string insertDizayn(const wire::TDizaynRec& record) {
  return "INSERT INTO TBLPRINTER(PRNTYPE, ISLEM, PRNDATA) VALUES(" +
         values({sqlInteger(record.PRNTYPE), sqlInteger(record.ISLEM), sqlText(record.PRNDATA)});
}

// The value order must follow the column list, with YAZICIPORTU fourth in both. Every column but
// ID is given, so TBLYETKILER's DEFAULT values never apply to these rows.
std::string insertYetki(const wire::TYetkiRec& r) {
  return "INSERT INTO TBLYETKILER( PERSONELID, DEPOID, KASAID, YAZICIPORTU, CARILISTELEME, "
         "TARIHDEGISTIR, FATURASIL, TAHSILATSIL, KDVDAHILFIYAT, SATIRBIRLESTIR, ISKONTOYAPAR, "
         "FIYATDEGISTIR, EKSISATIS)  VALUES(" +
         values({sqlInteger(r.PERSONELID), sqlInteger(r.DEPOID), sqlInteger(r.KASAID),
                 sqlText(r.YAZICIPORTU), sqlInteger(r.CARILISTELEME), sqlInteger(r.TARIHDEGISTIR),
                 sqlInteger(r.FATURASIL), sqlInteger(r.TAHSILATSIL), sqlInteger(r.KDVDAHILFIYAT),
                 sqlInteger(r.SATIRBIRLESTIR), sqlInteger(r.ISKONTOYAPAR),
                 sqlInteger(r.FIYATDEGISTIR), sqlInteger(r.EKSISATIS)});
}

std::string insertStokHareketTanim(const wire::TStokHareketTanimRec& record) {
  // The record's own ID is kept as EXTERNALID, while the local ID comes from AUTOINCREMENT.
  return "INSERT INTO TBLSTOKHAREKETTANIMLAR(EXTERNALID, ACIKLAMA, GIRIS)  VALUES(" +
         values({sqlInteger(record.ID), sqlText(record.ACIKLAMA), sqlInteger(record.GIRIS)});
}

std::string insertBolge(const wire::TBolgeBaslikRec& record) {
  return "INSERT INTO TBLBOLGELER(PERSONEL) VALUES(" + values({sqlInteger(record.PERSONEL)});
}

// MAX(ID) is the region inserted most recently. If regions got IDs 1 and 2, a customer row
// inserted after the second gets BOLGEID 2.
std::string insertBolgeCari(const wire::TBolgeCariRec& record) {
  return "INSERT INTO TBLBOLGELERDETAY(BOLGEID, CARIID) VALUES((Select MAX(ID) From "
         "TBLBOLGELER), " +
         values({sqlInteger(record.CARIID)});
}

std::string insertProtokol(const wire::TProtokolBaslikRec& record) {
  // Both dates are written as text through sqlDateTimeText.
  return "INSERT INTO TBLPROTOKOLBASLIK(BASLAMA, BITIS, KDVDAHIL) VALUES(" +
         values({sqlDateTimeText(record.BASLAMA), sqlDateTimeText(record.BITIS),
                 sqlInteger(record.KDVDAHIL)});
}

std::string insertProtokolCari(const wire::TProtokolCariRec& record) {
  // Like the region customers, this row attaches to the protocol header with the highest ID.
  return "INSERT INTO TBLPROTOKOLCARI(PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE) VALUES((Select "
         "MAX(ID) From TBLPROTOKOLBASLIK), " +
         values(
             {sqlInteger(record.OPERAND), sqlInteger(record.FIELDNAME), sqlText(record.FLDVALUE)});
}

std::string insertProtokolStok(const wire::TProtokolStokRec& r) {
  return "INSERT INTO TBLPROTOKOLSTOK(PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE,  FIYATTIP, FIYAT, "
         "ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4) VALUES((Select MAX(ID) From "
         "TBLPROTOKOLBASLIK), " +
         values({sqlInteger(r.OPERAND), sqlInteger(r.FIELDNAME), sqlText(r.FLDVALUE),
                 sqlInteger(r.FIYATTIP), sqlNumber(r.FIYAT), sqlNumber(r.ISKONTO1),
                 sqlNumber(r.ISKONTO2), sqlNumber(r.ISKONTO3), sqlNumber(r.ISKONTO4)});
}

}  // namespace zt::mobile
