/*
 * Builds warehouse vouchers and counts from scans, stock-list picks and "Ürün Ekle" rows. The kind
 * comes from a fixed table, and the constructor reads that kind's choice list and the flag codes.
 * Every accepted input becomes a TStok line through addLine, which merges lines of the same stock
 * and unit and counts one package per add. save and saveCount then hand the lines to
 * warehouse_voucher_save, which writes them. Scanned and chosen lines carry the stock on hand read
 * from TBLSTOKLAR; lines from "Ürün Ekle" do not.
 */
#include "mobile/operations/warehouse_voucher.h"

#include <array>
#include <stdexcept>

#include "common/number_text.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_number.h"
#include "mobile/operations/unit_lookup.h"
#include "mobile/operations/weighed_barcode.h"

namespace zt::mobile::ops {
namespace {

// Each entry's kind equals its index, and voucherKind relies on that to look a kind up by number.
constexpr std::array<VoucherKind, 4> kKinds = {{
    {0, "Depo Gönderim Fişi", "G.Dp", "DEPOHAREKET", true},
    {1, "Depo Kabul Fişi", "Ç.Dp", "DEPOKABUL", true},
    {2, "Sayım", "Sayım Adı", "SAYIM", false},
    {3, "Stok Hareket Fişi", "İşlem", "STOKHAREKET", true},
}};

// A unit without a stock card would get StokKartNo 0, but every caller refuses such units first.
// The card numbers are narrowed to 32 bits.
TStok lineOf(const UnitRow& unit, double quantity) {
  TStok line;
  line.Cinsi = unit.cinsi;
  line.BirimAdi = unit.birimAdi;
  line.Barkod = unit.barkod;
  line.BirimKartNo = static_cast<std::int32_t>(unit.unitKartNo);
  line.StokKartNo = static_cast<std::int32_t>(unit.stockKartNo.value_or(0));
  line.Miktar = quantity;
  return line;
}

}  // namespace

// The result refers into the static table, which lets VoucherEditor keep it as a reference.
const VoucherKind& voucherKind(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kKinds.size())) {
    throw std::out_of_range("no voucher kind " + std::to_string(kind));
  }
  return kKinds[static_cast<std::size_t>(kind)];
}

// Kinds 0 and 1 list every undeleted warehouse except the user's, in ID order. Kind 3 lists the
// movement kinds, numbered by EXTERNALID. For any other kind, rows stays empty and so does the
// list.
std::vector<VoucherChoice> readVoucherChoices(LocalDatabase& db, int kind, std::int32_t userDepot) {
  std::vector<VoucherChoice> choices;
  QueryResult rows;
  const char* number = "KARTNO";
  if (kind == 0 || kind == 1) {
    rows = db.query("Select KARTNO, ACIKLAMA From TBLDEPOLAR WHERE DELETED=0 AND KARTNO <> " +
                    formatInteger(userDepot) + " ORDER BY ID");
  } else if (kind == kStockMovementKind) {
    rows = db.query("Select EXTERNALID, ACIKLAMA From TBLSTOKHAREKETTANIMLAR ORDER BY ID");
    number = "EXTERNALID";
  }
  for (std::size_t n = 0; n < rows.size(); ++n) {
    choices.push_back({rows.integer(n, number), rows.text(n, "ACIKLAMA")});
  }
  return choices;
}

std::string warehouseName(LocalDatabase& db, std::int64_t kartno) {
  const QueryResult rows =
      db.query("Select ACIKLAMA From TBLDEPOLAR WHERE KARTNO = " + formatInteger(kartno));
  return rows.empty() ? std::string() : rows.text(0, "ACIKLAMA");
}

// Only transfers and receipts have parties. The receiving name is girDepoId's and the sending name
// is depoId's.
VoucherParties voucherParties(LocalDatabase& db, const SavedVoucher& saved) {
  if (saved.kind != 0 && saved.kind != 1) return {};
  return {warehouseName(db, saved.girDepoId), warehouseName(db, saved.depoId)};
}

// kind_ is initialised before choices_, so an invalid kind throws before any query runs. The
// rights are copied.
VoucherEditor::VoucherEditor(TztDM& dm, const TUserRights& rights, int kind)
    : dm_(dm),
      rights_(rights),
      kind_(voucherKind(kind)),
      choices_(readVoucherChoices(dm.db(), kind, rights.DEPOID)),
      flagCodes_(readFlagCodes(dm.db())) {}

