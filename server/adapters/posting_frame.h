#pragma once
// The one transaction an upload is posted in. Everything the posting writes (the document, its
// lines, the recomputations, the numbering and the server's row of posted uploads) commits
// together, or nothing does: SQL Server runs a batch outside an explicit transaction statement
// by statement, so a failing statement would leave the ones before it committed.
//
// While a frame is open the adapter neither commits early nor swallows a failure: ExecQuery and
// the postings' own batches raise FailedBatch, and the frame's owner rolls back.
#include <string>

#include "server/adapters/universal_data_mod.h"

namespace zt::adapters {

// A batch that failed inside a posting frame, with the text that was sent (kept with the
// failed upload so that support staff can see and run it).
class FailedBatch : public erp::ErpError {
 public:
  FailedBatch(const std::string& error, std::string batchText)
      : erp::ErpError(error), batch(std::move(batchText)) {}
  std::string batch;
};

class PostingFrame {
 public:
  // Starts the transaction with SET XACT_ABORT ON, so that any error on the server rolls the
  // whole transaction back instead of only the failing statement. Throws erp::ErpError.
  explicit PostingFrame(TztUniversalDataMod& adapter);
  // Rolls back unless committed (a failing rollback is logged: the connection is gone then, and
  // the server rolls back on its own).
  ~PostingFrame();
  PostingFrame(const PostingFrame&) = delete;
  PostingFrame& operator=(const PostingFrame&) = delete;

  void commit();

 private:
  TztUniversalDataMod& adapter_;
  bool open_ = true;
};

}  // namespace zt::adapters
