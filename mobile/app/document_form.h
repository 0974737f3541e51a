#pragma once
// TfaturaFrm "Fatura": the trade document form of the eight document kinds. A thin view over
// ops::DocumentEditor: a barcode reader types the code and Enter into "barkod"; the quantity
// field takes Enter too; every other action is reachable with Tab, Enter and the pop-up menu.
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/document_editor.h"

namespace zt::mobile::app {

// The screens the form opens that live elsewhere; an empty one leaves its action disabled.
struct DocumentFormLinks {
  // The stock list in multiple mode; the picked rows (none when cancelled).
  std::function<std::vector<ops::StockPick>(QWidget* parent)> pickStock;
  std::function<void(QWidget* parent)> newStockCard;
  std::function<void(QWidget* parent, const ops::TMusteri& customer)> collection;
  std::function<void(QWidget* parent)> priceView;
};

class TfaturaFrm : public TztMiniForm {
  Q_OBJECT

 public:
  TfaturaFrm(TerminalSession& session, int kind, ops::TMusteri customer,
             DocumentFormLinks links = {}, QWidget* parent = nullptr);

  ops::DocumentEditor& editor() { return editor_; }

  QLabel* firmaAdi() const { return firmaAdi_; }
  TZTEdit* tarih() const { return tarih_; }
  TZTEdit* belgeNo() const { return belgeNo_; }
  QLabel* tutar() const { return tutar_; }
  QLabel* sonBakiye() const { return sonBakiye_; }
  QTabWidget* pages() const { return pages_; }
  TZTEdit* barkod() const { return barkod_; }
  TZTEdit* miktar() const { return miktar_; }
  QCheckBox* cbFast() const { return cbFast_; }
  QPushButton* stokSecBtn() const { return stokSecBtn_; }
  QTreeWidget* stokList() const { return stokList_; }
  QLabel* koliLabel() const { return koliLabel_; }
  TZTEdit* ok1() const { return ok1_; }
  TZTEdit* ok2() const { return ok2_; }
  TZTEdit* isk1Y() const { return isk1Y_; }
  TZTEdit* isk2Y() const { return isk2Y_; }
  TZTEdit* isk1T() const { return isk1T_; }
  TZTEdit* isk2T() const { return isk2T_; }
  TZTEdit* bakiye() const { return bakiye_; }
  QCheckBox* kapaliFatura() const { return kapaliFatura_; }
  QPushButton* kaydetBtn() const { return kaydetBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }
  QPushButton* islemlerBtn() const { return islemlerBtn_; }
  QMenu* popup() const { return popup_; }
  QAction* action(const QString& caption) const;

  // "Kaydet": true when the document was saved (the form then closes).
  bool saveDocument();
  // "Satır Sil" / "Satır Bilgileri" on the selected row.
  void deleteSelectedLine();
  void editSelectedLine();
  // "İptal" (and Escape): asks, releases the scanned labels and closes.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildProductsPage();
  QWidget* buildInfoPage();
  void buildPopup(const DocumentFormLinks& links);
  void onBarcodeEnter();
  void onQuantityEnter();
  void apply(const ops::EntryState& state);
  void pickFromStockList();
  void onFooterDiscountsLeft();
  void showDocument();  // rows, totals, balance, enabled actions
  int selectedRow() const;

  TerminalSession& session_;
  ops::DocumentEditor editor_;
  DocumentFormLinks links_;
  QLabel* firmaAdi_;
  TZTEdit* tarih_;
  TZTEdit* belgeNo_;
  QLabel* tutar_;
  QLabel* sonBakiye_;
  QTabWidget* pages_;
  TZTEdit* barkod_ = nullptr;
  TZTEdit* miktar_ = nullptr;
  QCheckBox* cbFast_ = nullptr;
  QPushButton* stokSecBtn_ = nullptr;
  QTreeWidget* stokList_ = nullptr;
  QLabel* koliLabel_ = nullptr;
  TZTEdit* ok1_ = nullptr;
  TZTEdit* ok2_ = nullptr;
  TZTEdit* isk1Y_ = nullptr;
  TZTEdit* isk2Y_ = nullptr;
  TZTEdit* isk1T_ = nullptr;
  TZTEdit* isk2T_ = nullptr;
  TZTEdit* bakiye_ = nullptr;
  QCheckBox* kapaliFatura_ = nullptr;
  QPushButton* kaydetBtn_;
  QPushButton* iptalBtn_;
  QPushButton* islemlerBtn_;
  QMenu* popup_;
  bool saved_ = false;
};

// The links of this build: the stock list, the new stock card, and what later screens add.
DocumentFormLinks documentFormLinks(TerminalSession& session);

// The main menu's document actions: the customer dialog first, then the form (nothing when the
// customer dialog is cancelled).
using CustomerChooser = std::function<bool(int kind, ops::TMusteri& customer, QWidget* parent)>;
void openTradeDocument(TerminalSession& session, int kind, const CustomerChooser& chooseCustomer,
                       const DocumentFormLinks& links, QWidget* parent);

}  // namespace zt::mobile::app
