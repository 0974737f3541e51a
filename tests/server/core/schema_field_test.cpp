/*
 * Checks TBaseFieldList, the ordered list of field records. AddField appends records with defaults
 * filled in, and CreateField builds a record without touching any list. FieldByName and
 * DeleteField resolve duplicate names case-insensitively to the last record.
 */
#include "server/core/schema_field.h"

#include <gtest/gtest.h>

namespace zt::core {
namespace {

using erp::FieldKind;
using erp::FieldType;

TEST(SchemaFieldListTest, AddFieldKeepsOrderAndTheGivenDescription) {
  TBaseFieldList list;
  // With only a name and a type, a field is visible in insert and update and is of Data kind.
  list.AddField("ID", FieldType::AutoInc);
  // Arguments follow the name and type in this order: update visibility, insert visibility,
  // default text, decimals, size and kind.
  list.AddField("MIKTAR", FieldType::Float, false, true, "0", 4, 8, FieldKind::Lookup);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[0].fName, "ID");
  EXPECT_TRUE(list[0].fVisibleInInsert);
  EXPECT_TRUE(list[0].fVisibleInUpdate);
  EXPECT_EQ(list[0].fKind, FieldKind::Data);
  const TBaseField& miktar = list[1];
  EXPECT_EQ(miktar.fType, FieldType::Float);
  EXPECT_FALSE(miktar.fVisibleInUpdate);
  EXPECT_TRUE(miktar.fVisibleInInsert);
  EXPECT_EQ(miktar.fDefValue, "0");
  EXPECT_EQ(miktar.fDecimal, 4);
  EXPECT_EQ(miktar.fSize, 8);
  EXPECT_EQ(miktar.fKind, FieldKind::Lookup);
}

TEST(SchemaFieldListTest, CreateFieldDoesNotAddToAnyList) {
  TBaseFieldList list;
  const TBaseField field = TBaseFieldList::CreateField("X", FieldType::Integer);
  EXPECT_EQ(field.fName, "X");
  EXPECT_TRUE(list.empty());
}

// Where a name occurs twice the later record counts, for lookup and for removal alike.
TEST(SchemaFieldListTest, FieldByNameAndDeleteFieldTakeTheLastRecordCaseInsensitively) {
  TBaseFieldList list;
  list.AddField("KOD", FieldType::String, true, true, {}, 0, 10);
  list.AddField("ADI", FieldType::WideString);
  list.AddField("kod", FieldType::String, true, true, {}, 0, 20);

  ASSERT_NE(list.FieldByName("Kod"), nullptr);
  EXPECT_EQ(list.FieldByName("Kod")->fSize, 20);
  EXPECT_EQ(list.FieldByName("NONE"), nullptr);

  // Removes the later "kod" (size 20). The earlier KOD (size 10) then becomes the one found by
  // name.
  EXPECT_TRUE(list.DeleteField("KOD"));
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[0].fSize, 10);
  EXPECT_EQ(list[1].fName, "ADI");
  EXPECT_EQ(list.FieldByName("kod")->fSize, 10);

  EXPECT_TRUE(list.DeleteField("kod"));
  // Returns false once no record with that name is left.
  EXPECT_FALSE(list.DeleteField("KOD"));
  EXPECT_EQ(list.Count(), 1u);

  list.Reset();
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zt::core
