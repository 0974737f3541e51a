// Values bound to `?` markers: they reach the database as values, whatever they hold, on the
// embedded engine and on the ODBC path.
#include <gtest/gtest.h>

#include "common/wire_date.h"
#include "embedded_stock_fixture.h"
#include "server/erpdb/odbc_connection.h"

namespace zt::test {
namespace {

using erp::ErpError;
using erp::SqlDateTime;
using erp::SqlParameter;

// Texts that would end a literal, a comment or the statement if they were pasted into the SQL.
const std::vector<std::string> kHostileTexts = {
    "O'Brien",
    "x' OR 1=1 --",
    "*/ DELETE FROM TBLSTOK --",
    "/* /* */ */'; DROP TABLE TBLSTOK; --",
    "N'Şeker'",
    "?",
};

std::string kodOf(erp::ErpConnection& connection, const std::string& sql,
                  const std::vector<SqlParameter>& parameters) {
  auto result = connection.query(sql, parameters);
  std::string kods;
  while (result->next()) kods += (kods.empty() ? "" : ";") + result->text("KOD");
  return kods;
}

TEST_F(EmbeddedStockTest, BoundTextsStayValuesAndFindTheirRow) {
  for (const std::string& text : kHostileTexts) {
    SCOPED_TRACE(text);
    conn.query("UPDATE TBLSTOK SET NOTLAR = ? WHERE KARTNO = ?", {text, std::int64_t{3}});
    // The marker inside the comment and the literal is none: two values for two markers.
    EXPECT_EQ(kodOf(conn,
                    "SELECT KOD FROM TBLSTOK /* ? /* ? */ ? */ WHERE NOTLAR = ? AND KOD <> '?'"
                    " AND KARTNO > ?",
                    {text, 0.5}),
              "C3");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TBLSTOK"), "3");
  }
}

TEST_F(EmbeddedStockTest, BoundNumbersDatesAndNullsCompareAsTheirTypes) {
  const double march15 = wire::toWireDate({2024, 3, 15, 10, 20, 30, 0});
  EXPECT_EQ(kodOf(conn, "SELECT KOD FROM TBLSTOK WHERE FIYAT >= ? ORDER BY KOD", {2.5}), "A1;B2");
  EXPECT_EQ(kodOf(conn, "SELECT KOD FROM TBLSTOK WHERE TARIH = ?", {SqlDateTime{march15}}), "B2");
  EXPECT_EQ(
      kodOf(conn, "SELECT KOD FROM TBLSTOK WHERE ISNULL(CINSI, ?) = N'yok'", {std::string("yok")}),
      "C3");
  EXPECT_EQ(kodOf(conn, "SELECT KOD FROM TBLSTOK WHERE CINSI = ?", {std::monostate{}}), "");
  conn.query("UPDATE TBLSTOK SET TARIH = ?, CINSI = ? WHERE KARTNO = 3",
             {SqlDateTime{march15}, std::monostate{}});
  EXPECT_EQ(rows("SELECT KOD FROM TBLSTOK WHERE TARIH = '15.03.2024 10:20:30' ORDER BY KOD"),
            "B2;C3");
}

TEST_F(EmbeddedStockTest, MarkersAndValuesMustMatch) {
  const struct {
    const char* sql;
    std::vector<SqlParameter> values;
  } cases[] = {
      {"SELECT KOD FROM TBLSTOK WHERE KARTNO = ?", {}},
      {"SELECT KOD FROM TBLSTOK WHERE KARTNO = ?", {1.0, 2.0}},
      {"SELECT KOD FROM TBLSTOK WHERE KOD = '?'", {std::string("A1")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_THROW(conn.query(c.sql, c.values), ErpError);
  }
  // A marker in a batch without values names what is missing.
  EXPECT_NE(errorOf("SELECT KOD FROM TBLSTOK WHERE KARTNO = ?").find("parameter markers"),
            std::string::npos);
}

TEST(OdbcBoundParameters, NotConnectedRefusesWithoutRunningAnything) {
  erp::OdbcConnection odbc;
  try {
    odbc.query("SELECT ?", {std::string("x")});
    ADD_FAILURE() << "ran";
  } catch (const ErpError& e) {
    EXPECT_NE(std::string(e.what()).find("not connected"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zt::test
