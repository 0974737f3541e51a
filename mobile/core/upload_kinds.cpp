#include "mobile/core/upload_kinds.h"

namespace zt::mobile {
namespace {

template <const char* Stem>
void warehouse(UploadSession& session, UploadKindReport& report) {
  uploadWarehouseDocuments(session, report, Stem);
}

template <const char* Stem>
void trade(UploadSession& session, UploadKindReport& report) {
  uploadTradeDocuments(session, report, Stem);
}

constexpr char kDepoHareket[] = "DEPOHAREKET";
constexpr char kDepoKabul[] = "DEPOKABUL";
constexpr char kStokHareket[] = "STOKHAREKET";
constexpr char kSatFat[] = "SATFAT";
constexpr char kAlFat[] = "ALFAT";
constexpr char kSatIrs[] = "SATIRS";
constexpr char kAlIrs[] = "ALIRS";
constexpr char kSatFatIade[] = "SATFATIADE";
constexpr char kAlFatIade[] = "ALFATIADE";
constexpr char kAlSip[] = "ALSIP";
constexpr char kVerSip[] = "VERSIP";

}  // namespace

const std::vector<UploadKind>& uploadKinds() {
  static const std::vector<UploadKind> kinds = {
      {"READYENISTOK", uploadNewStockCards},
      {"READDEPOHAREKET", warehouse<kDepoHareket>},
      {"READDEPOKABUL", warehouse<kDepoKabul>},
      {"READSTOKHAREKET", warehouse<kStokHareket>},
      {"READSAYIM", uploadCounts},
      {"READSATFAT", trade<kSatFat>},
      {"READALFAT", trade<kAlFat>},
      {"READSATIRS", trade<kSatIrs>},
      {"READALIRS", trade<kAlIrs>},
      {"READSATFATIADE", trade<kSatFatIade>},
      {"READALFATIADE", trade<kAlFatIade>},
      {"READCARIGIRIS", uploadCollections},
      {"READALSIP", trade<kAlSip>},
      {"READVERSIP", trade<kVerSip>},
      {"READARACYUKLEME", uploadVehicleLoadings},
      {"SAVEFATURASERINO", uploadSerialNumberLists},
  };
  return kinds;
}

}  // namespace zt::mobile
