// Running SQL text on the ERP connection: queries, batches with their failure file, one value.
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "common/number_text.h"
#include "server/adapters/posting_frame.h"
#include "server/adapters/universal_data_mod.h"

#include <utility>

namespace zt::adapters {
namespace {

constexpr const char* kFailedBatchFile = "HATALI.SQL";

// The batch as it was sent, then the error as "--" comment lines: support staff see why it
// failed and can still run the file as it is.
std::string failedBatchText(const std::string& batch, const std::string& error) {
  std::string text = batch;
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  std::size_t start = 0;
  while (start <= error.size()) {
    std::size_t end = error.find('\n', start);
    if (end == std::string::npos) end = error.size();
    std::string line = error.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += "-- " + line + "\r\n";
    start = end + 1;
  }
  return text;
}

bool writeWholeFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  return !out.fail();
}

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A whole number as it is, a decimal one rounded to the nearest whole number.
std::optional<std::int64_t> toInteger(std::string_view text) {
  text = trimBlanks(text);
  if (auto whole = parseWholeNumber(text)) return whole;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The bounds are exact doubles: -2^63 fits, 2^63 does not.
  if (error != std::errc() || ptr != end || !std::isfinite(value) || value < -0x1p63 ||
      value >= 0x1p63) {
    return std::nullopt;
  }
  return std::llround(value);
}

}  // namespace

std::unique_ptr<ErpQuery> TztUniversalDataMod::CreateQ() {
  return std::make_unique<ErpQuery>();
}

void TztUniversalDataMod::closeQ(ErpQuery* q) {
  ErpQuery& query = q ? *q : tempQ_;
  query.close();
  query.sql.clear();
}

void TztUniversalDataMod::openQ(const std::string& sql, ErpQuery* qry) {
  ExecQuery(sql, true, qry);
}

bool TztUniversalDataMod::ExecQuery(const std::string& sqlStr, bool openExecute, ErpQuery* query) {
  bool succeeded = true;
  if (openExecute) {
    ErpQuery& target = query ? *query : tempQ_;
    target.close();
    target.sql = sqlStr;
    try {
      target.attach(conn_->open(sqlStr));
    } catch (const std::exception& error) {
      target.close();
      // A posting must not go on as if the query had found nothing.
      if (postingFrame_) throw FailedBatch(error.what(), sqlStr);
      succeeded = false;
      notifyOperator_(error.what());
    }
  } else {
    try {
      conn_->execute(sqlStr);
    } catch (const std::exception& error) {
      succeeded = false;
      if (!postingFrame_) {
        try {
          conn_->rollback();
        } catch (const std::exception&) {
          // The connection is gone; the batch and its error still go to the failure file.
        }
      }
      const bool written =
          writeWholeFile(FExeDir / kFailedBatchFile, failedBatchText(sqlStr, error.what()));
      // The frame's owner rolls back and keeps the failure with the upload.
      if (postingFrame_) throw FailedBatch(error.what(), sqlStr);
      if (!written) notifyOperator_(error.what());  // the failure file is the only record
    }
  }
  if (!postingFrame_ && conn_->inTransaction()) conn_->commit();
  return succeeded;
}

std::string TztUniversalDataMod::GetDBValue(const std::string& S, const std::string& Def) {
  const std::unique_ptr<ErpQuery> query = CreateQ();
  openQ(S, query.get());
  if (!query->hasRow() || query->rows().firstIsNull()) return Def;
  return query->rows().firstText();
}

std::int64_t TztUniversalDataMod::GetDBValue(const std::string& S, std::int64_t Def) {
  const std::unique_ptr<ErpQuery> query = CreateQ();
  openQ(S, query.get());
  if (!query->hasRow() || query->rows().firstIsNull()) return Def;
  const std::string text = query->rows().firstText();
  if (const auto value = toInteger(text)) return *value;
  throw erp::ErpError("not a number: '" + text + "' from " + S);
}

}  // namespace zt::adapters
