/*
 * Runs the document form's rules on a TradeDocument without the form. A scan goes through
 * scanBarcode and then enterQuantity, or straight into addFromBarcode when fast or when it matches
 * a flag code. addFromBarcode resolves the code and finds the unit, and addLine applies the
 * customer's agreement before the document takes the line. pending_, pendingIsLabel_ and
 * pendingItem_ track the last scan until it becomes a line or is given up. Every path that gives a
 * scan up calls dropPending, so a checked-out label goes back to the server. deleteLine and cancel
 * release codes that already sit in the document.
 */
#include "mobile/operations/document_editor.h"

#include <utility>

#include "common/date_text.h"
#include "common/number_text.h"
#include "common/utf16.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/operations/label_client.h"
#include "mobile/operations/pricing.h"
#include "mobile/operations/typed_date.h"
#include "mobile/operations/typed_number.h"
#include "mobile/operations/unit_lookup.h"
#include "mobile/operations/weighed_barcode.h"

namespace zt::mobile::ops {
namespace {

constexpr const char* kCodeTooLong = "Barkod En Fazla 63 Karakter Olabilir";
constexpr const char* kDiscountRange = "İskonto 0 İle 100 Arasında Olmalı";
constexpr const char* kNegativePrice = "Fiyat Negatif Olamaz";
constexpr const char* kRiskLimit = "Müşteri Risk Limiti Aşılmış\rSatış Yapılamaz\r";

// Labels are checked out only for document kinds 0 and 2, and only when the user's rights turn
// label serials on.
bool labelsApply(int kind, const TUserRights& rights) {
  return (kind == 0 || kind == 2) && rights.USEBARKODSERINO != 0;
}

std::vector<std::string> codesOf(const std::vector<SerialEntry>& entries) {
  std::vector<std::string> codes;
  for (const SerialEntry& entry : entries) codes.push_back(entry.code);
  return codes;
}

}  // namespace

DocumentEditor::DocumentEditor(TztDM& dm, const TUserRights& rights, int kind, TMusteri customer)
    : dm_(dm),
      rights_(rights),
      document_(kind, std::move(customer), rights.KDVDAHILFIYAT == 1),
      flagCodes_(readFlagCodes(dm.db())) {
  // The footer discounts start from the customer's two discount percentages.
  document_.setFooterPercents(document_.customer().Iskonto1, document_.customer().Iskonto2);
}

void DocumentEditor::refuse(std::string_view title, std::string_view text) {
  dm_.playErrorSound();
  dm_.feedback().showMessage(title, text);
}

void DocumentEditor::dropPending() {
  // Only a checked-out label is released on the server; a plain barcode is just forgotten.
  if (pending_ && pendingIsLabel_) releaseLabels(dm_, {*pending_}, rights_.ONLINESERINO != 0);
  pending_.reset();
  pendingIsLabel_ = false;
}

EntryState DocumentEditor::scanBarcode(std::string_view barcodeText, std::string_view quantityText,
                                       bool fast) {
  const std::string scanned(trimmedInput(barcodeText));
  // An empty scan keeps both fields as typed and the focus where it is.
  if (scanned.empty())
    return {EntryFocus::Barcode, std::string(barcodeText), std::string(quantityText)};
  // Counted as the serial field counts: UTF-16 units, not the bytes of "Ğ" or "İ".
  if (utf8ToUtf16(scanned).size() > kMaxCodeLength) {
    refuse("Hata", kCodeTooLong);
    return {EntryFocus::Barcode, "", std::string(quantityText)};
  }
  std::string itemText = scanned;
  bool label = false;
  if (pending_ && pendingIsLabel_ && *pending_ == scanned) {
    // The label waiting for its quantity, scanned again: it is checked out to us already, and
    // releasing it first would race the server's posting of the release with the new check-out.
    itemText = pendingItem_;
    label = true;
  } else {
    dropPending();  // an earlier scan still waiting for its quantity gives way
    if (labelsApply(document_.kind().kind, rights_)) {
      std::optional<std::string> barcode = checkOutLabel(dm_, scanned);
      // A refused check-out leaves nothing pending, because any earlier pending label was already
      // released above.
      if (!barcode) return {EntryFocus::Barcode, "", std::string(quantityText)};
      itemText = std::move(*barcode);
      label = true;
    }
  }
  // Recorded before any add, so addFromBarcode can either hand the code to the new line or release
  // it.
  pending_ = scanned;
  pendingIsLabel_ = label;
  pendingItem_ = itemText;
  // A flag-code barcode carries its own quantity, so it skips the quantity field.
  if (fast || matchingFlagCode(itemText, flagCodes_) != nullptr) {
    return addFromBarcode(itemText, quantityText);
  }
  // For a label, the field shows the item barcode the server returned, not the scanned label.
  return {EntryFocus::Quantity, itemText, std::string(quantityText)};
}

EntryState DocumentEditor::enterQuantity(std::string_view barcodeText,
                                         std::string_view quantityText) {
  const EntryState stay{EntryFocus::Quantity, std::string(barcodeText), std::string(quantityText)};
  // An empty quantity does nothing and keeps the pending scan.
  if (trimmedInput(quantityText).empty()) return stay;
  // Without a code there is nothing to add: an empty code would find the units without barcode.
  if (trimmedInput(barcodeText).empty())
    return {EntryFocus::Barcode, "", std::string(quantityText)};
  // A refused quantity keeps both fields for correction, and the pending scan stays checked out.
  if (const std::optional<std::string> refusal = typedQuantityRefusal(quantityText)) {
    refuse("Hata", *refusal);
    return stay;
  }
  return addFromBarcode(barcodeText, quantityText);
}

EntryState DocumentEditor::addFromBarcode(std::string_view barcodeText,
                                          std::string_view quantityText) {
  // Every attempt, added or refused, returns the form to an empty barcode with quantity 1.
  const EntryState next{EntryFocus::Barcode, "", "1"};
  try {
    const ScannedItem item = resolveScan(barcodeText, quantityText, flagCodes_);
    if (item.problem != nullptr) {
      refuse("Hata", item.problem);
      dropPending();
      return next;
    }
    const TMusteri& customer = document_.customer();
    const std::optional<UnitRow> unit =
        findScannedUnit(dm_.db(), item.code, document_.kind().barcodePrices, customer.FiyatGrubu);
    if (!unit || !unit->stockKartNo) {
      // A unit found without a stock card gets its own message, distinct from no unit at all.
      refuse("Hata", unit ? kNoStockCard : kProductNotFound);
      dropPending();
      return next;
    }
    // Pending state is cleared before addLine so the code passes to the document with the line. If
    // addLine refuses, the state is put back and dropped, so the label is released exactly once.
    const bool wasLabel = std::exchange(pendingIsLabel_, false);
    std::optional<std::string> scannedCode = std::exchange(pending_, std::nullopt);
    if (!addLine(buildLine(*unit, item.quantity), scannedCode) && scannedCode) {
      pending_ = std::move(scannedCode);
      pendingIsLabel_ = wasLabel;
      dropPending();
    }
  } catch (const std::exception& e) {
    refuse("Hata", e.what());
    dropPending();
  }
  return next;
}

bool DocumentEditor::addLine(TFaturaSatir line, const std::optional<std::string>& scannedCode) {
  try {
    // The agreement is looked up with today's local date. Its failure refuses the line, which is
    // never added.
    applyAgreement(dm_.db(), document_.customer().KartNo, document_.kind().kind, localToday(),
                   line);
  } catch (const std::exception& e) {
    refuse("Hata", e.what());
    return false;
  }
  document_.addLine(line, scannedCode);
  return true;
}

void DocumentEditor::addPicked(const std::vector<StockPick>& picks) {
  const TMusteri& customer = document_.customer();
  for (const StockPick& pick : picks) {
    // Picks with an invalid quantity are skipped without a message, unlike scans.
    if (quantityProblem(pick.quantity) != nullptr) continue;
    try {
      const std::optional<UnitRow> unit = findPickedUnit(
          dm_.db(), pick.unit, pick.stock, document_.kind().stockListPrices, customer.FiyatGrubu);
      // A unit that is missing or has no stock card is skipped. An agreement failure shows a
      // message, and the loop goes on.
      if (unit && unit->stockKartNo) addLine(buildLine(*unit, pick.quantity), std::nullopt);
    } catch (const std::exception& e) {
      refuse("Hata", e.what());
      // A lookup error stops the remaining picks, while lines already added stay.
      return;
    }
  }
}

bool DocumentEditor::editLine(std::size_t row, const LineChanges& changes) {
  if (row >= document_.lines().size()) return false;
  // Changes go to a copy, so a refusal partway through leaves the document line untouched.
  TFaturaSatir line = document_.lines()[row];
  try {
    if (changes.quantity) {
      const double quantity = readTypedNumber(*changes.quantity);
      if (const char* problem = quantityProblem(quantity)) {
        refuse("Hata", problem);
        return false;
      }
      line.Miktar = quantity;
    }
    // Without the FIYATDEGISTIR right, a price text is ignored without a message.
    if (changes.price && rights_.FIYATDEGISTIR == 1) {
      const double shown = readTypedNumber(*changes.price);
      if (shown < 0) {
        refuse("Hata", kNegativePrice);
        return false;
      }
      // The shown price is turned back into the stored one, for example without VAT when prices
      // are shown with VAT.
      line.Fiyat = document_.priceFromDisplayed(shown, line);
    }
    if (rights_.ISKONTOYAPAR == 1) {
      const std::optional<std::string>* texts[] = {&changes.discount1, &changes.discount2,
                                                   &changes.discount3, &changes.discount4};
      double* targets[] = {&line.Iskonto1, &line.Iskonto2, &line.Iskonto3, &line.Iskonto4};
      // The four discount texts are checked in order; the first one outside 0 to 100 refuses the
      // whole change.
      for (std::size_t k = 0; k < 4; ++k) {
        if (!*texts[k]) continue;
        const double percent = readTypedNumber(**texts[k]);
        if (percent < 0 || percent > 100) {
          refuse("Hata", kDiscountRange);
          return false;
        }
        *targets[k] = percent;
      }
    }
  } catch (const InputError& e) {
    refuse("Hata", e.what());
    return false;
  }
  // Reached only after every changed value has passed.
  document_.updateLine(row, line);
  return true;
}

void DocumentEditor::deleteLine(std::size_t row) {
  // A row out of range is ignored.
  if (row >= document_.lines().size()) return;
  // Whatever the unit's number (cards made on the terminal have negative ones): the codes leave
  // the document here, so this is their only release.
  const std::vector<SerialEntry> released = document_.removeLine(row);
  releaseLabels(dm_, codesOf(released), rights_.ONLINESERINO != 0);
}

bool DocumentEditor::setFooterDiscounts(std::string_view first, std::string_view second) {
  try {
    const double a = readTypedNumber(first);
    const double b = readTypedNumber(second);
    // Both texts are parsed before either is checked, so a bad second text also leaves the first
    // percent as it was.
    if (a < 0 || a > 100 || b < 0 || b > 100) {
      refuse("Hata", kDiscountRange);
      return false;
    }
    document_.setFooterPercents(a, b);
    return true;
  } catch (const InputError& e) {
    refuse("Hata", e.what());
    return false;
  }
}

std::optional<SavedDocument> DocumentEditor::save(const HeaderTexts& texts,
                                                  const wire::CivilDateTime& now) {
  // An empty document is not saved, and no message is shown.
  if (document_.empty()) return std::nullopt;
  // Only a sales invoice can be closed; a tick on any other kind neither skips the risk check
  // nor writes a collection.
  const bool closedInvoice = texts.closedInvoice && document_.kind().kind == 0;
  // The risk check runs before the date is parsed, so a risk refusal comes first even when the
  // date text is bad.
  if (exceedsRiskLimit(document_, closedInvoice)) {
    refuse("Hatalı İşlem", kRiskLimit);
    return std::nullopt;
  }
  wire::CivilDateTime date;
  try {
    date = readTypedDate(texts.date);
  } catch (const InputError& e) {
    refuse("Hata", e.what());
    return std::nullopt;
  }
  DocumentHeader header{texts.belgeNo, date, texts.ozelKod1, texts.ozelKod2, closedInvoice};
  try {
    SavedDocument saved = saveTradeDocument(dm_.db(), document_, header, rights_, now);
    // The pending code is dropped only after a successful save; a failed save keeps it for another
    // try.
    dropPending();  // a label still waiting for its quantity has no line in the saved document
    dm_.playOkSound();
    return saved;
  } catch (const std::exception& e) {
    refuse("Hata", e.what());
    return std::nullopt;
  }
}

void DocumentEditor::cancel() {
  std::vector<std::string> codes = codesOf(document_.takeAllSerialEntries());
  // A pending label has no line yet, so it is added to the release list on its own.
  if (pending_ && pendingIsLabel_) codes.push_back(*pending_);
  pending_.reset();
  pendingIsLabel_ = false;
  releaseLabels(dm_, codes, rights_.ONLINESERINO != 0);
}

void DocumentEditor::refreshBalance() {
  const QueryResult rows = dm_.db().query("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = " +
                                          formatInteger(document_.customer().KartNo));
  // When no row is found, the balance shown stays as it was.
  if (!rows.empty()) document_.setCustomerBalance(rows.number(0, "BAKIYE"));
}

}  // namespace zt::mobile::ops