void VoucherEditor::refuse(std::string_view text) {
  dm_.playErrorSound();
  dm_.feedback().showMessage("Hata", text);
}

// The plain sum of Miktar over all lines, even when the lines count different units.
double VoucherEditor::totalQuantity() const {
  double total = 0;
  for (const TStok& line : lines_) total += line.Miktar;
  return total;
}

// packages_ counts additions, not lines, so it can exceed the number of lines.
std::string VoucherEditor::summary() const {
  return "Toplam: " + formatPattern(totalQuantity(), ",0.000") + ", " + formatInteger(packages_) +
         " Koli";
}

double VoucherEditor::stockOnHand(std::int64_t stockKartNo) {
  // Null GIREN or CIKAN count as 0, and a card with no row gives 0.
  const QueryResult rows = dm_.db().query(
      "Select COALESCE(GIREN, 0) - COALESCE(CIKAN, 0) AS ENVANTER FROM TBLSTOKLAR WHERE KARTNO = " +
      formatInteger(stockKartNo));
  return rows.empty() ? 0 : rows.number(0, "ENVANTER");
}

// A code that starts with a flag code is added at once, because resolveScan can take its quantity
// from the code. The quantity field's text goes along as it is.
EntryState VoucherEditor::scanBarcode(std::string_view barcodeText, std::string_view quantityText,
                                      bool fast) {
  const std::string scanned(trimmedInput(barcodeText));
  if (scanned.empty()) {
    return {EntryFocus::Barcode, std::string(barcodeText), std::string(quantityText)};
  }
  if (fast || matchingFlagCode(scanned, flagCodes_) != nullptr) {
    return addFromBarcode(scanned, quantityText);
  }
  return {EntryFocus::Quantity, scanned, std::string(quantityText)};
}

EntryState VoucherEditor::enterQuantity(std::string_view barcodeText,
                                        std::string_view quantityText) {
  const EntryState stay{EntryFocus::Quantity, std::string(barcodeText), std::string(quantityText)};
  if (trimmedInput(quantityText).empty()) return stay;
  // Without a code there is nothing to add: an empty code would find the units without barcode.
  if (trimmedInput(barcodeText).empty()) {
    return {EntryFocus::Barcode, "", std::string(quantityText)};
  }
  if (const std::optional<std::string> refusal = typedQuantityRefusal(quantityText)) {
    refuse(*refusal);
    return stay;
  }
  return addFromBarcode(barcodeText, quantityText);
}

// Every path, including errors, returns with the code cleared and the quantity back at 1. A unit
// found without a stock card is reported as kNoStockCard, and no unit at all as kProductNotFound.
EntryState VoucherEditor::addFromBarcode(std::string_view barcodeText,
                                         std::string_view quantityText) {
  const EntryState next{EntryFocus::Barcode, "", "1"};
  try {
    const ScannedItem item = resolveScan(barcodeText, quantityText, flagCodes_);
    if (item.problem != nullptr) {
      refuse(item.problem);
      return next;
    }
    const std::optional<UnitRow> unit = findScannedUnit(dm_.db(), item.code, PriceFamily::Satis, 1);
    if (!unit || !unit->stockKartNo) {
      refuse(unit ? kNoStockCard : kProductNotFound);
      return next;
    }
    TStok line = lineOf(*unit, item.quantity);
    line.Envanter = stockOnHand(line.StokKartNo);
    addLine(line);
  } catch (const std::exception& e) {
    refuse(e.what());
  }
  return next;
}

// readTypedNumber may throw; the catch turns that into a message and false.
bool VoucherEditor::addChosen(const StockPick& pick, std::string_view quantityText) {
  try {
    const double quantity = readTypedNumber(quantityText);
    if (const char* problem = quantityProblem(quantity)) {
      refuse(problem);
      return false;
    }
    const std::optional<UnitRow> unit =
        findPickedUnit(dm_.db(), pick.unit, pick.stock, PriceFamily::Satis, 1);
    if (!unit || !unit->stockKartNo) {
      refuse(kProductNotFound);
      return false;
    }
    TStok line = lineOf(*unit, quantity);
    line.Envanter = stockOnHand(line.StokKartNo);
    addLine(line);
    return true;
  } catch (const std::exception& e) {
    refuse(e.what());
    return false;
  }
}

