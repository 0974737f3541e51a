// The ERP lists of the screens, read from the demo ERP through the running server's adapter.
#include "server/admin/rules/erp_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "admin_demo.h"

namespace zt::admin {
namespace {

// Keeps only the card numbers, in the order the customers came, for the membership checks below.
std::vector<int> cardNumbersOf(const std::vector<CustomerChoice>& customers) {
  std::vector<int> numbers;
  for (const auto& c : customers) numbers.push_back(c.cardNo);
  return numbers;
}

bool contains(const std::vector<int>& numbers, int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

TEST(ErpLists, StaffAndCustomersComeFromTheAdaptersQueries) {
  auto& shared = test::demoServer().adapter();
  const auto staff = readStaff(shared);
  ASSERT_GE(staff.size(), 5u);
  EXPECT_NE(std::find_if(staff.begin(), staff.end(),
                         [](const StaffMember& m) { return m.name == "Ayşe Yılmaz"; }),
            staff.end());

  // With an empty exclusion set, every customer is returned. Excluding 3 and 5 must drop exactly
  // two entries, so each card number appears only once in the full list.
  const auto all = cardNumbersOf(readCustomersExcept(shared, {}));
  ASSERT_TRUE(contains(all, 3) && contains(all, 4) && contains(all, 5));
  const auto rest = cardNumbersOf(readCustomersExcept(shared, {3, 5}));
  EXPECT_FALSE(contains(rest, 3));
  EXPECT_FALSE(contains(rest, 5));
  EXPECT_TRUE(contains(rest, 4));
  EXPECT_EQ(rest.size(), all.size() - 2);

  // Two card numbers in give two cards back, each with a code and a name.
  const auto cards = readCustomerCards(shared, {5, 3});
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_FALSE(cards[0].code.empty());
  EXPECT_FALSE(cards[0].name.empty());
}

TEST(ErpLists, AnEmptyChoiceReadsNoCustomer) {
  auto& shared = test::demoServer().adapter();
  // The adapter's own query would return every customer for an empty list.
  {
    // The braces end this use of the adapter before readCustomerCards takes it again.
    auto adapter = shared.use();
    auto rows = adapter->conn().open(adapter->ReadCariSQL(""));
    ASSERT_TRUE(rows->next());
  }
  EXPECT_TRUE(readCustomerCards(shared, {}).empty());
}

TEST(ErpLists, AnErpFailureReachesTheCaller) {
  // With a null adapter, readStaff throws runtime_error rather than returning an empty list.
  protocol::SharedAdapter none(nullptr);
  EXPECT_THROW(readStaff(none), std::runtime_error);
}

}  // namespace
}  // namespace zt::admin
