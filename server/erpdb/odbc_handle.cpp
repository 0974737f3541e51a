/*
 * Wraps ODBC handles in a move-only owner, converts text between UTF-8 and SQLWCHAR, and turns a
 * handle's diagnostic records into ErpError text. checkOdbc ties these together: on a failed
 * return code it reads every record of that same handle through odbcDiagnostics and throws. The
 * diagnostics are read from the handle the failed call used, so callers pass the statement,
 * connection or environment that failed.
 */
#include "server/erpdb/odbc_handle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/utf16.h"
#include "server/erpdb/erp_connection.h"

namespace zt::erp {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  if (!odbcSucceeded(SQLAllocHandle(type, parent, &handle_))) {
    handle_ = SQL_NULL_HANDLE;
    throw ErpError("ODBC: cannot allocate a handle");
  }
}

OdbcHandle::~OdbcHandle() {
  reset();
}

OdbcHandle::OdbcHandle(OdbcHandle&& other) noexcept
    : type_(other.type_), handle_(std::exchange(other.handle_, nullptr)) {}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept {
  // Without the self check, reset would free the handle before it is taken from the object itself.
  if (this != &other) {
    reset();
    type_ = other.type_;
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void OdbcHandle::reset() {
  if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
  handle_ = SQL_NULL_HANDLE;
}

std::vector<SQLWCHAR> toSqlWide(std::string_view utf8) {
  const std::u16string units = utf8ToUtf16(utf8);
  std::vector<SQLWCHAR> out(units.begin(), units.end());
  // The trailing NUL lets the buffer be passed with SQL_NTS. Callers that pass a length use size()
  // - 1.
  out.push_back(0);
  return out;
}

std::string fromSqlWide(const SQLWCHAR* text, std::size_t units) {
  std::u16string s;
  s.reserve(units);
  // Stops at the first NUL, so a buffer padded with zeros past the text converts only the text.
  for (std::size_t i = 0; i < units && text[i] != 0; ++i) s += static_cast<char16_t>(text[i]);
  return utf16ToUtf8(s);
}

std::string odbcDiagnostics(const OdbcHandle& handle) {
  std::string out;
  if (!handle) return out;
  for (SQLSMALLINT record = 1;; ++record) {
    // Five state characters plus the NUL.
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    std::vector<SQLWCHAR> message(1024);
    SQLSMALLINT length = 0;
    const SQLRETURN rc =
        SQLGetDiagRecW(handle.type(), handle.get(), record, state, &nativeError, message.data(),
                       static_cast<SQLSMALLINT>(message.size()), &length);
    // Record numbers start at 1. SQLGetDiagRecW stops succeeding after the last record, which ends
    // the loop.
    if (!odbcSucceeded(rc)) break;
    // length counts characters without the NUL, so a 1500-character message needs 1501 units. The
    // second call is capped at 32767 because the size argument is a SQLSMALLINT.
    if (length >= static_cast<SQLSMALLINT>(message.size())) {  // cut: ask again with room
      message.resize(std::min<std::size_t>(static_cast<std::size_t>(length) + 1, 32767));
      SQLGetDiagRecW(handle.type(), handle.get(), record, state, &nativeError, message.data(),
                     static_cast<SQLSMALLINT>(message.size()), &length);
    }
    if (!out.empty()) out += "; ";
    // The min guards against a length larger than the buffer when the message was still cut after
    // the second call.
    out += "[" + fromSqlWide(state, 5) + "] " +
           fromSqlWide(message.data(), std::min(static_cast<std::size_t>(length), message.size()));
  }
  return out;
}

void checkOdbc(SQLRETURN rc, const OdbcHandle& handle, const std::string& what) {
  if (odbcSucceeded(rc)) return;
  const std::string diagnostics = odbcDiagnostics(handle);
  throw ErpError(what + (diagnostics.empty() ? std::string() : ": " + diagnostics));
}

}  // namespace zt::erp
