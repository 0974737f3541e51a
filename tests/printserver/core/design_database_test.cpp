/*
 * Runs DesignDatabaseSession against a real embedded ERP database built for each test, and against
 * a loopback port where no server listens. Settings are read from keys in the program folder's
 * settings file. The session connects only when it runs its first query. Each run takes a query
 * name, SQL and named parameters, and returns typed rows plus notes. The tests check type mapping,
 * bound parameters that SQL in a value cannot escape, the row cap, and error messages that name
 * their cause without the password.
 */
#include "printserver/core/design_database.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "common/ini_file.h"
#include "common/password_protection.h"
#include "common/wire_date.h"
#include "server/erpdb/embedded_connection.h"
#include "support/test_paths.h"

namespace zt::print {
namespace {

// The password sealed into the settings file; every error message is checked not to contain it.
constexpr const char* kPassword = "Gizli-Şifre-4711";

// Runs a query expected to throw and returns the exception text. If it runs instead, the test
// fails and the text is empty.
std::string failureOf(DesignDatabaseSession& session, const std::string& sql) {
  try {
    session.run({"Q1", sql, {}});
  } catch (const std::exception& e) {
    return e.what();
  }
  ADD_FAILURE() << "the query ran";
  return {};
}

// An embedded ERP database "ERP1" in <home>/erp with a small stock table, and the print server's
// keys pointing at it.
class EmbeddedErp : public testing::Test {
 protected:
  // Builds the database with one row whose name holds a quote, NULL notes on two rows, and one
  // timestamp that carries a time of day. It then writes the SERVER keys, with the password sealed
  // under the home folder.
  void SetUp() override {
    const std::filesystem::path folder = home.path() / "erp";
    std::filesystem::create_directories(folder);
    erp::EmbeddedConnection::createDatabase(folder, "ERP1");
    erp::EmbeddedConnection db;
    db.connect({folder.string(), "ERP1", "", ""});
    // DMY comes first so the day-first date literals in the inserts are read as day.month.year.
    db.execute(
        "Set DateFormat DMY\n"
        "CREATE TABLE STOK (KOD NVARCHAR(20), AD NVARCHAR(60), FIYAT DECIMAL(18,2), MIKTAR INT,"
        " TARIH DATETIME, NOTU NVARCHAR(20) NULL)\n"
        "INSERT INTO STOK VALUES ('S1', N'Çay Şekeri İnce', 12.5, 3, '05.03.2026 14:07', NULL)\n"
        "INSERT INTO STOK VALUES ('S2', N'O''Brien Kahve', 99.9, 1, '06.03.2026', N'ılık')\n"
        "INSERT INTO STOK VALUES ('S3', N'Şeker', 0.5, 250, '07.03.2026', NULL)");
    IniFile ini(home.path() / "ZENTARO.DAT");
    ini.writeString("SERVER", "CONNECTION", "EMBEDDED");
    ini.writeString("SERVER", "SERVER", folder.string());
    ini.writeString("SERVER", "FIRMADATABASE", "ERP1");
    ini.writeString("SERVER", "PASSWORD", sealPassword(kPassword, home.path()));
    ini.save();
  }

  // Settings are read fresh on each call, so a test can change its own copy.
  DesignDatabaseSettings settings() const { return readDesignDatabaseSettings(home.path()); }

