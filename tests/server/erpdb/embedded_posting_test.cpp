// An invoice posted the way the ZENTARO adapter writes it: one batch with variables, the header,
// the lines as INSERT ... SELECT ... UNION ALL, and the recomputation of stock and balances.
#include "embedded_fixture.h"

namespace zt::test {
namespace {

class EmbeddedPostingTest : public EmbeddedEngineTest {
 protected:
  // Tables, two views and seed rows as the adapter expects them: STOKDURUMU counts each invoice
  // line's quantity as outflow and CARIDOKUM each invoice total as debit. Stock cards 1 and 2 cost
  // 1.25 and 3, account 7 starts at zero, and module 12 has number 41 reserved while module 13 has
  // 99.
  void SetUp() override {
    EmbeddedEngineTest::SetUp();
    conn.execute(
        "Create Table TBLSTOKLAR (KARTNO Int NOT NULL, MALIYET Decimal(18, 8), GIREN Decimal(18,"
        " 8), CIKAN Decimal(18, 8))\n"
        "Create Index TBLSTOKLAR_KARTNO ON TBLSTOKLAR(KARTNO)\n"
        "Create Table TBLCARI (KARTNO Int NOT NULL, BAKIYE Decimal(18, 8), TLBAKIYE Decimal(18,"
        " 8))\n"
        "Create Table IDRESERV (MODULID Int, KARTNO Int, BELGENO nVarChar(32))\n"
        "Create Table TBLSATFATBASLIK (ID Int IDENTITY(1, 1), KARTNO Int, CARIID Int, BELGENO"
        " nVarChar(32), TUTARI Decimal(18, 8), TARIH DateTime, KAYITTARIHI DateTime, VADE"
        " DateTime, ACIKLAMA nVarChar(64))\n"
        "Create Table TBLSATFATHAREKET (ID Int IDENTITY(1, 1), FATURAID Int, STOKID Int,"
        " MIKTARI Decimal(18, 8), FIYATI Decimal(18, 8), SIRANO Int, SERINO nVarChar(32),"
        " MALIYET Decimal(18, 8))\n"
        "Create View STOKDURUMU AS Select STOKID As STOKKARTNO, 0 As GIREN, MIKTARI As CIKAN"
        " From TBLSATFATHAREKET\n"
        "Create View CARIDOKUM AS Select CARIID, TUTARI As CARIBORC, 0 As CARIALACAK, TUTARI As"
        " TLBORC, 0 As TLALACAK From TBLSATFATBASLIK\n"
        "Insert Into TBLSTOKLAR (KARTNO, MALIYET, GIREN, CIKAN) Values (1, 1.25, 0, 0), (2, 3,"
        " 0, 0)\n"
        "Insert Into TBLCARI (KARTNO, BAKIYE, TLBAKIYE) Values (7, 0, 0)\n"
        "Insert Into IDRESERV (MODULID, KARTNO) Values (12, 41), (13, 99)");
  }

