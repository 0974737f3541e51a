#pragma once
// TtahsilatFrm "Tahsilat": the money one customer pays, item by item (cash, cheque, promissory
// note, card), saved at once into the terminal's tables. A thin view over ops::Collection: the
// item buttons open the item dialogs, the list takes Enter ("Satır Bilgileri") and Delete
// ("Satır Sil"), every button is reached with Tab and pressed with Space.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/collection.h"

namespace zt::mobile::app {

class TtahsilatFrm : public TztMiniForm {
  Q_OBJECT

 public:
  TtahsilatFrm(TerminalSession& session, ops::TMusteri customer, QWidget* parent = nullptr);

  const ops::Collection& collection() const { return collection_; }

  QLabel* firmaAdi() const { return firmaAdi_; }
  TZTEdit* tarih() const { return tarih_; }
  QLabel* tutar() const { return tutar_; }
  QLabel* sonBakiye() const { return sonBakiye_; }
  QTabWidget* pages() const { return pages_; }
  QTreeWidget* tahsilatList() const { return tahsilatList_; }
  QLabel* toplamLabel() const { return toplamLabel_; }
  TZTEdit* aciklama() const { return aciklama_; }
  TZTEdit* ok(int n) const { return ok_.at(static_cast<std::size_t>(n - 1)); }  // 1-5
  TZTEdit* bakiye() const { return bakiye_; }
  QPushButton* nakitBtn() const { return nakitBtn_; }
  QPushButton* cekBtn() const { return cekBtn_; }
  QPushButton* senetBtn() const { return senetBtn_; }
  QPushButton* visaBtn() const { return visaBtn_; }
  QPushButton* kaydetBtn() const { return kaydetBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }
  QPushButton* islemlerBtn() const { return islemlerBtn_; }
  QMenu* popup() const { return popup_; }
  QAction* action(const QString& caption) const;

  // "Nakit", "Çek", "Senet", "VİSA": the item's dialog, then the new row.
  void addItem(ops::PaymentKind kind);
  // A row for an item its dialog took.
  void addItem(ops::TahsilatItem item);
  // "Satır Sil" / "Satır Bilgileri" on the selected row.
  void deleteSelectedItem();
  void editSelectedItem();
  // "Kaydet": true when the collection was saved (the form then closes). A failed save shows
  // "Hata" and keeps the form with its rows.
  bool save();
  // "İptal" (and Escape): asks first.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildItemsPage();
  QWidget* buildInfoPage();
  void showCollection();
  int selectedRow() const;

  TerminalSession& session_;
  ops::Collection collection_;
  QLabel* firmaAdi_;
  TZTEdit* tarih_;
  QLabel* tutar_;
  QLabel* sonBakiye_;
  QTabWidget* pages_;
  QTreeWidget* tahsilatList_ = nullptr;
  QLabel* toplamLabel_ = nullptr;
  TZTEdit* aciklama_ = nullptr;
  std::array<TZTEdit*, 5> ok_{};
  TZTEdit* bakiye_ = nullptr;
  QPushButton* nakitBtn_;
  QPushButton* cekBtn_;
  QPushButton* senetBtn_;
  QPushButton* visaBtn_;
  QPushButton* kaydetBtn_;
  QPushButton* iptalBtn_;
  QPushButton* islemlerBtn_;
  QMenu* popup_;
  bool saved_ = false;
};

// A new collection of the customer (the document form's "Tahsilat"): true when it was saved.
bool openCollection(TerminalSession& session, const ops::TMusteri& customer, QWidget* parent);

// The main menu's "Tahsilat": the customer dialog first, then the form (nothing when the
// customer dialog is cancelled).
void openCollectionWithCustomerChoice(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
