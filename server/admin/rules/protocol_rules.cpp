/*
 * Checks the fields of a protocol header, customer condition, stock condition or campaign before
 * they are stored. Each check returns the first problem it finds as an operator message, or
 * nullopt. Each public check runs its tests in a fixed order and stops at the first failure, so
 * the operator sees one message at a time. Text lengths are counted in UTF-8 characters, not
 * bytes. Stock conditions and campaigns share the value, price and discount checks, so they keep
 * the same limits.
 */
#include "server/admin/rules/protocol_rules.h"

#include <cmath>
#include <cstdio>

#include "common/date_text.h"
#include "common/protocol_codes.h"

namespace zt::admin {
namespace {

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // A byte counts unless it is a UTF-8 continuation byte (10xxxxxx), so the two-byte letter "ğ"
    // adds one and a limit of 32 means 32 letters, not 32 bytes.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool blank(std::string_view text) {
  // Both empty text and text made only of spaces and tabs count as blank.
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool isComparison(const std::optional<int>& code) {
  return code && comparisonCode(*code).has_value();
}

// The value column: needed unless the comparison is "Boş" or "Dolu".
std::optional<std::string> valueProblem(int comparison, const std::string& value) {
  // Only called after isComparison accepted the code, so the dereference always has a value.
  if (comparisonCode(comparison)->usesValue && blank(value)) {
    return "Değer girilmeli (\"Boş\" ve \"Dolu\" dışındaki işlemler bir değerle karşılaştırır).";
  }
  if (characterCount(value) > kConditionValueCharacters) {
    return "Değer en fazla " + std::to_string(kConditionValueCharacters) + " karakter olabilir.";
  }
  return std::nullopt;
}

std::optional<std::string> discountProblem(const std::array<double, 4>& discounts) {
  for (std::size_t i = 0; i < discounts.size(); ++i) {
    // The range test is negated so that NaN fails as well. 100 passes and 100.5 fails, and a
    // failing second entry is reported as "2.".
    if (!(discounts[i] >= 0 && discounts[i] <= 100)) {
      return std::to_string(i + 1) + ". iskonto 0 ile 100 arasında olmalı.";
    }
  }
  return std::nullopt;
}

// The price of a row: a price list number for "Fiyat Grubu" (`priceGroup`), else the price.
std::optional<std::string> priceProblem(bool priceGroup, const std::optional<double>& price) {
  if (!price) return "Fiyat girilmeli.";
  if (priceGroup) {
    // Accepts only the whole numbers 1 to 4: 2.0 passes, while 2.5, 0, 5 and NaN fail.
    if (!(*price >= 1 && *price <= 4 && std::floor(*price) == *price)) {
      return "\"Fiyat Grubu\" seçildiğinde fiyat, 1 ile 4 arasında bir fiyat listesi numarası "
             "olmalı.";
    }
  } else if (!(*price >= 0) || !std::isfinite(*price)) {
    return "Fiyat sıfırdan küçük olamaz.";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> isoDate(std::string_view text) {
  const auto civil = parseDateText(text);
  if (!civil) return std::nullopt;
  char buffer[16];
  // Each part is zero-padded to a fixed width, so two results compare as text in date order, which
  // the end-before-start test relies on.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", civil->year, civil->month, civil->day);
  return std::string(buffer);
}

std::optional<std::string> agreementProblem(const AgreementFields& agreement) {
  if (characterCount(agreement.code) > kProtocolCodeCharacters) {
    return "Protokol Kodu en fazla " + std::to_string(kProtocolCodeCharacters) +
           " karakter olabilir.";
  }
  if (blank(agreement.start)) return "Başlama Tarihi girilmeli.";
  if (blank(agreement.end)) return "Bitiş Tarihi girilmeli.";
  const auto start = isoDate(agreement.start);
  if (!start) return "Başlama Tarihi geçerli bir tarih değil (gg.aa.yyyy).";
  const auto end = isoDate(agreement.end);
  if (!end) return "Bitiş Tarihi geçerli bir tarih değil (gg.aa.yyyy).";
  if (*end < *start) return "Bitiş Tarihi, Başlama Tarihinden önce olamaz.";
  return std::nullopt;
}

std::optional<std::string> customerConditionProblem(const CustomerConditionFields& condition) {
  if (!condition.field || !customerFieldColumn(*condition.field)) return "Alan Adı seçilmeli.";
  if (!isComparison(condition.comparison)) return "İşlem seçilmeli.";
  return valueProblem(*condition.comparison, condition.value);
}

std::optional<std::string> stockConditionProblem(const StockConditionFields& condition) {
  if (!condition.field || !stockFieldColumn(*condition.field)) return "Alan Adı seçilmeli.";
  if (!isComparison(condition.comparison)) return "İşlem seçilmeli.";
  if (auto problem = valueProblem(*condition.comparison, condition.value)) return problem;
  // A missing priceKind differs from both codes, so an unset price kind also ends here.
  if (condition.priceKind != kStockPriceGroup && condition.priceKind != kStockFixedPrice) {
    return "Fiyat Adı seçilmeli.";
  }
  if (auto problem = priceProblem(condition.priceKind == kStockPriceGroup, condition.price)) {
    return problem;
  }
  return discountProblem(condition.discounts);
}

std::optional<std::string> campaignProblem(const CampaignFields& campaign) {
  if (!campaign.stockCardNo) return "İşlem Stok seçilmeli.";
  // The negated test refuses zero, negative numbers and NaN.
  if (!campaign.quantity || !(*campaign.quantity > 0)) {
    return "İşlem Miktar sıfırdan büyük olmalı.";
  }
  if (!campaign.targetCardNo) return "Hedef Stok seçilmeli.";
  if (!campaign.targetQuantity || !(*campaign.targetQuantity > 0)) {
    return "Hedef Miktar sıfırdan büyük olmalı.";
  }
  if (campaign.priceKind != kCampaignFixedPrice && campaign.priceKind != kCampaignPriceGroup) {
    return "Fiyat Adı seçilmeli.";
  }
  if (auto problem = priceProblem(campaign.priceKind == kCampaignPriceGroup, campaign.price)) {
    return problem;
  }
  if (auto problem = discountProblem(campaign.discounts)) return problem;
  if (campaign.paymentDays < 0) return "Opsiyon Gün sıfırdan küçük olamaz.";
  return std::nullopt;
}

}  // namespace zt::admin
