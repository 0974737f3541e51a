#pragma once
// TaracUrunYukleFrm "Araç Ürün Yukleme": goods scanned onto the van against a delivery document.
// "Teslimat Listesi" shows what is still to be loaded of each line, "Sevkiyat" what was scanned.
// A barcode reader types the code and Enter; the quantity field takes Enter too; Ctrl+Tab turns
// the page. A thin view over ops::VehicleLoadingEditor.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdint>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/vehicle_loading_editor.h"

namespace zt::mobile::app {

class TaracUrunYukleFrm : public TztMiniForm {
  Q_OBJECT

 public:
  TaracUrunYukleFrm(TerminalSession& session, const ops::DeliveryDocument& document,
                    std::int64_t loadingId, QWidget* parent = nullptr);

  ops::VehicleLoadingEditor& editor() { return editor_; }
  QLabel* musteriLabel() const { return musteriLabel_; }
  TZTEdit* bKodEdit() const { return bKodEdit_; }
  QPushButton* stokSecBtn() const { return stokSecBtn_; }
  TZTEdit* miktarEdit() const { return miktarEdit_; }
  QTabWidget* pages() const { return pages_; }
  QTreeWidget* teslimatList() const { return teslimatList_; }
  QTreeWidget* sevkiyatList() const { return sevkiyatList_; }
  QPushButton* kaydetBtn() const { return kaydetBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }

  // "Kaydet": true when the goods are stored; the dialog then closes with OK.
  bool save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void apply(const ops::EntryState& state);
  void chooseFromStockList();
  void showLists();

  TerminalSession& session_;
  ops::VehicleLoadingEditor editor_;
  QLabel* musteriLabel_;
  TZTEdit* bKodEdit_;
  QPushButton* stokSecBtn_;
  TZTEdit* miktarEdit_;
  QTabWidget* pages_;
  QTreeWidget* teslimatList_;
  QTreeWidget* sevkiyatList_;
  QPushButton* kaydetBtn_;
  QPushButton* iptalBtn_;
};

}  // namespace zt::mobile::app
