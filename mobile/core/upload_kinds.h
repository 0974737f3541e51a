#pragma once
// The sixteen upload kinds of a cycle, in the order they run: new stock cards first, so that
// documents on those cards go out in the same cycle with the server's numbers.
#include <string>
#include <string_view>
#include <vector>

#include "mobile/core/upload_kind.h"

namespace zt::mobile {

using RunUploadKind = void (*)(UploadSession&, UploadKindReport&);

struct UploadKind {
  const char* command;  // the upload command, which also names the kind in reports
  RunUploadKind run;
};

// The sixteen kinds in cycle order.
const std::vector<UploadKind>& uploadKinds();

// Each kind on its own (the frame is runUploadKind).
void uploadNewStockCards(UploadSession& session, UploadKindReport& report);
void uploadCounts(UploadSession& session, UploadKindReport& report);
void uploadCollections(UploadSession& session, UploadKindReport& report);
void uploadVehicleLoadings(UploadSession& session, UploadKindReport& report);
void uploadSerialNumberLists(UploadSession& session, UploadKindReport& report);
// Warehouse documents of stem "DEPOHAREKET", "DEPOKABUL" or "STOKHAREKET".
void uploadWarehouseDocuments(UploadSession& session, UploadKindReport& report,
                              std::string_view stem);
// Trade documents of stem "SATFAT", "ALFAT", "SATIRS", "ALIRS", "SATFATIADE", "ALFATIADE",
// "ALSIP" or "VERSIP".
void uploadTradeDocuments(UploadSession& session, UploadKindReport& report, std::string_view stem);

// The unsent headers of a document stem; a document whose lines still use a stock card with a
// temporary negative number is held back.
std::string documentHeaderSelection(std::string_view stem);

}  // namespace zt::mobile
