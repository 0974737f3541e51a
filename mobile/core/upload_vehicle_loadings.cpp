// Vehicle loadings that have left: the header, then one record per loaded invoice line.
#include <utility>

#include "common/document_records.h"
#include "common/number_text.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/upload_kinds.h"
#include "mobile/core/upload_records.h"

namespace zt::mobile {
namespace {

// Every row carries ADET, the count of all loadings that have left, including those already
// integrated, followed by the header's own columns; only headers not yet ENTEGRE are selected.
constexpr const char* kUnsentLoadings =
    "Select (Select Count(*) From TBLARACYUKLEMEBASLIK WHERE Coalesce(CIKISYAPTI, 0) = 1) AS "
    "ADET,  G.* FROM TBLARACYUKLEMEBASLIK G WHERE COALESCE(CIKISYAPTI, 0) = 1 AND  "
    "COALESCE(ENTEGRE, 0) = 0";

// The block is the header record followed by one record per detail line, all with full-length
// texts. A column missing from either query stops this item before anything is built.
UploadItem readLoading(UploadSession& session, const QueryResult& loadings, std::size_t row) {
  LocalDatabase& db = session.dm.db();
  const std::string id = formatInteger(loadings.integer(row, "ID"));
  Bytes block;
  appendRecordFullTexts(block, recordFromRow<wire::TAracYuklemeBaslikRec>(loadings, row));
  const QueryResult lines = db.query("Select * from TBLARACYUKLEMEDETAY H  WHERE BASLIKID = " + id);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    appendRecordFullTexts(block, recordFromRow<wire::TAracYuklemeSatirRec>(lines, line));
  }
  // The item is tied to the statement that sets ENTEGRE to 1 for this header alone, so other
  // loadings that have left stay pending.
  return blockItem(session, "READARACYUKLEME", std::move(block),
                   "UPDATE TBLARACYUKLEMEBASLIK SET ENTEGRE = 1 WHERE ID = " + id);
}

}  // namespace

void uploadVehicleLoadings(UploadSession& session, UploadKindReport& report) {
  runUploadKind(session, report, kUnsentLoadings, readLoading);
}

}  // namespace zt::mobile
