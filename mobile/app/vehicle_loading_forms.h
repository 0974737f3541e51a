#pragma once
// The vehicle loading screens: TaracYuklemeListFrm "Araç Yüklemeleri" (the open loadings),
// TaracYuklemeBilgiFrm "Araç Yükleme Bilgileri" (a loading's driver, plate and phone),
// TaracYukBilgiFrm "AraçYük Bilgileri" (the goods of a loading) and TbelgeNoFrm "Belge Nosu".
// Thin views over ops/vehicle_loading.h; everything works by keyboard: on the lists Insert adds,
// Enter opens, Delete deletes; Enter moves through the fields; buttons take Space.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/app/zt_edit.h"

namespace zt::mobile::app {

class TaracYuklemeListFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TaracYuklemeListFrm(TerminalSession& session, QWidget* parent = nullptr);

  QTreeWidget* yuklemeList() const { return yuklemeList_; }
  QPushButton* ekleBtn() const { return ekleBtn_; }
  QPushButton* duzeltBtn() const { return duzeltBtn_; }
  QPushButton* silBtn() const { return silBtn_; }
  QPushButton* detayBtn() const { return detayBtn_; }
  QPushButton* gonderBtn() const { return gonderBtn_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

  // The ID of the selected loading, nullopt when none is.
  std::optional<std::int64_t> selectedId() const;
  void addLoading();
  void editSelected();
  void deleteSelected();  // asks first
  void showGoods();
  void closeSelected();  // asks first; the loading then waits for the upload

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads the open loadings again, keeping the selection on `select` when given.
  void fill(std::optional<std::int64_t> select = std::nullopt);

  TerminalSession& session_;
  QTreeWidget* yuklemeList_;
  QPushButton* ekleBtn_;
  QPushButton* duzeltBtn_;
  QPushButton* silBtn_;
  QPushButton* detayBtn_;
  QPushButton* gonderBtn_;
  QPushButton* kapatBtn_;
};

class TaracYuklemeBilgiFrm : public TztMiniForm {
  Q_OBJECT

 public:
  // `id` of the loading, or ops::kNewLoading (-1) for a new one.
  TaracYuklemeBilgiFrm(TerminalSession& session, std::int64_t id, QWidget* parent = nullptr);

  TZTEdit* soforEdit() const { return soforEdit_; }
  TZTEdit* plakaEdit() const { return plakaEdit_; }
  TZTEdit* cepTelEdit() const { return cepTelEdit_; }
  QPushButton* kaydetBtn() const { return kaydetBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }
  // The loading's id after "Kaydet".
  std::int64_t id() const { return id_; }

  // "Kaydet" (and Enter in "Cep Tel."): true when stored; the dialog then closes.
  bool save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TerminalSession& session_;
  std::int64_t id_;
  TZTEdit* soforEdit_;
  TZTEdit* plakaEdit_;
  TZTEdit* cepTelEdit_;
  QPushButton* kaydetBtn_;
  QPushButton* iptalBtn_;
};

class TaracYukBilgiFrm : public TztMiniForm {
  Q_OBJECT

 public:
  TaracYukBilgiFrm(TerminalSession& session, std::int64_t id, QWidget* parent = nullptr);

  QLabel* plakaLabel() const { return plakaLabel_; }
  QTreeWidget* urunList() const { return urunList_; }
  QPushButton* ekleBtn() const { return ekleBtn_; }
  QPushButton* silBtn() const { return silBtn_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

  // "Ekle": asks for the document number, fetches the document and opens the loading dialog.
  void addFromDocument();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill();

  TerminalSession& session_;
  std::int64_t id_;
  QLabel* plakaLabel_;
  QTreeWidget* urunList_;
  QPushButton* ekleBtn_;
  QPushButton* silBtn_;
  QPushButton* kapatBtn_;
};

class TbelgeNoFrm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TbelgeNoFrm(QWidget* parent = nullptr);

  TZTEdit* belgeNoEdit() const { return belgeNoEdit_; }
  QPushButton* tamamBtn() const { return tamamBtn_; }
  QPushButton* iptalBtn() const { return iptalBtn_; }

  // The number typed; nullopt when cancelled or left empty.
  static std::optional<std::string> ask(QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TZTEdit* belgeNoEdit_;
  QPushButton* tamamBtn_;
  QPushButton* iptalBtn_;
};

// The main menu's action "cmdAracYukleme".
void openVehicleLoadings(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
