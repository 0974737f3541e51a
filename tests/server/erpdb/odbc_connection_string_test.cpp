/*
 * Checks that buildOdbcConnectionString turns OdbcOptions and ConnectParams into exact connection
 * text. A parameterized table fixes the output for defaults, another driver, a port given inside
 * the server name, named instances, extra options, an empty user, and values that need braces. A
 * small parser then reads the built text back by the ODBC brace rules, to confirm that values
 * containing ';', '{', '}' or '=' produce no extra keys.
 */
#include "server/erpdb/odbc_connection_string.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace zt::erp {
namespace {

// One scenario: the options and connect parameters, and the whole string they must produce.
struct ConnectionStringCase {
  const char* scenario;
  OdbcOptions options;
  ConnectParams params;
  const char* expected;
};

// Overrides only the driver, port and TDS version. All other options keep their defaults.
OdbcOptions withDriver(std::string driver, int port, std::string tdsVersion) {
  OdbcOptions options;
  options.driver = std::move(driver);
  options.port = port;
  options.tdsVersion = std::move(tdsVersion);
  return options;
}

// Overrides only the text appended after the standard keys.
OdbcOptions withExtra(std::string extra) {
  OdbcOptions options;
  options.extraOptions = std::move(extra);
  return options;
}

class OdbcConnectionStringTest : public testing::TestWithParam<ConnectionStringCase> {};

TEST_P(OdbcConnectionStringTest, BuildsTheExpectedText) {
  const ConnectionStringCase& c = GetParam();
  EXPECT_EQ(buildOdbcConnectionString(c.options, c.params), c.expected) << c.scenario;
}

// Server, database, user and password, in ConnectParams order, with nothing that needs braces.
const ConnectParams kPlain{"erp.local", "ZENTARO", "sa", "secret"};

// From the expectations: empty options give port 1433 and TDS_Version=7.4. A server written as
// host,port moves the port into PORT, and one containing a backslash gets no PORT. An empty user
// drops both UID and PWD. A value with ';', '}', an opening '{' or a blank at either end is
// braced, with each '}' inside doubled.
INSTANTIATE_TEST_SUITE_P(
    Odbc, OdbcConnectionStringTest,
    testing::Values(
        ConnectionStringCase{"defaults",
                             {},
                             kPlain,
                             "DRIVER={FreeTDS};SERVER=erp.local;PORT=1433;DATABASE=ZENTARO;UID=sa;"
                             "PWD=secret;TDS_Version=7.4;"},
        ConnectionStringCase{"another driver and port, no TDS version",
                             withDriver("ODBC Driver 18 for SQL Server", 1500, ""), kPlain,
                             "DRIVER={ODBC Driver 18 for SQL Server};SERVER=erp.local;PORT=1500;"
                             "DATABASE=ZENTARO;UID=sa;PWD=secret;"},
        ConnectionStringCase{"host,port overrides the port setting",
                             {},
                             {"erp.local,1600", "ZENTARO", "sa", "secret"},
                             "DRIVER={FreeTDS};SERVER=erp.local;PORT=1600;DATABASE=ZENTARO;UID=sa;"
                             "PWD=secret;TDS_Version=7.4;"},
        ConnectionStringCase{"named instance leaves the port to the browser service",
                             {},
                             {"erp.local\\SQLEXPRESS", "ZENTARO", "sa", "secret"},
                             "DRIVER={FreeTDS};SERVER=erp.local\\SQLEXPRESS;DATABASE=ZENTARO;"
                             "UID=sa;PWD=secret;TDS_Version=7.4;"},
        ConnectionStringCase{"encryption options pass through",
                             withExtra("Encrypt=yes;TrustServerCertificate=yes"), kPlain,
                             "DRIVER={FreeTDS};SERVER=erp.local;PORT=1433;DATABASE=ZENTARO;UID=sa;"
                             "PWD=secret;TDS_Version=7.4;Encrypt=yes;TrustServerCertificate=yes"},
        ConnectionStringCase{"empty user leaves the login to the driver",
                             {},
                             {"erp.local", "ZENTARO", "", "ignored"},
                             "DRIVER={FreeTDS};SERVER=erp.local;PORT=1433;DATABASE=ZENTARO;"
                             "TDS_Version=7.4;"},
        ConnectionStringCase{"special characters are braced",
                             {},
                             {"erp.local", "ERP;X", " sa", "a;b}c"},
                             "DRIVER={FreeTDS};SERVER=erp.local;PORT=1433;DATABASE={ERP;X};"
                             "UID={ sa};PWD={a;b}}c};TDS_Version=7.4;"},
        ConnectionStringCase{"opening brace and trailing blank are braced",
                             {},
                             {"erp.local", "ZENTARO", "sa", "{x "},
                             "DRIVER={FreeTDS};SERVER=erp.local;PORT=1433;DATABASE=ZENTARO;UID=sa;"
                             "PWD={{x };TDS_Version=7.4;"}),
    [](const testing::TestParamInfo<ConnectionStringCase>& param) {
      // For example, "host,port overrides the port setting" becomes
      // HostPortOverridesThePortSetting. Characters that are not letters or digits are dropped and
      // start a new word, which keeps the name a valid gtest identifier.
      std::string name;  // the scenario in CamelCase
      bool wordStart = true;
      for (const char* c = param.param.scenario; *c; ++c) {
        // The cast to unsigned char is needed because passing a negative char, as UTF-8 bytes are
        // on signed-char platforms, to isalnum or toupper is undefined.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
          name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
          wordStart = false;
        } else {
          wordStart = true;
        }
      }
      return name;
    });

