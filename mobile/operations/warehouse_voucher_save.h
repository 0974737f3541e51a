#pragma once
// Saving warehouse vouchers (TBLDEPOHAREKET..., TBLDEPOKABUL..., TBLSTOKHAREKET...) and count
// rows (TBLSAYIM) into the terminal's tables, each save in one transaction of its own: every
// statement commits together or none does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/wire_date.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

// TStok: one voucher line.
struct TStok {
  std::string Cinsi;
  std::string BirimAdi;
  std::string Barkod;
  double Envanter = 0;  // GIREN - CIKAN of the stock card
  double Miktar = 0;
  std::int32_t StokKartNo = 0;
  std::int32_t BirimKartNo = 0;
};

// What the header of a voucher carries besides its lines.
struct VoucherHeader {
  std::string stem;            // "DEPOHAREKET", "DEPOKABUL" or "STOKHAREKET"
  std::int64_t cariId = -1;    // the movement kind's EXTERNALID for stock movements
  std::int64_t depoId = 0;     // stock leaves this warehouse
  std::int64_t girDepoId = 0;  // and enters this one
  std::int64_t personelId = 0;
};

struct SavedVoucher {
  int kind = 0;
  std::int64_t kartno = 0;  // 0: there were no lines, nothing was written
  std::int64_t depoId = 0;
  std::int64_t girDepoId = 0;
};

// Writes the header and its lines (numbered from 0) under the database lock in a transaction
// of its own; on any error everything is rolled back and the error rethrown. The header's
// KARTNO, one above the largest of its table.
std::int64_t saveVoucherRows(LocalDatabase& db, const VoucherHeader& header,
                             const std::vector<TStok>& lines, const wire::CivilDateTime& now);

// One TBLSAYIM row per line under `countName`, all or none. A name already used goes on with
// that count.
void saveCountRows(LocalDatabase& db, std::string_view countName, const std::vector<TStok>& lines);

}  // namespace zt::mobile::ops
