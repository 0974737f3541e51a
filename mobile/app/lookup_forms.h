#pragma once
// The look-up screens of the warehouse menu: "Depo Durumu" (stock of the user's warehouse),
// "FiyatGör" (the price of a scanned item, one label of it), "Etiket Yazdır" (a list of shelf
// labels) and its filter "Fiyatı Değişenler". Thin views over ops/stock_lookups.h; the
// barcode fields take a reader's code and Enter, buttons never press themselves on Enter.
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"
#include "mobile/operations/stock_lookups.h"

namespace zt::mobile::app {

class TdepoDurumuFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TdepoDurumuFrm(TerminalSession& session, QWidget* parent = nullptr);

  QLabel* baslik() const { return baslik_; }
  QTreeWidget* depoList() const { return depoList_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fill();

  TerminalSession& session_;
  QLabel* baslik_;
  QTreeWidget* depoList_;
  QPushButton* kapatBtn_;
};

class TfiyatGorFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TfiyatGorFrm(TerminalSession& session, QWidget* parent = nullptr);

  TZTEdit* bKodEdit() const { return bKodEdit_; }
  QLabel* sKodu() const { return values_[0]; }
  QLabel* cinsi() const { return values_[1]; }
  QLabel* birimi() const { return values_[2]; }
  QLabel* satisF() const { return values_[3]; }
  QLabel* kdv() const { return values_[4]; }
  QLabel* kdvDSatF() const { return values_[5]; }
  QLabel* depo() const { return values_[6]; }
  TZTEdit* printIPEdit() const { return printIPEdit_; }
  QPushButton* etiketBtn() const { return etiketBtn_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

  // Enter in the barcode field.
  void lookUp();
  // "Etiket Yazdır": one label of the shown unit; true when the print server confirmed it.
  bool printLabel();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void focusCode();

  TerminalSession& session_;
  TZTEdit* bKodEdit_;
  std::array<QLabel*, 7> values_{};
  TZTEdit* printIPEdit_;
  QPushButton* etiketBtn_;
  QPushButton* kapatBtn_;
  std::optional<std::int64_t> shownUnit_;
};

// "Fiyatı Değişenler": the two moments; filter() after "Tamam".
class TfiyatDegisenlerFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TfiyatDegisenlerFrm(QWidget* parent = nullptr);

  QDateEdit* ilkTarih() const { return ilkTarih_; }
  TZTEdit* ilkSaat() const { return ilkSaat_; }
  QDateEdit* sonTarih() const { return sonTarih_; }
  TZTEdit* sonSaat() const { return sonSaat_; }
  QPushButton* tamamBtn() const { return tamamBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }

  // "Tamam": a time that is none is shown ("Hata") and the form stays open.
  bool confirm();
  const std::optional<ops::PriceChangeFilter>& filter() const { return filter_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QDateEdit* ilkTarih_;
  TZTEdit* ilkSaat_;
  QDateEdit* sonTarih_;
  TZTEdit* sonSaat_;
  QPushButton* tamamBtn_;
  QPushButton* iptalBtn_;
  std::optional<ops::PriceChangeFilter> filter_;
};

class TEtiketYazFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TEtiketYazFrm(TerminalSession& session, QWidget* parent = nullptr);

  TZTEdit* barkod() const { return barkod_; }
  QPushButton* stokSecBtn() const { return stokSecBtn_; }
  QPushButton* fiyatDegisenBtn() const { return fiyatDegisenBtn_; }
  QTreeWidget* etiketList() const { return etiketList_; }
  TZTEdit* printIPEdit() const { return printIPEdit_; }
  QPushButton* silBtn() const { return silBtn_; }
  QPushButton* tumunuSilBtn() const { return tumunuSilBtn_; }
  QPushButton* yazdirBtn() const { return yazdirBtn_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }
  const ops::LabelList& labels() const { return list_; }

  void addScanned();       // Enter in the barcode field
  void addPicked();        // the stock list
  void addPriceChanges();  // "Fiyatı Değişenler"
  void addChangedBetween(const ops::PriceChangeFilter& filter);
  void deleteSelected();  // asks first
  void deleteAll();       // asks first
  bool printAll();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showRows();

  TerminalSession& session_;
  ops::LabelList list_;
  TZTEdit* barkod_;
  QPushButton* stokSecBtn_;
  QPushButton* fiyatDegisenBtn_;
  QTreeWidget* etiketList_;
  TZTEdit* printIPEdit_;
  QPushButton* silBtn_;
  QPushButton* tumunuSilBtn_;
  QPushButton* yazdirBtn_;
  QPushButton* kapatBtn_;
};

// The main menu's actions (and the document form's "Fiyat Gör").
void openWarehouseStatus(TerminalSession& session, QWidget* parent);
void openPriceView(TerminalSession& session, QWidget* parent);
void openLabelList(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
