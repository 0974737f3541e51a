#pragma once
// What the loading dialog does, without the dialog: the delivery list of a fetched document with
// what is still to be loaded of each line, goods scanned onto the van against it, and saving them
// to the loading. Quantities are compared to four decimals; each scan goes to one delivery line,
// the first of its kind whose remainder covers it, and the goods are kept per line. Messages go
// to the data module's feedback; a refused scan changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/operations/delivery_document.h"
#include "mobile/operations/document_editor.h"

namespace zt::mobile::ops {

inline constexpr const char* kNotOnDeliveryList =
    "Ürün Bulunamadı\r\rÜrün Teslimat Listesinde Bulunamadı\rKontrol Edip Tekrar Deneyin";
inline constexpr const char* kMoreThanDelivered =
    "Ürün Miktarı Fazla\r\rMiktar Teslimat Miktarından Fazla\rKontrol Edip Tekrar Deneyin";

// A quantity in ten-thousandths, the precision of every quantity of a loading.
std::int64_t tenThousandths(double quantity);

class VehicleLoadingEditor {
 public:
  // Reads the flag codes and what each line still has to be loaded; only lines with something
  // left enter the delivery list.
  VehicleLoadingEditor(TztDM& dm, std::int64_t loadingId, const DeliveryDocument& document);

  const std::string& customer() const { return customer_; }
  // "Teslimat Listesi": Kalan as fetched minus the other loadings, Yuklenen what was scanned.
  const std::vector<TSevkFaturaSatir>& deliveryList() const { return deliveryList_; }
  // "Sevkiyat": one row per delivery line, its quantity in Yuklenen.
  const std::vector<TSevkFaturaSatir>& shipment() const { return shipment_; }
  // What is left of a delivery line now: Kalan - Yuklenen, to four decimals.
  static double leftToLoad(const TSevkFaturaSatir& line);

  // Enter in the barcode field: on to the quantity unless the field is empty.
  EntryState enterBarcode(std::string_view barcodeText, std::string_view quantityText) const;
  // Enter in the quantity field: checks the typed quantity, then loads the scanned goods.
  EntryState enterQuantity(std::string_view barcodeText, std::string_view quantityText);
  // The unit chosen from the stock list, one of it; false when nothing was loaded.
  bool addChosen(std::int64_t unit);

  // "Kaydet": the shipment's rows as goods of the loading, all or none. False after a message
  // (nothing written, the rows kept).
  bool save();

 private:
  struct ScannedUnit {
    std::string stokKodu;
    std::string cinsi;
    std::string birimAdi;
    std::string barkod;
    bool isMainUnit = false;
  };
  // The units of `condition` over TBLBIRIMLEREX B; a unit that is no stock's main unit comes
  // without stock code.
  std::vector<ScannedUnit> findUnits(const std::string& condition);
  bool load(const std::vector<ScannedUnit>& found, double quantity);
  void refuse(std::string_view text);

  TztDM& dm_;
  std::int64_t loadingId_;
  std::string customer_;
  std::vector<std::string> flagCodes_;
  std::vector<TSevkFaturaSatir> deliveryList_;
  std::vector<TSevkFaturaSatir> shipment_;
};

}  // namespace zt::mobile::ops