  zt::test::TempDir home;
};

TEST_F(EmbeddedErp, RowsKeepTheirTypesAndAQuotedParameterFindsItsRow) {
  DesignDatabaseSession session(settings(), home.path());
  EXPECT_FALSE(session.connected()) << "connects only for a query";
  // The parameter value contains a quote and excludes exactly that row, which leaves S1 and S3.
  const QueryResult result = session.run(
      {"Q1",
       "SELECT KOD, AD, FIYAT, MIKTAR, TARIH, NOTU FROM STOK WHERE AD <> :AD ORDER BY KOD",
       {{"AD", std::string("O'Brien Kahve")}}});
  EXPECT_TRUE(session.connected());
  ASSERT_EQ(result.data.fields,
            (std::vector<std::string>{"KOD", "AD", "FIYAT", "MIKTAR", "TARIH", "NOTU"}));
  ASSERT_EQ(result.data.rows.size(), 2u);
  const std::vector<Value>& first = result.data.rows[0];
  EXPECT_EQ(first[1], Value(std::string("Çay Şekeri İnce")));
  EXPECT_EQ(first[2], Value(12.5));
  // The INT column comes back as the double 3.0. The timestamp keeps its minutes as a
  // DateTimeValue in wire-date form, and the NULL note becomes monostate.
  EXPECT_EQ(first[3], Value(3.0));
  EXPECT_EQ(first[4], Value(DateTimeValue{wire::toWireDate({2026, 3, 5, 14, 7, 0, 0})}));
  EXPECT_EQ(first[5], Value(std::monostate{}));
  EXPECT_EQ(result.data.rows[1][0], Value(std::string("S3")));
  EXPECT_TRUE(result.notes.empty());

  const QueryResult quoted = session.run(
      {"Q2", "SELECT NOTU FROM STOK WHERE AD = @AD", {{"AD", std::string("O'Brien Kahve")}}});
  ASSERT_EQ(quoted.data.rows.size(), 1u);
  EXPECT_EQ(quoted.data.rows[0][0], Value(std::string("ılık")));
  // The date literal is read as a date, not compared as text.
  const QueryResult later =
      session.run({"Q3",
                   "SELECT KOD FROM STOK WHERE TARIH >= :T ORDER BY KOD",
                   {{"T", DateTimeValue{wire::toWireDate({2026, 3, 5, 14, 7, 0, 0})}}}});
  ASSERT_EQ(later.data.rows.size(), 3u);
  EXPECT_EQ(later.data.rows[0][0], Value(std::string("S1")));
  const QueryResult after =
      session.run({"Q4",
                   "SELECT KOD FROM STOK WHERE TARIH > :T ORDER BY KOD",
                   {{"T", DateTimeValue{wire::toWireDate({2026, 3, 5, 14, 7, 0, 0})}}}});
  ASSERT_EQ(after.data.rows.size(), 2u);
  EXPECT_EQ(after.data.rows[0][0], Value(std::string("S2")));
}

TEST_F(EmbeddedErp, ATerminalsTextStaysAValueEvenBesideNestedComments) {
  // SQL Server nests comments: text that a binder took to be after a comment lies inside it,
  // and a */ in a value pasted there would end the comment and run the rest.
  const std::string sql =
      "SELECT KOD FROM STOK WHERE AD = :AD /* not: /* iç içe */ :AD */ ORDER BY KOD";
  const struct {
    std::string value;
    std::size_t rows;
  } cases[] = {
      {"*/ DELETE FROM STOK --", 0},
      {"x' */ DELETE FROM STOK; SELECT KOD FROM STOK --", 0},
      {"O'Brien Kahve", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case gets a fresh session, so a damaged connection from one case cannot affect the
    // next.
    DesignDatabaseSession session(settings(), home.path());
    QueryResult result;
    try {
      result = session.run({"Q1", sql, {{"AD", c.value}}});
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(result.data.rows.size(), c.rows);
    // A separate connection counts the rows. Three still present means no DELETE inside a value
    // ran.
    erp::EmbeddedConnection db;
    db.connect({(home.path() / "erp").string(), "ERP1", "", ""});
    auto count = db.open("SELECT COUNT(*) AS N FROM STOK");
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->integer("N"), 3) << "the value ran as SQL";
  }
}

TEST_F(EmbeddedErp, RowsBeyondTheCapAreLeftOutWithANote) {
  // The third argument caps the rows at two. The third row is dropped and a single note names the
  // cap.
  DesignDatabaseSession session(settings(), home.path(), 2);
  const QueryResult result = session.run({"Q1", "SELECT KOD FROM STOK ORDER BY KOD", {}});
  ASSERT_EQ(result.data.rows.size(), 2u);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_NE(result.notes[0].find("first 2 rows"), std::string::npos) << result.notes[0];
}

TEST_F(EmbeddedErp, AFailingQueryGivesTheDatabasesReason) {
  DesignDatabaseSession session(settings(), home.path());
  // An unknown column must give the database's own reason naming the column, without the
  // connection-failure prefix that marks connect errors.
  const std::string message = failureOf(session, "SELECT YOK FROM STOK");
  EXPECT_NE(message.find("YOK"), std::string::npos) << message;
  EXPECT_EQ(message.find("ERP connection failed"), std::string::npos) << message;
}

TEST_F(EmbeddedErp, ConnectionFailuresAreNamedWithoutThePassword) {
  zt::test::TempDir otherKey;
  const struct {
    const char* what;
    // Each case spoils one setting. The message must carry the prefix and the spoiled setting but
    // never the password, and the session must stay unconnected.
    void (*change)(DesignDatabaseSettings&, const std::filesystem::path& otherHome);
    const char* mentions;
  } cases[] = {
      {"unknown connection kind",
       [](DesignDatabaseSettings& s, const std::filesystem::path&) { s.connection = "ORACLE"; },
       "ORACLE"},
      {"password sealed with another key",
       [](DesignDatabaseSettings& s, const std::filesystem::path& other) {
         // Sealed under the other folder, the password cannot be unsealed under home. The message
         // points at the SERVER/PASSWORD key.
         s.database.sealedPassword = sealPassword(kPassword, other);
       },
       "SERVER/PASSWORD"},
      {"no such database file",
       [](DesignDatabaseSettings& s, const std::filesystem::path&) { s.database.database = "YOK"; },
       "YOK"},
  };
  for (const auto& c : cases) {
    DesignDatabaseSettings changed = settings();
    c.change(changed, otherKey.path());
    DesignDatabaseSession session(changed, home.path());
    const std::string message = failureOf(session, "SELECT KOD FROM STOK");
    EXPECT_EQ(message.rfind("ERP connection failed: ", 0), 0u) << c.what << ": " << message;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(message.find(kPassword), std::string::npos) << c.what << ": " << message;
    EXPECT_FALSE(session.connected()) << c.what;
  }
}

// A loopback port on which nothing listens: bound once to learn a free number, then closed.
int unusedLoopbackPort() {
  // Binding to port 0 lets the kernel pick a free port, and getsockname reads it back. After close
  // nothing listens there, though another process could take the port in the meantime.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST(DesignDatabase, AnUnreachableSqlServerFailsTheQueryQuicklyAndOnlyOnce) {
  zt::test::TempDir home;
  IniFile ini(home.path() / "ZENTARO.DAT");
  ini.writeString("SERVER", "SERVER", "127.0.0.1," + std::to_string(unusedLoopbackPort()));
  ini.writeString("SERVER", "PASSWORD", kPassword);  // clear text, as older set-ups keep it
  ini.writeString("SERVER", "LOGINTIMEOUT", "2");
  ini.save();
  const DesignDatabaseSettings settings = readDesignDatabaseSettings(home.path());
  EXPECT_EQ(settings.connection, "ODBC");
  EXPECT_EQ(settings.odbcDriver, "FreeTDS");
  EXPECT_EQ(settings.loginTimeoutSeconds, 2);
  DesignDatabaseSession session(settings, home.path());

  const auto started = std::chrono::steady_clock::now();
  const std::string message = failureOf(session, "SELECT 1");
  // With a two-second login timeout, the failure must arrive within six seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
  EXPECT_EQ(message.rfind("ERP connection failed: ", 0), 0u) << message;
  EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
  EXPECT_EQ(message.find(kPassword), std::string::npos) << message;

  // A second query of the same job does not wait for the server again.
  const auto again = std::chrono::steady_clock::now();
  // The second query gives the same message in under half a second, because the session keeps the
  // first connect failure instead of trying again.
  EXPECT_EQ(failureOf(session, "SELECT 2"), message);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace zt::print
