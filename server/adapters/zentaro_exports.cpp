// Master data downloads: plain selections whose column names are the wire records' field names.
#include "common/number_text.h"
#include "common/picture_block.h"
#include "common/wire_records.h"
#include "server/adapters/record_from_row.h"
#include "server/adapters/zentaro_data_mod.h"

namespace zt::adapters {
namespace {

constexpr const char* kPageSize = "128";

std::string andFilter(const std::string& condition) {
  return condition.empty() ? std::string() : " And " + condition;
}

// Appends one record per row; the record is reused so that its texts keep their buffers.
template <class R>
class RowAppender {
 public:
  explicit RowAppender(Bytes& out) : out_(out) {}
  void operator()(const erp::ResultSet& row) { wire::appendRecord(out_, next(row)); }
  // The record of the current row, for callers that adjust it before appending.
  R& next(const erp::ResultSet& row) {
    if (!reserved_) {
      // One allocation for the page instead of one growth after another.
      if (const auto rows = row.rowCount()) out_.reserve(out_.size() + *rows * wire::recordSize<R>);
      reserved_ = true;
    }
    reader_.fill(row, record_);
    return record_;
  }

 private:
  Bytes& out_;
  RecordReader<R> reader_;
  R record_{};
  bool reserved_ = false;
};

}  // namespace

template <class OnRow>
void TztZentaroDataMod::forEachRow(const std::string& sql, OnRow onRow) {
  const std::unique_ptr<ErpQuery> query = CreateQ();
  openQ(sql, query.get());
  // A query that failed to open stays closed; reading it fails as reading a closed dataset does.
  erp::ResultSet& rows = query->rows();
  for (bool more = query->hasRow(); more; more = query->next()) onRow(rows);
  closeQ(query.get());
}

void TztZentaroDataMod::CreateStokStream(Bytes& S, const std::string& uS) {
  const auto key = parseWholeNumber(uS);
  if (!key) return;
  forEachRow("Select TOP " + std::string(kPageSize) +
                 " * From TBLSTOKLAR Where DELETED = 0 And KARTNO > " + formatInteger(*key) +
                 andFilter(FReadStokFilter) + " Order By KARTNO",
             RowAppender<wire::TStokRec>(S));
}

void TztZentaroDataMod::CreateBirimStream(Bytes& S, const std::string& uS) {
  const auto key = parseWholeNumber(uS);
  if (!key) return;
  // A correlated look-up per unit of the page, not the whole stock list for every page.
  forEachRow("Select TOP " + std::string(kPageSize) +
                 " *, KARTNO As EXTERNALDBIND From TBLBIRIMLEREX Where Exists (Select 1 From "
                 "TBLSTOKLAR Where TBLSTOKLAR.KARTNO = TBLBIRIMLEREX.STOKID And DELETED = 0" +
                 andFilter(FReadStokFilter) + ") And KARTNO > " + formatInteger(*key) +
                 " Order By KARTNO",
             [&S, units = RowAppender<wire::TBirimRec>(S)](const erp::ResultSet& row) mutable {
               wire::TBirimRec& unit = units.next(row);
               // The terminal pages units by this key. Where the unit table has a column of
               // that name too, the row carries two, and the first one would win.
               unit.EXTERNALDBIND = unit.KARTNO;
               wire::appendRecord(S, unit);
             });
}

void TztZentaroDataMod::CreateCariStream(Bytes& S, const std::string& uS) {
  const auto key = parseWholeNumber(uS);
  if (!key) return;
  forEachRow("Select TOP " + std::string(kPageSize) +
                 " *, 0 As EFATURACARI From TBLCARI Where DELETED = 0" +
                 andFilter(FReadCariFilter) + " And KARTNO > " + formatInteger(*key) +
                 " Order By KARTNO",
             [&S, customers = RowAppender<wire::TCariRec>(S)](const erp::ResultSet& row) mutable {
               wire::TCariRec& customer = customers.next(row);
               // Also when the table has a column of that name: e-invoicing is not offered on
               // the terminal.
               customer.EFATURACARI = 0;
               wire::appendRecord(S, customer);
             });
}

void TztZentaroDataMod::CreateDepoStream(Bytes& S) {
  forEachRow("Select * From TBLDEPOLAR Where DELETED = 0", RowAppender<wire::TDepoRec>(S));
}

void TztZentaroDataMod::CreatePersonelStream(Bytes& S) {
  forEachRow(
      "Select * From TBLPERSONEL Where DELETED = 0 Or DELETED Is Null",
      [&S, staffRows = RowAppender<wire::TPersonelRec>(S)](const erp::ResultSet& row) mutable {
        wire::TPersonelRec& staff = staffRows.next(row);
        // ZENTARO keeps the staff warehouse in two columns; either may be the one set.
        if (staff.DEPOKARTNO < 1) staff.DEPOKARTNO = staff.DEPO;
        if (staff.DEPO < 1) staff.DEPO = staff.DEPOKARTNO;
        wire::appendRecord(S, staff);
      });
}

void TztZentaroDataMod::CreateBayrakKodStream(Bytes& S) {
  forEachRow("Select KOD, BIRIMADI From TBLBAYRAKKODLARI", RowAppender<wire::TBayrakKodRec>(S));
}

void TztZentaroDataMod::CreateStokHareketTanimStream(Bytes& S) {
  forEachRow("Select ID, ACIKLAMA, GIRIS From TBLSTOKHAREKETTANIMLAR",
             RowAppender<wire::TStokHareketTanimRec>(S));
}

void TztZentaroDataMod::CreateMuadilKodStream(Bytes& S) {
  forEachRow("Select BIRIMKARTNO, BARKOD From TBLBIRIMMUADILKOD",
             RowAppender<wire::TMuadilKodRec>(S));
}

void TztZentaroDataMod::CreateEnvanterStream(Bytes& S) {
  forEachRow("Select DEPOID, STOKID, DEPO From DEPOSTOKDURUMU", [&S](const erp::ResultSet& row) {
    wire::TEnvanterRec stock;
    stock.DEPOID = toInt32Field(row.integer("DEPOID"));
    stock.STOKID = toInt32Field(row.integer("STOKID"));
    stock.ENVANTER = row.number("DEPO");
    wire::appendRecord(S, stock);
  });
}

void TztZentaroDataMod::CreatePictureStream(Bytes& S, const std::string& uS) {
  const auto key = parseWholeNumber(uS);
  if (!key) return;
  forEachRow("Select TOP 1 KARTNO, RESIM From TBLSTOKLAR Where KARTNO > " + formatInteger(*key) +
                 " And DATALENGTH(RESIM) > 0 And (DELETED = 0 Or DELETED Is Null) Order By KARTNO",
             [&S](const erp::ResultSet& row) {
               wire::appendBlock(
                   S, wire::PictureBlock{toInt32Field(row.integer("KARTNO")), row.blob("RESIM")});
             });
}

void TztZentaroDataMod::CreateEkstreStream(std::int32_t CariID, Bytes& S) {
  forEachRow("Select TARIH, ISLEMTIPI, KARTNO, ISLEM, BORC, ALACAK From CARIDOKUM Where CARIID = " +
                 formatInteger(CariID) + " Order By TARIH",
             RowAppender<wire::TEkstreRec>(S));
}

}  // namespace zt::adapters
