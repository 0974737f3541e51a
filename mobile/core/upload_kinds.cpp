/*
 * Builds the ordered table that pairs each upload command with the function that runs it. Most
 * kinds call their own upload function directly. The warehouse and trade documents share one
 * runner each, and the templates below adapt that runner to the two-argument RunUploadKind pointer
 * by fixing the stem as a template argument. The table is a function-local static, built once on
 * first use and then returned by reference.
 */
#include "mobile/core/upload_kinds.h"

#include "mobile/core/document_kinds.h"

namespace zt::mobile {
namespace {

// A plain function pointer cannot carry a stem, so each stem gets its own instantiation; the
// argument must be an array with static storage, which is why the constants below exist.
template <const char* Stem>
void warehouse(UploadSession& session, UploadKindReport& report) {
  uploadWarehouseDocuments(session, report, Stem);
}

// The stem is looked up on every run from documentKind's entry for the index given in the table.
template <int Kind>
void trade(UploadSession& session, UploadKindReport& report) {
  uploadTradeDocuments(session, report, documentKind(Kind).stem);
}

constexpr char kDepoHareket[] = "DEPOHAREKET";
constexpr char kDepoKabul[] = "DEPOKABUL";
constexpr char kStokHareket[] = "STOKHAREKET";

}  // namespace

const std::vector<UploadKind>& uploadKinds() {
  // A C++11 local static, so it is initialised once, even when the first calls come from several
  // threads.
  static const std::vector<UploadKind> kinds = {
      {"READYENISTOK", uploadNewStockCards},
      {"READDEPOHAREKET", warehouse<kDepoHareket>},
      {"READDEPOKABUL", warehouse<kDepoKabul>},
      {"READSTOKHAREKET", warehouse<kStokHareket>},
      {"READSAYIM", uploadCounts},
      {"READSATFAT", trade<0>},
      {"READALFAT", trade<1>},
      {"READSATIRS", trade<2>},
      {"READALIRS", trade<3>},
      {"READSATFATIADE", trade<4>},
      {"READALFATIADE", trade<5>},
      {"READCARIGIRIS", uploadCollections},
      {"READALSIP", trade<6>},
      {"READVERSIP", trade<7>},
      {"READARACYUKLEME", uploadVehicleLoadings},
      {"SAVEFATURASERINO", uploadSerialNumberLists},
  };
  return kinds;
}

}  // namespace zt::mobile
