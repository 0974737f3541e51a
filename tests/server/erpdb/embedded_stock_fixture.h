/*
 * Gives every test that derives from it the same starting data. Each test's connection gets
 * TBLSTOK and TBLHAR created in T-SQL, with three rows in each, and the expected strings in the
 * select, write and cache tests are worked out from exactly these values.
 */
#pragma once
// The embedded engine with two small tables written in T-SQL, as the ERP schemas are.
#include "embedded_fixture.h"

namespace zt::test {

class EmbeddedStockTest : public EmbeddedEngineTest {
 protected:
  // The base SetUp runs first, because the batch below uses conn.
  void SetUp() override {
    EmbeddedEngineTest::SetUp();
    // Set DateFormat DMY comes before the inserts, so '01.02.2024' is stored as 1 February. Row 3
    // has NULL CINSI and TARIH, and it has no TBLHAR rows, which the join, NOT IN and IS NULL
    // cases rely on. Row 2's date carries a time of 10:20:30.
    conn.execute(
        "Create Table TBLSTOK (ID Int IDENTITY(1, 1) NOT NULL, KARTNO Int NOT NULL,"
        " KOD nVarChar(16) NULL, CINSI nVarChar(50) COLLATE TURKISH_CI_AS NULL,"
        " FIYAT Decimal(18, 8) DEFAULT 0, TARIH DateTime NULL, NOTLAR nVarChar(20) NULL,"
        " RESIM Image NULL, DELETED SmallInt DEFAULT 0, PRIMARY KEY (ID)) On [PRIMARY]\n"
        "Create Table TBLHAR (STOKID Int, MIKTAR Decimal(18, 4), GIRIS SmallInt)\n"
        "Set DateFormat DMY\n"
        "Insert Into TBLSTOK (KARTNO, KOD, CINSI, FIYAT, TARIH) Values (1, 'A1', N'Elma', 2.5,"
        " '01.02.2024'), (2, 'B2', N'Şeker', 10, '15.03.2024 10:20:30'), (3, 'C3', NULL, 0, NULL)\n"
        "Insert Into TBLHAR (STOKID, MIKTAR, GIRIS) Values (1, 5, 1), (1, 2, 0), (2, 7, 1)");
  }
};

}  // namespace zt::test
