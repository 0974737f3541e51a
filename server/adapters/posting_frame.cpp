#include "server/adapters/posting_frame.h"

#include "net/log.h"

namespace zt::adapters {

PostingFrame::PostingFrame(TztUniversalDataMod& adapter) : adapter_(adapter) {
  erp::ErpConnection& conn = adapter_.conn();
  conn.startTransaction();
  try {
    conn.execute("SET XACT_ABORT ON");
  } catch (...) {
    conn.rollback();
    throw;
  }
  adapter_.postingFrame_ = true;
}

PostingFrame::~PostingFrame() {
  if (!open_) return;
  adapter_.postingFrame_ = false;
  try {
    adapter_.conn().rollback();
  } catch (const std::exception& e) {
    log::error(std::string("rollback failed: ") + e.what());
  }
}

void PostingFrame::commit() {
  erp::ErpConnection& conn = adapter_.conn();
  // A transaction the server already rolled back (an error under XACT_ABORT that someone
  // caught) must not be reported as posted: what ran after it ran without a transaction.
  if (!conn.inTransaction()) throw erp::ErpError("the posting's transaction was rolled back");
  // Still open on failure, so that the destructor rolls back.
  conn.commit();
  open_ = false;
  adapter_.postingFrame_ = false;
}

}  // namespace zt::adapters
