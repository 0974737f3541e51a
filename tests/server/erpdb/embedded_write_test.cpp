// INSERT, UPDATE, DELETE, variables and DDL as the adapters and the schema toolkit write them.
#include "embedded_stock_fixture.h"

namespace zt::test {
namespace {

// One batch to execute and one query whose rows must show the batch's effect.
struct BatchCase {
  const char* name;
  const char* batch;
  const char* query;
  const char* expected;
};

class EmbeddedWriteTest : public EmbeddedStockTest,
                          public ::testing::WithParamInterface<BatchCase> {};

TEST_P(EmbeddedWriteTest, BatchLeavesExpectedRows) {
  conn.execute(GetParam().batch);
  // The query runs separately after the batch, so it reads what the batch left behind rather than
  // the batch's own result.
  EXPECT_EQ(rows(GetParam().query), GetParam().expected) << GetParam().batch;
}

const BatchCase kBatches[] = {
    {"DateLiteralIntoDatetimeButTextIntoNvarchar",
     "Set DateFormat DMY\nInsert Into TBLSTOK (KARTNO, TARIH, NOTLAR) Values (9, '05.01.2024"
     " 13:14:15', '05.01.2024')",
     "Select TARIH, NOTLAR From TBLSTOK Where KARTNO = 9", "2024-01-05 13:14:15|05.01.2024"},
    {"DateLiteralThroughInsertSelect",
     "Insert Into TBLSTOK (KARTNO, TARIH, NOTLAR) Select 9, '06.02.2024' AS T, '06.02.2024'",
     "Select TARIH, NOTLAR From TBLSTOK Where KARTNO = 9", "2024-02-06 00:00:00|06.02.2024"},
    {"UpdateWritesDateIntoDatetime",
     "Set DateFormat DMY\nUpdate TBLSTOK Set TARIH = '31.12.2023', NOTLAR = '31.12.2023' Where"
     " KARTNO = 3",
     "Select TARIH, NOTLAR From TBLSTOK Where KARTNO = 3", "2023-12-31 00:00:00|31.12.2023"},
    {"IdentityCountsOnAndNeverReuses",
     "Delete From TBLSTOK Where KARTNO = 3\nInsert Into TBLSTOK (KARTNO) Values (4)",
     "Select ID, KARTNO From TBLSTOK Order By ID", "1|1;2|2;4|4"},
    {"DefaultsApply", "Insert Into TBLSTOK (KARTNO) Values (5)",
     "Select FIYAT, DELETED, TARIH From TBLSTOK Where KARTNO = 5", "0|0|NULL"},
    {"InsertSelectUnionAll",
     "Insert Into TBLHAR (STOKID, MIKTAR, GIRIS) Select 3, 1.5, 1 Union All Select 3, 2, 0"
     " Union All Select 3, (Select FIYAT From TBLSTOK WITH(INDEX=X) Where KARTNO = 2), 1",
     "Select MIKTAR, GIRIS From TBLHAR Where STOKID = 3", "1.5|1;2|0;10|1"},
    {"InsertWithoutColumnList", "Insert Into TBLHAR Values (4, 1, 1)",
     "Select STOKID From TBLHAR Where STOKID = 4", "4"},
    {"UpdateWithCorrelatedSubqueryOverView",
     "Create View V_GIREN AS Select STOKID, SUM(Case When GIRIS = 1 Then MIKTAR Else 0 End)"
     " As GIREN From TBLHAR Group By STOKID\n"
     "Update TBLSTOK SET FIYAT = (Select GIREN FROM V_GIREN WHERE STOKID = TBLSTOK.KARTNO)",
     "Select KARTNO, FIYAT From TBLSTOK Order By KARTNO", "1|5;2|7;3|NULL"},
    {"DeleteWithWhere", "Delete From TBLHAR Where GIRIS = 0", "Select Count(*) From TBLHAR", "2"},
    {"VariablesKeepTheirDeclaredTypes",
     "Declare @a Int, @b nVarChar(3), @d DateTime, @m Decimal(18, 2)\nSet @a = 7.9\n"
     "Set @b = 'abcdef'\nSet @d = '05.01.2024 10:11:12'\nSet @m = 1.239\n"
     "Insert Into TBLSTOK (KARTNO, KOD, TARIH, FIYAT) Values (@a, @b, @d, @m)",
     "Select KARTNO, KOD, TARIH, FIYAT From TBLSTOK Where KARTNO = 7",
     "7|abc|2024-01-05 10:11:12|1.24"},
    {"DeclarationsContinueOnTheNextLine",
     "Declare @BelgeNo nVarChar(32), @Aciklama varchar(64),\n@Tarih DateTime, @CariID Integer,\n"
     "@PN Integer\nSet @PN = 6 Set @Tarih = '02.03.2024'\n"
     "Insert Into TBLSTOK (KARTNO, TARIH) Values (@PN, @Tarih)",
     "Select YEAR(TARIH), MONTH(TARIH) From TBLSTOK Where KARTNO = 6", "2024|3"},
    {"SelectAssignsSeveralVariables",
     "Declare @k nVarChar(16), @n Int\nSelect @k = KOD, @n = KARTNO + 10 From TBLSTOK Where"
     " KARTNO = 2\nInsert Into TBLSTOK (KARTNO, KOD) Values (@n, @k)",
     "Select KOD From TBLSTOK Where KARTNO = 12", "B2"},
    {"SelectAssignmentWithoutRowsKeepsTheValue",
     "Declare @n Int\nSet @n = 8\nSelect @n = KARTNO From TBLSTOK Where KARTNO = 99\n"
     "Insert Into TBLSTOK (KARTNO) Values (@n)",
     "Select Count(*) From TBLSTOK Where KARTNO = 8", "1"},
    {"CreateAndDropIndexBothForms",
     "Create Index IX_KOD ON TBLSTOK(KOD)\nCreate Unique Index IX_KART ON dbo.TBLSTOK (KARTNO)\n"
     "Drop Index IX_KART ON TBLSTOK",
     "Select name From sysindexes Where name Like 'IX%'", "IX_KOD"},
    {"DropIndexTableDotName", "Create Index IX_KOD ON TBLSTOK(KOD)\nDrop Index TBLSTOK.IX_KOD",
     "Select Count(*) From sysindexes Where name = 'IX_KOD'", "0"},
    {"IfExistsRunsItsStatementOnlyWhenTrue",
     "if Exists(Select name from sysindexes where name = 'IX_YOK')  Drop Index IX_YOK ON TBLSTOK\n"
     "If Not Exists (Select * From TBLSTOK Where KARTNO = 50) Insert Into TBLSTOK (KARTNO)"
     " Values (50)\n"
     "If Exists (Select * From TBLSTOK Where KARTNO = 50) Update TBLSTOK Set KOD = 'var' Where"
     " KARTNO = 50",
     "Select KOD From TBLSTOK Where KARTNO = 50", "var"},
    {"SysObjectsListsTables", "Create Table TBLYENI (A Int)",
     "Select name From sysobjects Where name = 'TBLYENI' And xtype = 'U'", "TBLYENI"},
    {"AlterTableAddsColumns",
     "Alter Table TBLHAR ADD ACIKLAMA nVarChar(40) NULL, SIRANO Int DEFAULT 0",
     "Select ACIKLAMA, SIRANO From TBLHAR Where STOKID = 2", "NULL|0"},
    {"DropTableAndView", "Create View V1 AS Select * From TBLHAR\nDrop View V1\nDrop Table TBLHAR",
     "Select TABLE_NAME From INFORMATION_SCHEMA.TABLES", "TBLSTOK"},
    {"CreateTableFromToolkit",
     "Set DateFormat DMY\r\nCreate Table TBLARAC(\r\nID INTEGER NOT NULL IDENTITY(1, 1),\r\n"
     "SOFOR NVARCHAR(64) COLLATE TURKISH_CI_AS,\r\nKAYIT DATETIME  DEFAULT GETDATE(),\r\n"
     "RESIM IMAGE,\r\nMIKTAR DECIMAL(18, 8) DEFAULT ((0)),\r\nACIK NTEXT COLLATE"
     " TURKISH_CI_AS DEFAULT 'yok', Primary Key (ID)) On [PRIMARY];\r\n"
     "INSERT INTO TBLARAC(SOFOR) VALUES(N'Ali')",
     "Select ID, SOFOR, MIKTAR, LEN(KAYIT), ACIK From TBLARAC", "1|Ali|0|19|yok"},
};

// Names each instantiated test after BatchCase::name.
INSTANTIATE_TEST_SUITE_P(Constructs, EmbeddedWriteTest, ::testing::ValuesIn(kBatches),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EmbeddedStockTest, QuotesAndTurkishLettersRoundTripExactly) {
  // Holds quotes, comment markers and brackets that must stay data inside the literal.
  const std::string text = "İĞÜŞÖÇ ığüşöç 'tırnak' -- not a comment /* nor this */ [x]";
  std::string literal;
  // Each single quote is doubled as the T-SQL literal requires. Other bytes are copied as they
  // are, which leaves UTF-8 letters intact because a quote byte never occurs inside a multibyte
  // sequence.
  for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
  conn.execute("Insert Into TBLSTOK (KARTNO, CINSI) Values (70, N'" + literal + "')");
  // The WHERE clause uses the same literal, so the comparison must also see the exact text for the
  // row to be found.
  auto result = conn.open("Select CINSI From TBLSTOK Where CINSI = N'" + literal + "'");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->text("CINSI"), text);
}

TEST_F(EmbeddedStockTest, BinaryValuesRoundTrip) {
  // The literal starts with a zero byte, which must be kept as one of the three bytes.
  conn.execute("Update TBLSTOK Set RESIM = 0x00FF10 Where KARTNO = 1");
  auto result = conn.open("Select RESIM, DATALENGTH(RESIM) As L From TBLSTOK Where KARTNO = 1");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->blob("RESIM"), (Bytes{0x00, 0xFF, 0x10}));
  // DATALENGTH must count the three stored bytes.
  EXPECT_EQ(result->integer("L"), 3);
}

}  // namespace
}  // namespace zt::test
