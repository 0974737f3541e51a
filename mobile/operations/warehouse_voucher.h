#pragma once
// What the warehouse voucher form and the count form do, without the forms: the choice list of
// the kind (other warehouses or movement kinds, kept with their numbers), scanning codes into
// lines (weighed and alternative barcodes), lines from the stock list and from "Ürün Ekle",
// merging with the package counter, changing a quantity, deleting a line and saving. Messages
// go to the data module's feedback; a refused input changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/wire_date.h"
#include "mobile/core/login.h"
#include "mobile/operations/document_editor.h"
#include "mobile/operations/product_list.h"
#include "mobile/operations/stock_search.h"
#include "mobile/operations/warehouse_voucher_save.h"

namespace zt::mobile {
class TztDM;
}

namespace zt::mobile::ops {

inline constexpr const char* kNoWarehouseChosen = "Depo Seçilmedi\r\nKontrol Edip Tekrar Deneyin";
inline constexpr const char* kNoMovementChosen = "İşlem Seçilmedi\r\nKontrol Edip Tekrar Deneyin";
inline constexpr const char* kEmptyCountName = "Sayım Adı Boş Olamaz";

// The voucher kinds: 0 transfer, 1 receipt, 2 count, 3 stock movement.
struct VoucherKind {
  int kind;
  std::string_view caption;        // "Depo Gönderim Fişi"
  std::string_view choiceCaption;  // "G.Dp"; "Sayım Adı" for the count
  std::string_view stem;           // "DEPOHAREKET": TBLDEPOHAREKETBASLIK / ...HAREKET
  bool prints;
};

inline constexpr int kCountKind = 2;
inline constexpr int kStockMovementKind = 3;

// Throws std::out_of_range for a kind other than 0-3.
const VoucherKind& voucherKind(int kind);

// One entry of the choice list: a warehouse (its KARTNO) or a movement kind (its EXTERNALID).
struct VoucherChoice {
  std::int64_t number = 0;
  std::string caption;
};

// The other warehouses of the user (kinds 0 and 1) or every movement kind (kind 3); none for
// the count.
std::vector<VoucherChoice> readVoucherChoices(LocalDatabase& db, int kind, std::int32_t userDepot);

// A warehouse's ACIKLAMA, empty when there is none of that number.
std::string warehouseName(LocalDatabase& db, std::int64_t kartno);

// The warehouse names PRINTDEPOHAREKET carries: stock goes from `sending` into `receiving`.
struct VoucherParties {
  std::string receiving;
  std::string sending;
};
VoucherParties voucherParties(LocalDatabase& db, const SavedVoucher& saved);

class VoucherEditor {
 public:
  // Reads the flag codes and the kind's choice list.
  VoucherEditor(TztDM& dm, const TUserRights& rights, int kind);

  const VoucherKind& kind() const { return kind_; }
  const std::vector<VoucherChoice>& choices() const { return choices_; }
  const std::vector<TStok>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  int packageCount() const { return packages_; }
  double totalQuantity() const;
  // "Toplam: 3,500, 2 Koli"
  std::string summary() const;

  // Enter in the barcode field. With `fast` (or a weighed barcode) the line is added at once;
  // otherwise the quantity field takes over.
  EntryState scanBarcode(std::string_view barcodeText, std::string_view quantityText, bool fast);
  // Enter in the quantity field.
  EntryState enterQuantity(std::string_view barcodeText, std::string_view quantityText);
  // The unit chosen from the stock list, with the quantity field's text; false after a message.
  bool addChosen(const StockPick& pick, std::string_view quantityText);
  // The rows "Ürün Ekle" returned, each with its own quantity and no stock on hand.
  void addProducts(const std::vector<ProductPick>& picks);

  // "Miktar Düzelt": false (after a message) when the text is refused; the line is then kept.
  bool changeQuantity(std::size_t row, std::string_view quantityText);
  // "Satır Sil" after the question.
  void deleteLine(std::size_t row);

  // "Kaydet" of a voucher (kinds 0, 1, 3) with the chosen entry of the choice list. The saved
  // voucher (kartno 0 when there were no lines, nothing written), or nullopt after a message:
  // no choice, or the error of a save that left nothing in the database and the lines as
  // they were.
  std::optional<SavedVoucher> save(std::optional<std::size_t> choice,
                                   const wire::CivilDateTime& now);
  // "Kaydet" of the count: true when stored (or nothing to store); false after a message.
  bool saveCount(std::string_view countName);

 private:
  EntryState addFromBarcode(std::string_view barcodeText, std::string_view quantityText);
  void addLine(const TStok& line);
  void refuse(std::string_view text);
  double stockOnHand(std::int64_t stockKartNo);

  TztDM& dm_;
  TUserRights rights_;
  const VoucherKind& kind_;
  std::vector<VoucherChoice> choices_;
  std::vector<std::string> flagCodes_;
  std::vector<TStok> lines_;
  int packages_ = 0;
};

}  // namespace zt::mobile::ops
