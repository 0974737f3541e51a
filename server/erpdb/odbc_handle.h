#pragma once
// Owning wrappers of ODBC handles and the translation of ODBC diagnostics into ErpError text.
// Everything that touches the ODBC API's error records lives here.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>
#include <vector>

namespace zt::erp {

// One ODBC handle, freed with SQLFreeHandle when the object goes away. Move only.
class OdbcHandle {
 public:
  OdbcHandle() = default;
  // Allocates a handle of `type` under `parent` (SQL_NULL_HANDLE for an environment); throws
  // ErpError when the driver manager refuses.
  OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
  ~OdbcHandle();
  OdbcHandle(OdbcHandle&& other) noexcept;
  OdbcHandle& operator=(OdbcHandle&& other) noexcept;
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;

  SQLHANDLE get() const { return handle_; }
  SQLSMALLINT type() const { return type_; }
  explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }
  void reset();

 private:
  SQLSMALLINT type_ = 0;
  SQLHANDLE handle_ = nullptr;
};

inline bool odbcSucceeded(SQLRETURN rc) {
  return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// Every diagnostic record of `handle` as "[state] message", joined by "; ". Empty when none.
std::string odbcDiagnostics(const OdbcHandle& handle);

// UTF-8 to the driver's wide text, NUL-terminated; and back.
std::vector<SQLWCHAR> toSqlWide(std::string_view utf8);
std::string fromSqlWide(const SQLWCHAR* text, std::size_t units);

// Throws ErpError with `what` and the diagnostics of `handle` unless `rc` is a success.
void checkOdbc(SQLRETURN rc, const OdbcHandle& handle, const std::string& what);

}  // namespace zt::erp
