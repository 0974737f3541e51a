#pragma once
// Price protocols as the protocol screen edits them, and what makes a row complete enough to be
// stored: a terminal prices lines with every stored row, so a row that names no field, no
// comparison or no price must never reach the store. Codes are those of common/protocol_codes.h.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::admin {

// FIYATTIP of a stock condition.
inline constexpr int kStockPriceGroup = 0;  // "Fiyat Grubu": FIYAT is a price list 1-4
inline constexpr int kStockFixedPrice = 1;  // "Sabit Fiyat": FIYAT is the price
// FIATTIP of a campaign: the same two kinds the other way round.
inline constexpr int kCampaignFixedPrice = 0;
inline constexpr int kCampaignPriceGroup = 1;

inline constexpr std::size_t kProtocolCodeCharacters = 32;    // KOD
inline constexpr std::size_t kConditionValueCharacters = 64;  // FLDVALUE

struct AgreementFields {     // TBLPROTOKOLBASLIK
  std::string code;          // KOD
  std::string start;         // BASLAMA: "yyyy-mm-dd" or "dd.mm.yyyy"; empty when not given
  std::string end;           // BITIS
  bool vatIncluded = false;  // KDVDAHIL, stored 1/0
};

struct Agreement {
  std::int64_t id = 0;
  AgreementFields fields;  // dates read back as "yyyy-mm-dd"
};

struct CustomerConditionFields {  // TBLPROTOKOLCARI
  std::optional<int> field;       // FIELDNAME, customer field code
  std::optional<int> comparison;  // OPERAND
  std::string value;              // FLDVALUE
};

struct StockConditionFields {         // TBLPROTOKOLSTOK
  std::optional<int> field;           // FIELDNAME, stock field code
  std::optional<int> comparison;      // OPERAND
  std::string value;                  // FLDVALUE
  std::optional<int> priceKind;       // FIYATTIP
  std::optional<double> price;        // FIYAT
  std::array<double, 4> discounts{};  // ISKONTO1-4, percent
};

struct CampaignFields {                  // TBLPROTOKOLKAMPANYA
  std::optional<int> stockCardNo;        // STOKID, KARTNO of the item acted on
  std::optional<double> quantity;        // MIKTAR
  std::optional<int> targetCardNo;       // HEDEFSTOK
  std::optional<double> targetQuantity;  // HEDEFMIKTAR
  std::optional<int> priceKind;          // FIATTIP
  std::optional<double> price;           // FIAT
  std::array<double, 4> discounts{};     // ISKONTO1-4
  int paymentDays = 0;                   // OPSIYONGUN
};

template <class Fields>
struct Stored {
  std::int64_t id = 0;
  std::int64_t agreementId = 0;  // PROTOKOLID
  Fields fields;
};
using CustomerCondition = Stored<CustomerConditionFields>;
using StockCondition = Stored<StockConditionFields>;
using Campaign = Stored<CampaignFields>;

// A change the rules refuse; the text is for the operator.
class ProtocolRuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why the row may not be stored as it is; nullopt when it may.
std::optional<std::string> agreementProblem(const AgreementFields& agreement);
std::optional<std::string> customerConditionProblem(const CustomerConditionFields& condition);
std::optional<std::string> stockConditionProblem(const StockConditionFields& condition);
std::optional<std::string> campaignProblem(const CampaignFields& campaign);

// "yyyy-mm-dd" of a date text the store or the operator gives ("yyyy-mm-dd", "dd.mm.yyyy", each
// with an optional time); nullopt for anything else.
std::optional<std::string> isoDate(std::string_view text);

}  // namespace zt::admin
