/*
 * Builds the ODBC connection string one KEY=value; pair at a time and braces each value that needs
 * it. splitServer reads the server text to decide whether a PORT key is written and with what
 * value.
 */
#include "server/erpdb/odbc_connection_string.h"

#include <cctype>

#include "common/number_text.h"

namespace zt::erp {
namespace {

bool isBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Braces are needed when the value contains a separator or a brace, or when it starts or ends with
// a blank. Example: "pa;ss" becomes "{pa;ss}".
bool needsBraces(const std::string& value) {
  if (value.find_first_of(";{}") != std::string::npos) return true;
  return !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
}

// Each '}' inside is doubled so that it cannot close the value early: "a}b" becomes "{a}}b}".
std::string braced(const std::string& value) {
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  out += '}';
  return out;
}

struct ServerAddress {
  std::string host;
  std::string port;  // empty: no PORT key
};

ServerAddress splitServer(const std::string& server, int defaultPort) {
  // A backslash marks a named instance. The whole text becomes the host and port stays empty, so
  // no PORT key is written.
  if (server.find('\\') != std::string::npos) return {server, {}};
  // rfind takes the last comma, and the port is trimmed of blanks: "db01, 1500" gives host "db01"
  // and port "1500".
  const auto comma = server.rfind(',');
  if (comma != std::string::npos) {
    std::string port = server.substr(comma + 1);
    while (!port.empty() && isBlank(port.front())) port.erase(0, 1);
    while (!port.empty() && isBlank(port.back())) port.pop_back();
    return {server.substr(0, comma), port};
  }
  return {server, formatInteger(defaultPort)};
}

}  // namespace

std::string odbcAttribute(const std::string& key, const std::string& value) {
  return key + "=" + (needsBraces(value) ? braced(value) : value) + ";";
}

std::string buildOdbcConnectionString(const OdbcOptions& options, const ConnectParams& params) {
  // The driver name is always braced: names such as "ODBC Driver 18 for SQL Server" hold blanks.
  std::string out = "DRIVER=" + braced(options.driver) + ";";
  const ServerAddress address = splitServer(params.server, options.port);
  out += odbcAttribute("SERVER", address.host);
  if (!address.port.empty()) out += odbcAttribute("PORT", address.port);
  out += odbcAttribute("DATABASE", params.database);
  if (!params.user.empty()) {
    out += odbcAttribute("UID", params.user);
    out += odbcAttribute("PWD", params.password);
  }
  if (!options.tdsVersion.empty()) out += odbcAttribute("TDS_Version", options.tdsVersion);
  // extraOptions is appended without escaping, so it must already consist of complete KEY=value;
  // pairs.
  out += options.extraOptions;
  return out;
}

}  // namespace zt::erp