  static std::string invoice(const std::string& belgeNo, const std::string& aciklama) {
    // belgeNo and aciklama are pasted unescaped inside N'...' literals, so callers pass text
    // without a single quote. @KartNo is one more than the larger of the highest invoice number
    // and module 12's highest reservation: first max(0, 41) + 1 = 42, then max(42, 41) + 1 = 43;
    // module 13's 99 is never read. The lines copy each stock card's cost, then outflows and
    // balances are recomputed from the views.
    return "Set DateFormat DMY\n"
           "Declare @BelgeNo nVarChar(32), @KartNo Int\n"
           "Select @KartNo = 1 + Case When ISNULL((Select MAX(KARTNO) From TBLSATFATBASLIK), 0)"
           " > ISNULL((Select MAX(KARTNO) From IDRESERV Where MODULID = 12), 0) Then"
           " ISNULL((Select MAX(KARTNO) From TBLSATFATBASLIK), 0) Else ISNULL((Select"
           " MAX(KARTNO) From IDRESERV Where MODULID = 12), 0) End\n"
           "Set @BelgeNo = N'" +
           belgeNo +
           "'\n"
           "Insert Into TBLSATFATBASLIK (CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, KAYITTARIHI,"
           " VADE, KARTNO) Values (7, 30.5, @BelgeNo, N'" +
           aciklama +
           "', '14.12.2026',"
           " '14.12.2026 09:30:00', '13.01.2027', @KartNo)\n"
           "Insert Into TBLSATFATHAREKET (FATURAID, STOKID, MIKTARI, FIYATI, SIRANO, SERINO,"
           " MALIYET) Select @KartNo, 1, 2, 10, 0, '', (Select MALIYET From TBLSTOKLAR"
           " WITH(INDEX=TBLSTOKLAR_KARTNO) Where KARTNO = 1) Union All Select @KartNo, 2, 1.5,"
           " 7, 1, '', (Select MALIYET From TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_KARTNO) Where"
           " KARTNO = 2)\n"
           "Update TBLSTOKLAR SET  GIREN = (Select SUM(GIREN) FROM STOKDURUMU WHERE STOKKARTNO ="
           " TBLSTOKLAR.KARTNO),  CIKAN = (Select SUM(CIKAN) FROM STOKDURUMU WHERE STOKKARTNO ="
           " TBLSTOKLAR.KARTNO)\n"
           "UPDATE TBLCARI SET BAKIYE = (Select SUM(CARIBORC) - SUM(CARIALACAK) From CARIDOKUM"
           " WHERE CARIID = TBLCARI.KARTNO), TLBAKIYE= (Select SUM(TLBORC) - SUM(TLALACAK) From"
           " CARIDOKUM WHERE CARIID = TBLCARI.KARTNO)";
  }
};

TEST_F(EmbeddedPostingTest, InvoiceBatchPostsHeaderLinesAndTotals) {
  conn.execute(invoice("F-1", "ilk"));
  // The same BELGENO twice is accepted; only KARTNO tells the invoices apart.
  conn.execute(invoice("F-1", "ikinci"));

  // Numbers continue after the reserved 41, then after the first invoice.
  EXPECT_EQ(rows("Select KARTNO, BELGENO, ACIKLAMA, TARIH, KAYITTARIHI, VADE From"
                 " TBLSATFATBASLIK Order By ID"),
            "42|F-1|ilk|2026-12-14 00:00:00|2026-12-14 09:30:00|2027-01-13 00:00:00;"
            "43|F-1|ikinci|2026-12-14 00:00:00|2026-12-14 09:30:00|2027-01-13 00:00:00");
  // DMY dates read day first, so '14.12.2026' is stored as 2026-12-14. Invoice 42's lines keep
  // quantities 2 and 1.5 with costs 1.25 and 3 copied from TBLSTOKLAR.
  EXPECT_EQ(rows("Select FATURAID, STOKID, MIKTARI, SIRANO, SERINO, MALIYET From"
                 " TBLSATFATHAREKET Where FATURAID = 42 Order By SIRANO"),
            "42|1|2|0||1.25;42|2|1.5|1||3");
  // Outflow sums both invoices: stock 1 gives 2 + 2 = 4, stock 2 gives 1.5 + 1.5 = 3.
  EXPECT_EQ(rows("Select KARTNO, GIREN, CIKAN From TBLSTOKLAR Order By KARTNO"), "1|0|4;2|0|3");
  // Two debits of 30.5 and no credit give a balance of 61.
  EXPECT_EQ(rows("Select BAKIYE, TLBAKIYE From TBLCARI"), "61|61");
}

TEST_F(EmbeddedPostingTest, InvoiceWithABadDateLeavesNothingBehind) {
  const std::string bad = invoice("F-2", "x");
  std::string broken = bad;
  // Twelve characters is the length of "'13.01.2027'" including its quotes; day 32 is invalid.
  broken.replace(broken.find("'13.01.2027'"), 12, "'32.01.2027'");
  // The bad date sits in the header INSERT itself, so that statement fails and the line inserts
  // after it never run, leaving both tables empty.
  EXPECT_NE(errorOf(broken).find("32.01.2027"), std::string::npos);
  EXPECT_EQ(rows("Select Count(*) From TBLSATFATBASLIK"), "0");
  EXPECT_EQ(rows("Select Count(*) From TBLSATFATHAREKET"), "0");
  conn.execute(bad);
  // The retried batch still gets 42: the failed attempt consumed no number.
  EXPECT_EQ(rows("Select KARTNO From TBLSATFATBASLIK"), "42");
}

TEST_F(EmbeddedPostingTest, NewStockCardBatchReturnsBothNumbers) {
  conn.execute("Create Table TBLBIRIMLEREX (KARTNO Int, STOKID Int, KAYITTARIHI DateTime)");
  // @SK is the highest stock card 2 plus 1, giving 3; @BK starts at 1 because TBLBIRIMLEREX is
  // empty, and open returns the final SELECT of both variables.
  auto result = conn.open(
      "Declare @SK Int, @BK Int\n"
      "Set @SK = ISNULL((Select MAX(KARTNO) FROM TBLSTOKLAR), 0) + 1\n"
      "Set @BK = ISNULL((Select MAX(KARTNO) FROM TBLBIRIMLEREX), 0) + 1\n"
      "Insert Into TBLSTOKLAR (KARTNO, MALIYET) Values (@SK, 0)\n"
      "Insert Into TBLBIRIMLEREX (KARTNO, STOKID, KAYITTARIHI) Values (@BK, @SK, GETDATE())\n"
      "SELECT @SK As STOKNO, @BK As BIRIMNO");
  ASSERT_TRUE(result->next());
  EXPECT_EQ(result->integer("STOKNO"), 3);
  EXPECT_EQ(result->integer("BIRIMNO"), 1);
  // GETDATE is stored as a datetime whose text form, as rows reads it, has 19 characters, like
  // "2026-12-14 09:30:00".
  EXPECT_EQ(rows("Select STOKID, LEN(KAYITTARIHI) From TBLBIRIMLEREX"), "3|19");
}

}  // namespace
}  // namespace zt::test
