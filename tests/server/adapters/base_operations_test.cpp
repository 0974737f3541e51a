/*
 * Checks the base adapter's defaults for operations a product may leave out. The optional
 * downloads append nothing, ReadYeniStok answers -1 for both numbers, and ReadDepoKasa reads a
 * staff member's depo and kasa from the local SQLite store ZENTARO.DB, creating that store when it
 * is missing.
 */
#include <gtest/gtest.h>

#include "server/core/settings_store.h"
#include "test_adapter.h"

namespace zt::test {
namespace {

// The buffer starts non-empty, so the check proves that each optional stream leaves existing bytes
// untouched, not just that it adds none.
TEST(BaseOperations, OptionalDownloadsWriteNothing) {
  AdapterFixture f;
  const Bytes original = {1, 2, 3};
  Bytes stream = original;
  f.adapter->CreateMuadilKodStream(stream);
  f.adapter->CreatePictureStream(stream, "0");
  f.adapter->CreateFaturaStream(stream, "B000001");
  f.adapter->CreateEnvanterStream(stream);
  f.adapter->CreateStokHareketTanimStream(stream);
  EXPECT_EQ(stream, original);
  EXPECT_EQ(f.adapter->GetTablePrefixForAracYukleme(), "");
}

TEST(BaseOperations, ReadYeniStokAnswersMinusOneAndPostsNothing) {
  AdapterFixture f;
  std::int64_t stokNo = 5, birimNo = 6;
  f.adapter->ReadYeniStok(Bytes(936, 0x41), stokNo, birimNo);
  EXPECT_EQ(stokNo, -1);
  EXPECT_EQ(birimNo, -1);
  EXPECT_TRUE(f.erp->log().empty());
}

TEST(BaseOperations, ReadDepoKasaTakesThePermissionRowOfTheStaffMember) {
  AdapterFixture f;
  {
    // The store is filled in its own scope, so it is destroyed before the adapter reads the same
    // file.
    core::TsqliteDM store;
    store.ConnectToDB(f.home() / "ZENTARO.DB");
    // CheckPersonelYetki provides the permission row for staff 12 that the UPDATE then changes.
    store.CheckPersonelYetki(12, "Ayşe");
    store.execute("UPDATE TBLYETKILER SET DEPOID = 4, KASAID = 9 WHERE PERSONELID = 12");
  }
  int depo = 0, kasa = 0;
  f.adapter->ReadDepoKasa(12, depo, kasa);
  EXPECT_EQ(depo, 4);
  EXPECT_EQ(kasa, 9);

  f.adapter->ReadDepoKasa(13, depo, kasa);  // no row for this staff member
  // A staff member without a row gets 1 for both values, and the values from the first call are
  // overwritten.
  EXPECT_EQ(depo, 1);
  EXPECT_EQ(kasa, 1);
}

TEST(BaseOperations, ReadDepoKasaCreatesAMissingStore) {
  AdapterFixture f;
  int depo = 0, kasa = 0;
  f.adapter->ReadDepoKasa(1, depo, kasa);
  EXPECT_EQ(depo, 1);
  EXPECT_EQ(kasa, 1);
  EXPECT_TRUE(std::filesystem::exists(f.home() / "ZENTARO.DB"));
}

}  // namespace
}  // namespace zt::test
