#pragma once
// Saving a collection into the terminal's tables: the header, one payment row per item, the
// cheque, note and card rows, and the customer's lower balance, all in one transaction of its
// own. A save that fails part-way leaves nothing: the upload never sees a header without its
// items.
#include <array>
#include <cstdint>
#include <string>

#include "common/wire_date.h"
#include "mobile/operations/collection.h"

namespace zt::mobile {
class LocalDatabase;
struct TUserRights;
}  // namespace zt::mobile

namespace zt::mobile::ops {

// The header fields as the form holds them.
struct CollectionHeaderTexts {
  std::string date;                    // "Tarih": "dd.mm.yyyy" (or "yyyy-mm-dd")
  std::string aciklama;                // "Açıklama"
  std::array<std::string, 5> ozelKod;  // "1. Özel Kod" ... "5. Özel Kod"
};

// The header's KARTNO. A date that is no day (the collection's or an item's) or a total below
// 0.01 throws InputError before anything is written; a failing statement rolls every statement
// back and its error goes on. `now` stamps the records (local time).
std::int64_t saveCollection(LocalDatabase& db, const Collection& collection,
                            const CollectionHeaderTexts& texts, const TUserRights& rights,
                            const wire::CivilDateTime& now);

}  // namespace zt::mobile::ops
