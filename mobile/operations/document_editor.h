#pragma once
// What the document form does, without the form: scanning codes into lines (serial labels,
// weighed barcodes, alternative barcodes, prices and agreements), lines picked from the stock
// list, the line dialog's changes, footer discounts, deleting a line, cancelling and saving.
// Messages go to the data module's feedback, titled as the screens title them. Every rule that
// can refuse an input refuses it before anything changes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/core/login.h"
#include "mobile/operations/document_save.h"
#include "mobile/operations/scan_input.h"
#include "mobile/operations/stock_search.h"
#include "mobile/operations/trade_document.h"

namespace zt::mobile {
class TztDM;
}

namespace zt::mobile::ops {

inline constexpr std::size_t kMaxCodeLength = 63;

// Where the form puts the focus after a key, and what its two entry fields show.
enum class EntryFocus { Barcode, Quantity };
struct EntryState {
  EntryFocus focus = EntryFocus::Barcode;
  std::string barcodeText;
  std::string quantityText = "1";
};

// The texts of the line dialog that the user changed (nullopt: left as shown).
struct LineChanges {
  std::optional<std::string> quantity;
  std::optional<std::string> price;  // as shown: with VAT when prices are shown with VAT
  std::optional<std::string> discount1;
  std::optional<std::string> discount2;
  std::optional<std::string> discount3;
  std::optional<std::string> discount4;
};

// The header fields as the form holds them.
struct HeaderTexts {
  std::string belgeNo;
  std::string date;  // "dd.mm.yyyy" (or "yyyy-mm-dd")
  std::string ozelKod1;
  std::string ozelKod2;
  bool closedInvoice = false;
};

class DocumentEditor {
 public:
  // The customer must be a real one (readCustomer). Reads the flag codes.
  DocumentEditor(TztDM& dm, const TUserRights& rights, int kind, TMusteri customer);

  TradeDocument& document() { return document_; }
  const TradeDocument& document() const { return document_; }
  const TUserRights& rights() const { return rights_; }

  // Enter in the barcode field. With `fast` (or a weighed barcode) the line is added at once;
  // otherwise the quantity field takes over.
  EntryState scanBarcode(std::string_view barcodeText, std::string_view quantityText, bool fast);
  // Enter in the quantity field.
  EntryState enterQuantity(std::string_view barcodeText, std::string_view quantityText);
  // Lines picked from the stock list, priced from the kind's stock-list prices.
  void addPicked(const std::vector<StockPick>& picks);

  // The line dialog's "Tamam": false (after a message) when a changed value is refused; the line
  // is then left as it was. Price and discounts change only with the user's rights.
  bool editLine(std::size_t row, const LineChanges& changes);
  // "Satır Sil" after the question: the row goes and its labels are released.
  void deleteLine(std::size_t row);
  // Leaving the footer discount fields: false (after a message) when a text is refused.
  bool setFooterDiscounts(std::string_view first, std::string_view second);

  // "Kaydet": the risk check, then the save. The saved document, or nullopt after a message
  // ("Hatalı İşlem" for the risk limit, "Hata" with the error otherwise); a failed save leaves
  // nothing in the database and the document as it was.
  std::optional<SavedDocument> save(const HeaderTexts& header, const wire::CivilDateTime& now);
  // "İptal" after the question: every scanned code is released.
  void cancel();
  // After a collection for the same customer: the balance is read again.
  void refreshBalance();

 private:
  EntryState addFromBarcode(std::string_view barcodeText, std::string_view quantityText);
  bool addLine(TFaturaSatir line, const std::optional<std::string>& scannedCode);
  void refuse(std::string_view title, std::string_view text);
  void dropPending();  // a scan that added no line gives back its label at once

  TztDM& dm_;
  TUserRights rights_;
  TradeDocument document_;
  std::vector<std::string> flagCodes_;
  std::optional<std::string> pending_;  // the scanned code waiting for its line
  bool pendingIsLabel_ = false;         // checked out on the server
  std::string pendingItem_;             // the item barcode the pending code stands for
};

}  // namespace zt::mobile::ops