// Picks with a quantity problem are skipped without a message. Each accepted pick still counts as
// a package, and Envanter stays 0.
void VoucherEditor::addProducts(const std::vector<ProductPick>& picks) {
  for (const ProductPick& pick : picks) {
    if (quantityProblem(pick.quantity) != nullptr) continue;
    TStok line;
    line.Cinsi = pick.row.cinsi;
    line.BirimAdi = pick.row.birimAdi;
    line.Barkod = pick.row.barkod;
    line.BirimKartNo = static_cast<std::int32_t>(pick.row.unit);
    line.StokKartNo = static_cast<std::int32_t>(pick.row.stock);
    line.Miktar = pick.quantity;
    addLine(line);
  }
}

// Lines merge only on the same stock and the same unit, and a merged line keeps its first Envanter
// and texts. For example, scanning one barcode twice with quantity 1 gives one line of 2 and
// packageCount 2.
void VoucherEditor::addLine(const TStok& line) {
  bool merged = false;
  for (TStok& existing : lines_) {
    if (existing.StokKartNo == line.StokKartNo && existing.BirimKartNo == line.BirimKartNo) {
      existing.Miktar += line.Miktar;
      merged = true;
      break;
    }
  }
  if (!merged) lines_.push_back(line);
  ++packages_;
}

// An out-of-range row returns false without a message. The new quantity replaces the old one, and
// packages_ is unchanged.
bool VoucherEditor::changeQuantity(std::size_t row, std::string_view quantityText) {
  if (row >= lines_.size()) return false;
  try {
    const double quantity = readTypedNumber(quantityText);
    if (const char* problem = quantityProblem(quantity)) {
      refuse(problem);
      return false;
    }
    lines_[row].Miktar = quantity;
    return true;
  } catch (const InputError& e) {
    refuse(e.what());
    return false;
  }
}

// An out-of-range row is ignored, and packages_ is not lowered.
void VoucherEditor::deleteLine(std::size_t row) {
  if (row < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(row));
}

std::optional<SavedVoucher> VoucherEditor::save(std::optional<std::size_t> choice,
                                                const wire::CivilDateTime& now) {
  // A count returns nullopt without a message; it is saved through saveCount.
  if (kind_.kind == kCountKind) return std::nullopt;
  if (!choice || *choice >= choices_.size()) {
    refuse(kind_.kind == kStockMovementKind ? kNoMovementChosen : kNoWarehouseChosen);
    return std::nullopt;
  }
  SavedVoucher saved;
  saved.kind = kind_.kind;
  // Both warehouses start as the user's. A transfer puts the choice in girDepoId, a receipt puts
  // it in depoId, and a stock movement puts it in cariId with both warehouses left as the user's.
  saved.depoId = rights_.DEPOID;
  saved.girDepoId = rights_.DEPOID;
  VoucherHeader header;
  header.stem = std::string(kind_.stem);
  header.personelId = rights_.PERSONELID;
  const std::int64_t chosen = choices_[*choice].number;
  if (kind_.kind == 0) saved.girDepoId = chosen;  // from the user's warehouse into the chosen
  if (kind_.kind == 1) saved.depoId = chosen;     // from the chosen warehouse into the user's
  if (kind_.kind == kStockMovementKind) header.cariId = chosen;
  header.depoId = saved.depoId;
  header.girDepoId = saved.girDepoId;
  // With no lines, the voucher comes back with kartno 0, nothing is written and no sound plays.
  if (lines_.empty()) return saved;
  try {
    // lines_ is kept after a successful save as well.
    saved.kartno = saveVoucherRows(dm_.db(), header, lines_, now);
  } catch (const std::exception& e) {
    refuse(e.what());
    return std::nullopt;
  }
  dm_.playOkSound();
  return saved;
}

// The name is trimmed before the check. With no lines the result is true and nothing is written.
bool VoucherEditor::saveCount(std::string_view countName) {
  const std::string name = trimmedValue(countName);
  if (name.empty()) {
    refuse(kEmptyCountName);
    return false;
  }
  if (lines_.empty()) return true;
  try {
    saveCountRows(dm_.db(), name, lines_);
  } catch (const std::exception& e) {
    refuse(e.what());
    return false;
  }
  dm_.playOkSound();
  return true;
}

}  // namespace zt::mobile::ops
