/*
 * Reads how to reach the ERP database from the settings file and opens it only when one job's
 * design first queries it. readDesignDatabaseSettings lays the SERVER keys of ZENTARO.DAT over the
 * struct's defaults and over the database that readPrintSettings names. The session keeps those
 * settings, and its first run() calls connect(), which builds an ODBC or embedded connection and
 * unseals the password. run() then marks the parameters, runs the query and copies at most
 * maxRows_ rows into a QueryResult, typing each cell by its column. A failed connect leaves its
 * message in connectFailure_, so every later query of the session throws that same message.
 */
#include "printserver/core/design_database.h"

#include <stdexcept>

#include "common/ini_file.h"
#include "common/password_protection.h"
#include "server/erpdb/embedded_connection.h"
#include "server/erpdb/erp_connection.h"
#include "server/erpdb/odbc_connection.h"
#include "server/erpdb/redaction.h"

namespace zt::print {
namespace {

constexpr const char* kSettingsFile = "ZENTARO.DAT";

// A value outside [low, high] gives back the fallback and is not clamped: SQLPORT=70000 with the
// range 1..65535 yields the default 1433, not 65535.
int readInt(const IniFile& ini, const char* key, int fallback, int low, int high) {
  const std::int64_t value = ini.readInteger("SERVER", key, fallback);
  return value < low || value > high ? fallback : static_cast<int>(value);
}

// NULL is tested before the column type, so a NULL number or date column gives an empty value. A
// binary column comes back as a std::string that holds the raw bytes.
Value readValue(const erp::ResultSet& rows, const erp::ColumnInfo& column) {
  if (rows.isNull(column.name)) return std::monostate{};
  if (erp::holdsNumber(column.type)) return rows.number(column.name);
  if (erp::isDateType(column.type)) return DateTimeValue{rows.dateTime(column.name)};
  if (erp::isBinaryType(column.type)) {
    const Bytes bytes = rows.blob(column.name);
    return std::string(bytes.begin(), bytes.end());
  }
  return rows.text(column.name);
}

}  // namespace

DesignDatabaseSettings readDesignDatabaseSettings(const std::filesystem::path& home) {
  DesignDatabaseSettings settings;
  settings.database = readPrintSettings(home).database;
  const IniFile ini(home / kSettingsFile);
  settings.connection = ini.readString("SERVER", "CONNECTION", settings.connection);
  settings.odbcDriver = ini.readString("SERVER", "ODBCDRIVER", settings.odbcDriver);
  // An ODBCDRIVER key that is present but blank would leave the name empty; this puts the default
  // back.
  if (settings.odbcDriver.empty()) settings.odbcDriver = "FreeTDS";
  settings.sqlPort = readInt(ini, "SQLPORT", settings.sqlPort, 1, 65535);
  settings.loginTimeoutSeconds =
      readInt(ini, "LOGINTIMEOUT", settings.loginTimeoutSeconds, 1, 3600);
  settings.odbcOptions = ini.readString("SERVER", "ODBCOPTIONS", "");
  settings.tdsVersion = ini.readString("SERVER", "TDSVERSION", settings.tdsVersion);
  return settings;
}

DesignDatabaseSession::DesignDatabaseSession(DesignDatabaseSettings settings,
                                             std::filesystem::path home, std::size_t maxRows)
    : settings_(std::move(settings)), home_(std::move(home)), maxRows_(maxRows) {}

DesignDatabaseSession::~DesignDatabaseSession() {
  if (connection_) connection_->disconnect();
}

bool DesignDatabaseSession::connected() const {
  return connection_ && connection_->connected();
}

void DesignDatabaseSession::connect() {
  // Once a connect has failed, each later call throws the stored message at once, without opening
  // a connection or revealing the password again.
  if (!connectFailure_.empty()) throw std::runtime_error(connectFailure_);
  const DesignDatabase& db = settings_.database;
  std::string password;
  try {
    std::unique_ptr<erp::ErpConnection> connection;
    // CONNECTION is compared with sameName, the same comparison that matches query parameter
    // names. Any value other than ODBC or EMBEDDED fails here.
    if (sameName(settings_.connection, "EMBEDDED")) {
      connection = std::make_unique<erp::EmbeddedConnection>();
    } else if (sameName(settings_.connection, "ODBC")) {
      erp::OdbcOptions options;
      options.driver = settings_.odbcDriver;
      options.port = settings_.sqlPort;
      options.loginTimeoutSeconds = settings_.loginTimeoutSeconds;
      options.extraOptions = settings_.odbcOptions;
      options.tdsVersion = settings_.tdsVersion;
      connection = std::make_unique<erp::OdbcConnection>(options);
    } else {
      throw std::runtime_error("SERVER/CONNECTION is '" + settings_.connection +
                               "'; it must be ODBC or EMBEDDED");
    }
    // The password is revealed only after the connection type is accepted, so a bad CONNECTION
    // value never touches the sealed password. `password` is declared outside the try so that the
    // catch below can strip it from a driver's message.
    password = revealPassword(db.sealedPassword, home_);
    connection->connect({db.server, db.database, db.user, password});
    // connection_ is set only after connect() succeeded, so connected() and run()'s check never
    // see a connection that failed to open.
    connection_ = std::move(connection);
  } catch (const PasswordError& e) {
    connectFailure_ =
        std::string("ERP connection failed: SERVER/PASSWORD cannot be opened (") + e.what() + ")";
    throw std::runtime_error(connectFailure_);
  } catch (const std::exception& e) {
    // Drivers are not expected to echo the password; made sure of here, as it reaches the tray.
    connectFailure_ = erp::redacted(std::string("ERP connection failed: ") + e.what(), password);
    throw std::runtime_error(connectFailure_);
  }
}

QueryResult DesignDatabaseSession::run(const DesignQuery& query) {
  // connect() either sets connection_ or throws, so the code below can rely on connection_.
  if (!connection_) connect();
  QueryResult result;
  std::unique_ptr<erp::ResultSet> rows;
  try {
    // The values go to the database apart from the text: a terminal's text never runs as SQL.
    const MarkedQuery marked = markQueryParameters(query.sql, query.parameters);
    rows = connection_->query(marked.sql, marked.values);
    const std::vector<erp::ColumnInfo>& columns = rows->columns();
    for (const erp::ColumnInfo& column : columns) result.data.fields.push_back(column.name);
    while (rows->next()) {
      // The cap is checked only after next() has produced a row, so the note appears only when a
      // row beyond the cap exists. With maxRows_ = 2 and exactly 2 rows, no note is added.
      if (result.data.rows.size() >= maxRows_) {
        result.notes.push_back("only the first " + std::to_string(maxRows_) +
                               " rows are used; the rest are left out");
        break;
      }
      std::vector<Value>& row = result.data.rows.emplace_back();
      row.reserve(columns.size());
      for (const erp::ColumnInfo& column : columns) row.push_back(readValue(*rows, column));
    }
  } catch (const erp::ErpError& e) {
    // Only ErpError is rewrapped with this prefix; other exceptions pass through unchanged.
    throw std::runtime_error(std::string("the ERP database refused it: ") + e.what());
  }
  return result;
}

QueryRunner DesignDatabaseSession::runner() {
  // The lambda captures `this`, so it must not be called after the session is destroyed.
  return [this](const DesignQuery& query) { return run(query); };
}

}  // namespace zt::print
