// What SELECT text the engine reads and what it returns, one construct per case.
#include "common/wire_date.h"
#include "embedded_stock_fixture.h"

namespace zt::test {
namespace {

// One SELECT to run against the fixture's tables, and the text its rows must come back as.
struct QueryCase {
  // Becomes the gtest name through the generator at the instantiation, so each entry must be
  // unique and contain only letters and digits.
  const char* name;
  const char* sql;
  // From the entries below, columns are joined by '|', rows by ';', and NULL is written as NULL.
  // An empty string means no rows.
  const char* expected;  // rows as EmbeddedEngineTest::rows() writes them
};

// Each entry in kQueries runs as its own test on freshly filled stock tables.
class EmbeddedSelectTest : public EmbeddedStockTest,
                           public ::testing::WithParamInterface<QueryCase> {};

TEST_P(EmbeddedSelectTest, ReturnsExpectedRows) {
  // The SQL text is streamed into the failure message, so a mismatch shows which query failed.
  EXPECT_EQ(rows(GetParam().sql), GetParam().expected) << GetParam().sql;
}

// A few traces. In TextFunctions, CHARINDEX('k', 'Şeker') is 3, so positions count characters, not
// UTF-8 bytes. LEN('ab  ') is 2 because trailing blanks are ignored. DataLength gives 10 for the
// five UTF-16 units of 'Şeker'. ZeroPaddedNumber gets 8 - LEN('42') = 6 zeros. The aggregate case
// keeps only STOKID 1: SUM 5 + 2 = 7, AVG 3.5, and GIRIS values 1 and 0 give 2 distinct.
// DerivedTable takes MAX(3, 9) + 1 = 10. UNION after UNION ALL collapses both A1 rows. In
// StatementsWithoutSemicolons only the last statement's rows come back.
const QueryCase kQueries[] = {
    {"TopBecomesLimit", "Select Top 2 KARTNO From TBLSTOK Order By KARTNO Desc", "3;2"},
    {"TopInParenthesesAndSubquery",
     "Select KOD From TBLSTOK Where KARTNO = (Select Top (1) KARTNO From TBLSTOK Order By"
     " KARTNO Desc)",
     "C3"},
    {"BracketedAndDboNames", "Select [KOD] From [dbo].[TBLSTOK] Where dbo.TBLSTOK.[KARTNO] = 1",
     "A1"},
    {"IndexHintIsDropped", "Select KOD From TBLSTOK WITH(INDEX=TBLSTOK_KARTNO) Where KARTNO = 2",
     "B2"},
    {"NolockHintIsDropped", "Select KOD From TBLSTOK S WITH (NOLOCK) Where S.KARTNO = 2", "B2"},
    {"CommentsAreSkipped",
     "Select /* the code */ KOD -- and nothing else\n From TBLSTOK Where KARTNO = 1", "A1"},
    {"IsNullReplacesNull", "Select ISNULL(CINSI, 'yok') From TBLSTOK Where KARTNO = 3", "yok"},
    {"PlusJoinsTextAddsNumbersAndPassesNull",
     "Select KOD + '-' + CINSI, KARTNO + 1, 'a' + NULL, NULL + 1, FIYAT + 0.5 From TBLSTOK"
     " Where KARTNO = 1",
     "A1-Elma|2|NULL|NULL|3"},
    {"PlusWithAliasWithoutAs", "Select KOD + '!' K2, 1 + KARTNO [N] From TBLSTOK Where KARTNO = 1",
     "A1!|2"},
    {"PlusIsTextWhenEitherSideIsText", "Select 1 + '2', 'x' + 3", "12|x3"},
    {"MinusAndPlusAssociateLeft",
     "Select 10 - 2 + 3, 2 * 3 + 1, -KARTNO + 1 From TBLSTOK"
     " Where KARTNO = 2",
     "11|7|-1"},
    {"TextFunctions",
     "Select LEFT(KOD, 1), RIGHT(CINSI, 3), SUBSTRING(CINSI, 2, 2), LEN('ab  '),"
     " REPLICATE('0', 3), LTRIM('  x'), RTRIM('x  ') + '.', UPPER('abc'), LOWER('ABC'),"
     " CHARINDEX('k', CINSI), REPLACE(CINSI, 'e', 'E') From TBLSTOK Where KARTNO = 2",
     "B|ker|ek|2|000|x|x.|ABC|abc|3|ŞEkEr"},
    {"ZeroPaddedNumber",
     "Select 'B' + REPLICATE('0', 8 - LEN(CAST(42 AS VarChar(8)))) + CAST(42 AS VarChar(8))",
     "B00000042"},
    {"DataLengthCountsUtf16BytesAndBlobBytes",
     "Select DATALENGTH(CINSI), DATALENGTH(0x0102FF), DATALENGTH(RESIM) From TBLSTOK"
     " Where KARTNO = 2",
     "10|3|NULL"},
    {"CastAndConvert",
     "Select CAST('12' AS Int) + 1, CAST(2.567 AS Decimal(18, 2)), CONVERT(nVarChar(3),"
     " 'abcdef'), CAST('05.01.2024' AS DateTime), CONVERT(Int, 7.9), CONVERT(DateTime,"
     " '2024-01-05 10:00:00', 120)",
     "13|2.57|abc|2024-01-05 00:00:00|7|2024-01-05 10:00:00"},
    {"RoundAbsIsNumericCoalesce",
     "Select ROUND(2.345, 2), ABS(-3), ISNUMERIC('12.5'), ISNUMERIC('abc'), COALESCE(NULL,"
     " NULL, 3)",
     "2.35|3|1|0|3"},
    {"YearMonthDayOfStoredDate",
     "Select YEAR(TARIH), MONTH(TARIH), DAY(TARIH) From TBLSTOK Where KARTNO = 2", "2024|3|15"},
    {"AggregatesGroupByHaving",
     "Select STOKID, SUM(MIKTAR), COUNT(*), MAX(MIKTAR), MIN(MIKTAR), AVG(MIKTAR),"
     " COUNT(DISTINCT GIRIS) From TBLHAR Group By STOKID Having COUNT(*) > 1",
     "1|7|2|5|2|3.5|2"},
    {"CaseWhen",
     "Select KARTNO, Case When FIYAT > 5 Then 'pahali' Else 'ucuz' End As F From TBLSTOK"
     " Order By KARTNO",
     "1|ucuz;2|pahali;3|ucuz"},
    {"InListAndLike",
     "Select KARTNO From TBLSTOK Where KARTNO In (1, 3) Or KOD Like 'B%' Order By KARTNO", "1;2;3"},
    {"Between", "Select KARTNO From TBLSTOK Where KARTNO Between 2 And 3 Order By KARTNO", "2;3"},
    {"IsNullAndIsNotNull",
     "Select KARTNO From TBLSTOK Where CINSI Is Null Union All Select Count(*) From TBLSTOK"
     " Where CINSI Is Not Null",
     "3;2"},
    {"Distinct", "Select Distinct STOKID From TBLHAR Order By STOKID", "1;2"},
    {"InnerJoinWithAliases",
     "Select S.KOD, H.MIKTAR From TBLSTOK S Inner Join TBLHAR AS H On H.STOKID = S.KARTNO"
     " Where H.GIRIS = 1 Order By H.MIKTAR",
     "A1|5;B2|7"},
    {"LeftOuterJoin",
     "Select S.KARTNO, H.STOKID From TBLSTOK S Left Outer Join TBLHAR H On H.STOKID ="
     " S.KARTNO Where S.KARTNO = 3",
     "3|NULL"},
    {"CorrelatedExists",
     "Select KARTNO From TBLSTOK S Where Exists (Select 1 From TBLHAR Where STOKID ="
     " S.KARTNO) Order By KARTNO",
     "1;2"},
    {"NotInSubquery",
     "Select KARTNO From TBLSTOK Where KARTNO Not In (Select STOKID From"
     " TBLHAR)",
     "3"},
    {"CorrelatedScalarSubquery",
     "Select KOD, (Select SUM(MIKTAR) From TBLHAR Where STOKID = TBLSTOK.KARTNO) From TBLSTOK"
     " Where KARTNO = 1",
     "A1|7"},
    {"DerivedTable",
     "Select MAX(K) + 1 From (Select ISNULL(MAX(KARTNO), 0) As K From TBLSTOK Union All"
     " Select 9) X",
     "10"},
    {"UnionAllKeepsDuplicatesUnionDropsThem",
     "Select KOD From TBLSTOK Where KARTNO = 1 Union All Select KOD From TBLSTOK Where"
     " KARTNO = 1 Union Select 'Z'",
     "A1;Z"},
    {"SelectWithoutFrom", "Select 1 As A, N'Ş' As B", "1|Ş"},
    {"DateLiteralComparedWithDatetimeColumn",
     "Select KARTNO From TBLSTOK Where TARIH >= '01.03.2024'", "2"},
    {"DateLiteralsInBetweenOnDatetimeColumn",
     "Select KARTNO From TBLSTOK Where TARIH Between '01.01.2024' And '01.03.2024 00:00'", "1"},
    {"InformationSchemaTables",
     "Select TABLE_NAME, TABLE_TYPE, TABLE_SCHEMA, TABLE_CATALOG From INFORMATION_SCHEMA.TABLES"
     " Order By TABLE_NAME",
     "TBLHAR|BASE TABLE|dbo|ZTTEST;TBLSTOK|BASE TABLE|dbo|ZTTEST"},
    {"SchemaNameIsDbo", "Select Distinct(SCHEMA_NAME(1)) AS SCHEMANAME From master.dbo.sysobjects",
     "dbo"},
    {"TableNamesWithSynonymsOfSchemaDbo",
     "Select TABLE_NAME From INFORMATION_SCHEMA.TABLES Where TABLE_SCHEMA = 'dbo' UNION Select "
     "s.name From sys.synonyms s Inner Join sys.schemas c On c.schema_id = s.schema_id Where "
     "c.name = 'dbo'",
     "TBLHAR;TBLSTOK"},
    {"StatementsWithoutSemicolons",
     "Select 1 Select 2 ; Select KOD From TBLSTOK Where"
     " KARTNO = 3",
     "C3"},
};

// The lambda names each instantiated test after QueryCase::name instead of its index.
INSTANTIATE_TEST_SUITE_P(Constructs, EmbeddedSelectTest, ::testing::ValuesIn(kQueries),
                         [](const auto& param) { return std::string(param.param.name); });

// Checks only the year and month, compared with the local clock read through wire::nowLocal.
TEST_F(EmbeddedStockTest, GetDateIsLocalNow) {
  // Read before the query runs, and compared as the year and month the engine reports for
  // GETDATE().
  const wire::CivilDateTime now = wire::nowLocal();
  EXPECT_EQ(rows("Select YEAR(GETDATE()), MONTH(GETDATE())"),
            std::to_string(now.year) + "|" + std::to_string(now.month));
}

}  // namespace
}  // namespace zt::test
