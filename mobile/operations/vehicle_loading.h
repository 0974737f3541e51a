#pragma once
// Vehicle loadings kept on the terminal: the open loadings, a loading's header and goods, and
// deleting and closing one. Every change is one transaction of its own: whole or not at all.
// Closed loadings wait for the upload thread (READARACYUKLEME), which marks them ENTEGRE 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/wire_date.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

inline constexpr const char* kDeleteLoadingQuestion = "Araç Yüklemesi Silinecek?\r\nEmin misiniz?";
inline constexpr const char* kCloseLoadingQuestion =
    "Araç Yükleme Sonlandırılacak\r\rEmin misiniz?";

inline constexpr std::int64_t kNewLoading = -1;

struct LoadingHeader {
  std::int64_t id = kNewLoading;
  std::string sofor;
  std::string plaka;
  std::string cepTel;
};

// The loadings not closed yet, in table order.
std::vector<LoadingHeader> readOpenLoadings(LocalDatabase& db);
// nullopt when there is no loading of that id.
std::optional<LoadingHeader> readLoadingHeader(LocalDatabase& db, std::int64_t id);
// Inserts a new loading (id kNewLoading) or updates the texts of an existing one; the id.
std::int64_t saveLoadingHeader(LocalDatabase& db, const LoadingHeader& header);
// The loading and every row of its goods.
void deleteLoading(LocalDatabase& db, std::int64_t id);
// Marks an open loading as gone with `now` as its departure; a closed one keeps its departure.
void closeLoading(LocalDatabase& db, std::int64_t id, const wire::CivilDateTime& now);

// The plate shown over the goods of a loading; empty when there is no such loading.
std::string loadingPlate(LocalDatabase& db, std::int64_t id);

struct LoadedGoods {
  std::string musteri;
  std::string urun;
  double miktar = 0;
};
std::vector<LoadedGoods> readLoadedGoods(LocalDatabase& db, std::int64_t id);

// What loadings on this terminal already hold of a delivery line: open ones, and closed ones the
// upload has not taken to the server yet (until then the server does not know of them).
double loadedOfLine(LocalDatabase& db, std::int32_t lineId);

}  // namespace zt::mobile::ops
