/*
 * Tests that a report design's own database queries are read from the design, run through a query
 * runner, and feed the bands that name them. The first test checks query components wherever they
 * sit in the XML. The fixture builds a small embedded ERP database so that layoutReport can run
 * the invoice-lines query through a DesignDatabaseSession's runner. The remaining tests pass
 * lambdas as the runner, to see which evaluated parameters reach it and how a failing query ends
 * the job. Each layout gets a job whose one data set, Fatura Başlık, supplies the invoice number
 * that the query's BELGENO parameter reads.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/wire_date.h"
#include "design_test_support.h"
#include "printserver/core/design_database.h"
#include "printserver/design/layout.h"
#include "server/erpdb/embedded_connection.h"

namespace zt::print {
namespace {

using testing::addDataSet;
using testing::designXml;
using testing::readOrFail;
using testing::textsOf;

// A fresh folder under the system's temp folder, removed with the object.
class ScratchFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX in place, which is why the name is built in a writable
  // std::string and passed through data(). When no folder can be made the constructor throws, so
  // no test goes on with an unset path.
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "zt-design-query-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("no temp folder");
    path_ = name;
  }
  // Removal uses the error_code overload so the destructor does not throw, even when the folder
  // cannot be removed.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Linear search for an exact match; used to check that one text is absent from a report.
bool contains(const std::vector<std::string>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Invoice lines read by the design itself, for the invoice number the job sends.
const char* kLinesQuery =
    "<TfrxDataPage Name=\"Data\">"
    "<TfrxADODatabase Name=\"ADODatabase1\" ConnectionString=\"Provider=SQLOLEDB\"/>"
    "<TfrxADOQuery Name=\"ADOQuery1\" UserName=\"Fatura Satırları\" "
    "SQL.Text=\"SELECT STOKADI, MIKTAR, FIYAT, TARIH FROM FATSATIR&#13;&#10;"
    "WHERE BELGENO = :BELGENO ORDER BY SIRA\">"
    "<Parameters><item Name=\"BELGENO\" DataType=\"ftString\" "
    "Expression=\"&lt;Fatura Başlık.&quot;BELGENO&quot;&gt;\"/></Parameters>"
    "</TfrxADOQuery></TfrxDataPage>";

// One master-data band bound to the query's data set name, with three memos: the item name and
// quantity joined in one text, the price under a numeric display format, and the date as read.
const char* kLinesBand =
    "<TfrxMasterData Name=\"Lines\" Top=\"100\" Height=\"20\" DataSetName=\"Fatura Satırları\">"
    "<TfrxMemoView Name=\"Ad\" Width=\"200\" Height=\"18\" "
    "Text=\"[Fatura Satırları.&quot;STOKADI&quot;] x [Fatura Satırları.&quot;MIKTAR&quot;]\"/>"
    "<TfrxMemoView Name=\"Fiyat\" Left=\"300\" Width=\"100\" Height=\"18\" "
    "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\" "
    "Text=\"[Fatura Satırları.&quot;FIYAT&quot;]\"/>"
    "<TfrxMemoView Name=\"Tarih\" Left=\"450\" Width=\"100\" Height=\"18\" "
    "Text=\"[Fatura Satırları.&quot;TARIH&quot;]\"/>"
    "</TfrxMasterData>";

// A job carrying one data set, Fatura Başlık, with a single BELGENO column and one row holding
// `number`; the query's BELGENO parameter expression reads this value.
ReportData invoiceJob(const std::string& number) {
  ReportData data;
  DataSet& header = addDataSet(data, "Fatura Başlık", {"BELGENO"});
  header.appendRow()[0] = number;
  return data;
}

// Three query shapes are mixed here: an FDQuery in one data page with its SQL as a child element,
// an IBXQuery outside any data page with SQL as an attribute, and the ADO lines query in a second
// data page.
TEST(DesignQueries, QueryComponentsAreReadWhereverTheDesignKeepsThem) {
  const std::string head =
      "<TfrxDataPage Name=\"Data2\"><TfrxFDQuery Name=\"FDQuery1\">"
      "<SQL>SELECT * FROM CARI WHERE KOD = @KOD</SQL>"
      "<Parameters><item Name=\":KOD\" DataType=\"ftString\" Value=\"C1\"/></Parameters>"
      "</TfrxFDQuery></TfrxDataPage>"
      "<TfrxIBXQuery Name=\"Depolar\" SQL=\"SELECT * FROM DEPO\"/>";
  // The band names the lines query by its component name, and the data page comes last.
  std::string xml =
      designXml("<TfrxMasterData Name=\"Lines\" Height=\"20\" DataSet=\"ADOQuery1\"/>", "", head);
  // Inserting before the closing report tag places the ADO query after the report page, so index 2
  // shows that document order decides the list and that a band can name a query read later.
  xml.insert(xml.find("</TfrxReport>"), kLinesQuery);
  const Design design = readOrFail(xml);
  ASSERT_EQ(design.pages().at(0).bands.size(), 1u);
  EXPECT_EQ(design.pages()[0].bands[0].dataSet, "Fatura Satırları");
  // Document order: FDQuery1, then Depolar, then ADOQuery1.
  ASSERT_EQ(design.queries().size(), 3u);
  const DesignQuerySource& lines = design.queries()[2];
  EXPECT_EQ(lines.name, "ADOQuery1");
  EXPECT_EQ(lines.dataSetName, "Fatura Satırları");
  // The &#13;&#10; entity pair in SQL.Text comes back as a CR LF inside the SQL.
  EXPECT_EQ(lines.sql,
            "SELECT STOKADI, MIKTAR, FIYAT, TARIH FROM FATSATIR\r\nWHERE BELGENO = :BELGENO "
            "ORDER BY SIRA");
  ASSERT_EQ(lines.parameters.size(), 1u);
  EXPECT_EQ(lines.parameters[0].name, "BELGENO");
  EXPECT_EQ(lines.parameters[0].expression, "<Fatura Başlık.\"BELGENO\">");
  const DesignQuerySource& customer = design.queries()[0];
  // With no UserName, the query's data set name is its component name.
  EXPECT_EQ(customer.dataSetName, "FDQuery1");
  EXPECT_EQ(customer.sql, "SELECT * FROM CARI WHERE KOD = @KOD");
  ASSERT_EQ(customer.parameters.size(), 1u);
  // The leading colon of the item name ":KOD" is dropped.
  EXPECT_EQ(customer.parameters[0].name, "KOD");
  EXPECT_EQ(customer.parameters[0].value, "C1");
  EXPECT_EQ(design.queries()[1].sql, "SELECT * FROM DEPO");
  EXPECT_TRUE(design.readDiagnostics().empty()) << design.readDiagnostics().messages().front();
}

// The lines of two invoices in an embedded ERP database, read through the print server's session.
class QueryOverEmbeddedErp : public ::testing::Test {
 protected:
  // The database is created and filled through its own connection, apart from the session each
  // test opens later. The INSERTs put SIRA 2 before SIRA 1 for A-17, so only ORDER BY SIRA can
  // give the expected order, and B-01 is a second invoice that must never print.
  void SetUp() override {
    erp::EmbeddedConnection::createDatabase(folder.path(), "ERP1");
    erp::EmbeddedConnection db;
    db.connect({folder.path().string(), "ERP1", "", ""});
    // DateFormat DMY makes the date literals read day first, so the stored date prints back as it
    // was written.
    db.execute(
        "Set DateFormat DMY\n"
        "CREATE TABLE FATSATIR (BELGENO NVARCHAR(20), SIRA INT, STOKADI NVARCHAR(60),"
        " MIKTAR DECIMAL(18,3), FIYAT FLOAT, TARIH DATETIME)\n"
        "INSERT INTO FATSATIR VALUES ('A-17', 2, N'Şeker Küp', 2, 1234.5, '05.03.2026')\n"
        "INSERT INTO FATSATIR VALUES ('A-17', 1, N'Çay İnce Belli', 3, 10, '05.03.2026')\n"
        "INSERT INTO FATSATIR VALUES ('B-01', 1, N'Öteki Fatura', 1, 1, '06.03.2026')");
    // Points the session at the same folder and database name just created.
    settings.connection = "EMBEDDED";
    settings.database.server = folder.path().string();
    settings.database.database = "ERP1";
  }

  // Declared before settings. Each test's session is a local of the test body, so it is destroyed
  // before the fixture removes this folder.
  ScratchFolder folder;
  DesignDatabaseSettings settings;
};

TEST_F(QueryOverEmbeddedErp, TheQuerysRowsPrintForTheJobsInvoice) {
  const Design design = readOrFail(designXml(kLinesBand, "", kLinesQuery));
  DesignDatabaseSession session(settings, folder.path());
  LayoutOptions options;
  options.queries = session.runner();
  Diagnostics diagnostics;
  // options.queries carries the session's runner, so layoutReport runs ADOQuery1 with BELGENO set
  // to A-17 and the master band iterates over the two rows that come back.
  const LaidOutReport report = layoutReport(design, invoiceJob("A-17"), diagnostics, options);
  ASSERT_TRUE(report.failure.empty()) << report.failure;
  ASSERT_EQ(report.pages.size(), 1u);
  const std::vector<std::string> texts = textsOf(report);
  // Each row gives three texts: name and quantity, then the price under %2.2n with dot thousands
  // and comma decimals (1234.5 becomes 1.234,50 and 10 becomes 10,00), then the date. Row SIRA 1
  // comes first.
  EXPECT_EQ(texts, (std::vector<std::string>{"Çay İnce Belli x 3", "10,00", "05.03.2026",
                                             "Şeker Küp x 2", "1.234,50", "05.03.2026"}));
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.messages().front();
}

TEST_F(QueryOverEmbeddedErp, AQuoteInTheJobsValueStaysInsideTheLiteral) {
  const Design design = readOrFail(designXml(kLinesBand, "", kLinesQuery));
  DesignDatabaseSession session(settings, folder.path());
  LayoutOptions options;
  options.queries = session.runner();
  Diagnostics diagnostics;
  // Unquoted, this value would make the query return every invoice's lines.
  const LaidOutReport report =
      layoutReport(design, invoiceJob("x' OR '1'='1"), diagnostics, options);
  ASSERT_TRUE(report.failure.empty()) << report.failure;
  EXPECT_FALSE(contains(textsOf(report), "Öteki Fatura x 1"));
  // The design has no title band, so an empty text list means the query returned no rows at all,
  // not only that the other invoice was left out.
  EXPECT_TRUE(textsOf(report).empty());
}

TEST_F(QueryOverEmbeddedErp, AnSqlErrorFailsTheJobWithTheDatabasesReason) {
  std::string head = kLinesQuery;
  // 13 is the length of "FROM FATSATIR", so only the table name changes and the query fails on a
  // table the database does not have.
  head.replace(head.find("FROM FATSATIR"), 13, "FROM YOKTABLO");
  const Design design = readOrFail(designXml(kLinesBand, "", head));
  DesignDatabaseSession session(settings, folder.path());
  LayoutOptions options;
  options.queries = session.runner();
  Diagnostics diagnostics;
  const LaidOutReport report = layoutReport(design, invoiceJob("A-17"), diagnostics, options);
  EXPECT_TRUE(report.pages.empty());
  // The failure names both the component and its data set, and carries the database's own message,
  // which mentions the missing table.
  EXPECT_NE(report.failure.find("query ADOQuery1 (Fatura Satırları)"), std::string::npos)
      << report.failure;
  EXPECT_NE(report.failure.find("YOKTABLO"), std::string::npos) << report.failure;
  EXPECT_TRUE(diagnostics.mentions("YOKTABLO"));
}

// Each case must end with no pages and the same reason in both report.failure and diagnostics,
// whether the runner is absent, throws, or is never reached because a parameter or the SQL text is
// bad.
TEST(DesignQueries, AQueryThatCannotRunFailsTheWholeReport) {
  // A runner that throws; its message is expected in the failure text after the query's component
  // and data set names.
  const auto unreachable = [](const DesignQuery&) -> QueryResult {
    throw std::runtime_error("ERP connection failed: no route to host");
  };
  const auto empty = [](const DesignQuery&) { return QueryResult{}; };
  // Renames the data set inside the parameter expression only, so BELGENO reads a data set the job
  // does not send.
  const std::string badParameter = [] {
    std::string head = kLinesQuery;
    const std::string set = "Fatura Başlık";
    head.replace(head.find(set), set.size(), "Yok Başlık");
    return head;
  }();
  // The no SQL text case replaces the whole head with a bare ADOQuery whose SQL.Text is blank.
  const struct {
    const char* what;
    std::string head;
    QueryRunner runner;
    const char* failure;
  } cases[] = {
      {"no runner", kLinesQuery, nullptr, "needs the ERP database"},
      {"database unreachable", kLinesQuery, unreachable,
       "query ADOQuery1 (Fatura Satırları): ERP connection failed: no route to host"},
      {"parameter over a missing data set", badParameter, empty, "parameter BELGENO"},
      {"no SQL text", "<TfrxADOQuery Name=\"Q\" SQL.Text=\"  \"/>", empty, "no SQL text"},
  };
  for (const auto& c : cases) {
    // A title that would print without the query: nothing may print when the query fails.
    const std::string bands =
        std::string(
            "<TfrxReportTitle Name=\"T\" Height=\"20\"><TfrxMemoView Name=\"M\" "
            "Width=\"100\" Height=\"18\" Text=\"Fatura\"/></TfrxReportTitle>") +
        kLinesBand;
    const Design design = readOrFail(designXml(bands, "", c.head));
    LayoutOptions options;
    // A null runner stands for a layout with no database behind it and must fail with the needs
    // the ERP database reason.
    options.queries = c.runner;
    Diagnostics diagnostics;
    const LaidOutReport report = layoutReport(design, invoiceJob("A-17"), diagnostics, options);
    EXPECT_TRUE(report.pages.empty()) << c.what;
    EXPECT_NE(report.failure.find(c.failure), std::string::npos)
        << c.what << ": " << report.failure;
    EXPECT_TRUE(diagnostics.mentions(c.failure)) << c.what;
  }
}

// Parameters are checked by value and type after evaluation. The count of recorded calls shows
// that each query runs only once even though the layout takes two passes.
TEST(DesignQueries, ParametersAreEvaluatedTypedAndEachQueryRunsOnce) {
  // The second query's parameter reads the first query's row; TotalPages# makes two passes.
  const std::string head =
      "<TfrxDataPage Name=\"Data\">"
      "<TfrxADOQuery Name=\"Cari\" SQL.Text=\"SELECT KOD FROM CARI WHERE NO = :NO\">"
      "<Parameters><item Name=\"NO\" DataType=\"ftInteger\" "
      "Expression=\"&lt;Fatura Başlık.&quot;CARINO&quot;&gt;\"/></Parameters></TfrxADOQuery>"
      "<TfrxADOQuery Name=\"Bakiye\" UserName=\"Fatura Başlık\" SQL.Text=\"SELECT 1\">"
      "<Parameters>"
      "<item Name=\"KOD\" DataType=\"ftString\" Expression=\"&lt;Cari.&quot;KOD&quot;&gt; + 'X'\"/>"
      "<item Name=\"BUYUK\" DataType=\"ftBoolean\" Expression=\"2 &gt; 1\"/>"
      "<item Name=\"BOS\" DataType=\"ftString\"/>"
      "</Parameters></TfrxADOQuery></TfrxDataPage>";
  const std::string bands =
      "<TfrxReportTitle Name=\"T\" Height=\"20\"><TfrxMemoView Name=\"M\" Width=\"300\" "
      "Height=\"18\" Text=\"[Fatura Başlık.&quot;BAKIYE&quot;] [TotalPages#]\"/></TfrxReportTitle>";
  const Design design = readOrFail(designXml(bands, "", head));

  std::vector<DesignQuery> asked;
  LayoutOptions options;
  // Records every DesignQuery asked for and answers Cari with one KOD row of C7, and any other
  // query with one BAKIYE row of 42.
  options.queries = [&](const DesignQuery& query) {
    asked.push_back(query);
    QueryResult result;
    result.data.fields = {query.name == "Cari" ? "KOD" : "BAKIYE"};
    result.data.rows.push_back({query.name == "Cari" ? Value(std::string("C7")) : Value(42.0)});
    return result;
  };
  ReportData data;
  DataSet& header = addDataSet(data, "Fatura Başlık", {"CARINO"});
  // A string with spaces; the ftInteger parameter NO must still arrive as the number 17.
  header.appendRow()[0] = std::string(" 17 ");
  Diagnostics diagnostics;
  const LaidOutReport report = layoutReport(design, data, diagnostics, options);
  ASSERT_TRUE(report.failure.empty()) << report.failure;

  // Two calls, Cari first, so Bakiye's parameter can read Cari's row.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].parameters, (std::vector<std::pair<std::string, Value>>{{"NO", 17.0}}));
  // KOD is Cari's C7 plus 'X'. The ftBoolean expression 2 > 1 arrives as 1.0. BOS, with neither
  // expression nor value, arrives as an empty monostate.
  EXPECT_EQ(asked[1].parameters,
            (std::vector<std::pair<std::string, Value>>{
                {"KOD", std::string("C7X")}, {"BUYUK", 1.0}, {"BOS", std::monostate{}}}));
  // The design's query takes the place of the job's data set of the same name, and says so.
  EXPECT_EQ(textsOf(report), (std::vector<std::string>{"42 1"}));
  // The title prints 42 from Bakiye's BAKIYE row and 1 for the single page, while the diagnostic
  // records that the job's own Fatura Başlık was set aside.
  EXPECT_TRUE(diagnostics.mentions("replaces the job's data set Fatura Başlık"));
}

}  // namespace
}  // namespace zt::print
