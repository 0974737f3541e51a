#pragma once
// The price protocols of the settings store "ZENTARO.DB" (TBLPROTOKOLBASLIK with its customer
// conditions, stock conditions and campaigns), as the protocol screen reads and changes them.
// Rows are stored only when complete (protocol_rules.h) and only under a protocol that exists;
// every change of several statements is one transaction, so a terminal downloading at that
// moment sees it whole or not at all. One object per screen, used by the screen's thread; store
// errors throw std::runtime_error with SQLite's message, refused changes ProtocolRuleError.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "server/admin/rules/protocol_rules.h"
#include "server/core/settings_store.h"

namespace zt::admin {

class ProtocolStore {
 public:
  // Opens "ZENTARO.DB" in the program folder `exeDir` (creating the tables that are missing).
  // Campaign rows an earlier program left without an ID get one, so that each can be edited.
  explicit ProtocolStore(const std::filesystem::path& exeDir);

  // In the order of their IDs (the order the terminals receive them).
  std::vector<Agreement> agreements();
  // The rows of agreement `agreementId`, in the order of their IDs.
  std::vector<CustomerCondition> customerConditions(std::int64_t agreementId);
  std::vector<StockCondition> stockConditions(std::int64_t agreementId);
  std::vector<Campaign> campaigns(std::int64_t agreementId);

  // Adds or changes an agreement; dates are stored "yyyy-mm-dd 00:00:00", KDVDAHIL 1 or 0.
  std::int64_t addAgreement(const AgreementFields& agreement);
  void updateAgreement(std::int64_t id, const AgreementFields& agreement);
  // Deletes the agreement with all its conditions and campaigns.
  void deleteAgreement(std::int64_t id);

  // Each add refuses an incomplete row and an agreement that does not exist (any more); each
  // update an incomplete row and a row that does not exist (any more). Adds return the row's ID.
  std::int64_t addCustomerCondition(std::int64_t agreementId,
                                    const CustomerConditionFields& condition);
  void updateCustomerCondition(std::int64_t id, const CustomerConditionFields& condition);
  void deleteCustomerCondition(std::int64_t id);

  std::int64_t addStockCondition(std::int64_t agreementId, const StockConditionFields& condition);
  void updateStockCondition(std::int64_t id, const StockConditionFields& condition);
  void deleteStockCondition(std::int64_t id);

  // A new campaign's ID is one above the largest in the table, taken under the write lock.
  std::int64_t addCampaign(std::int64_t agreementId, const CampaignFields& campaign);
  void updateCampaign(std::int64_t id, const CampaignFields& campaign);
  void deleteCampaign(std::int64_t id);

  // The store connection itself, for reads and checks the methods above do not offer.
  core::TsqliteDM& store() { return store_; }

 private:
  void requireAgreement(std::int64_t agreementId);

  core::TsqliteDM store_;
};

}  // namespace zt::admin