// Reads a connection string by the ODBC rules: a value starting with '{' runs to the '}' that is
// not doubled.
std::map<std::string, std::string> parseConnectionString(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::size_t at = 0;
  while (at < text.size()) {
    // A key runs to the next '=', so an '=' inside a value never ends the key it belongs to.
    const std::size_t equals = text.find('=', at);
    if (equals == std::string::npos) break;
    const std::string key = text.substr(at, equals - at);
    std::string value;
    at = equals + 1;
    // Braced value: '}}' adds a single '}', and a lone '}' ends the value. For example, {a;b}}c}
    // reads as a;b}c.
    if (at < text.size() && text[at] == '{') {
      for (++at; at < text.size(); ++at) {
        if (text[at] == '}') {
          if (at + 1 < text.size() && text[at + 1] == '}') {
            value += '}';
            ++at;
          } else {
            ++at;
            break;
          }
        } else {
          value += text[at];
        }
      }
    } else {
      const std::size_t semicolon = text.find(';', at);
      // Unbraced value: runs to the next ';'. When there is none, npos - at still reaches the end
      // of the text.
      value = text.substr(at, semicolon - at);
      at = semicolon == std::string::npos ? text.size() : semicolon;
    }
    // Skips the separator, so the next loop pass starts at the next key.
    if (at < text.size() && text[at] == ';') ++at;
    // A key that appears twice fails the test, because that is how a value could override an
    // earlier setting.
    EXPECT_FALSE(keys.count(key)) << "key twice: " << key << " in " << text;
    keys[key] = value;
  }
  return keys;
}

TEST(OdbcConnectionString, HostileValuesCannotAddKeys) {
  for (const std::string hostile :
       {"x};UID=evil;PWD={", "}}}", "a;DRIVER={Other}", "{", " ;; ", "pa=ss", "ş}İ;ğ"}) {
    // The same value goes into database, user and password at once.
    const ConnectParams params{"erp.local", hostile, hostile, hostile};
    const auto keys = parseConnectionString(buildOdbcConnectionString({}, params));
    // Seven is the count of keys in the default output: DRIVER, SERVER, PORT, DATABASE, UID, PWD
    // and TDS_Version.
    EXPECT_EQ(keys.size(), 7u) << hostile;
    EXPECT_EQ(keys.at("DRIVER"), "FreeTDS");
    EXPECT_EQ(keys.at("DATABASE"), hostile);
    EXPECT_EQ(keys.at("UID"), hostile);
    EXPECT_EQ(keys.at("PWD"), hostile);
  }
}

}  // namespace
}  // namespace zt::erp
