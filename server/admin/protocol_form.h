#pragma once
// "Protokoller": the price protocols (agreements) with their customer conditions, stock
// conditions and campaigns. Every grid is edited by keyboard and each row is stored as soon as
// it is complete, in the screen's own connection to "ZENTARO.DB". The ERP's stock cards for the
// campaign columns are read once when the screen is made, so an open screen never holds up a
// terminal.
#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/admin/appending_grid.h"
#include "server/admin/rules/erp_lists.h"
#include "server/admin/rules/protocol_store.h"

namespace zt::admin {

class TprotokolForm : public QDialog {
  Q_OBJECT

 public:
  // Columns of the grids, in screen order.
  enum AgreementColumn { kKod, kBaslama, kBitis, kKdvDahil };
  enum CustomerColumn { kCariAlan, kCariIslem, kCariDeger };
  enum StockColumn {
    kStokAlan,
    kStokIslem,
    kStokDeger,
    kStokFiyatAdi,
    kStokFiyat,
    kStokIsk1,
    kStokIsk2,
    kStokIsk3,
    kStokIsk4
  };
  enum CampaignColumn {
    kKmpStok,
    kKmpMiktar,
    kKmpHedefStok,
    kKmpHedefMiktar,
    kKmpFiyatAdi,
    kKmpFiyat,
    kKmpIsk1,
    kKmpIsk2,
    kKmpIsk3,
    kKmpIsk4,
    kKmpOpsiyon
  };

  // Opens the store of `exeDir` and reads the stock cards through `adapter`; throws when
  // either fails (the screen does not open then). `webAddress` goes into the delete question.
  TprotokolForm(const std::filesystem::path& exeDir, protocol::SharedAdapter& adapter,
                std::string webAddress, QWidget* parent = nullptr);

  // "Protokol Sil": asks, then deletes the current protocol with all its rows. A protocol row
  // not stored yet is dropped without a question.
  void deleteAgreement();

  // The stored protocol of the current row; nullopt when there is none.
  std::optional<std::int64_t> currentAgreementId() const;

  // Closing with a row that could not be stored asks first; "Hayır" keeps the screen open.
  void done(int result) override;

  AppendingGrid* agreementGrid() { return &agreements_; }
  AppendingGrid* customerGrid() { return &customers_; }
  AppendingGrid* stockGrid() { return &stocks_; }
  AppendingGrid* campaignGrid() { return &campaigns_; }
  QTabWidget* pages() { return &pages_; }
  QPushButton* deleteButton() { return &delete_; }

 private:
  void fillChoiceLists(const std::vector<StockCard>& cards);
  void buildLayout();
  void connectGrids();
  // Reads the protocols again and makes `select` (else the first) current.
  void refreshAgreements(std::optional<std::int64_t> select = std::nullopt);
  void refreshDetails();
  void fillCustomers(std::int64_t agreement);
  void fillStocks(std::int64_t agreement);
  void fillCampaigns(std::int64_t agreement);

  std::optional<QString> postAgreement(int row);
  std::optional<QString> postCustomer(int row);
  std::optional<QString> postStock(int row);
  std::optional<QString> postCampaign(int row);
  // Runs `store` (an add or update); a refusal or store failure becomes the row's problem, a
  // store failure is shown as well.
  std::optional<QString> storing(const std::function<void()>& store);
  std::optional<QString> whyNoDetailRow() const;
  std::optional<QString> whyNotLeaveAgreement() const;
  bool askAndDelete(const std::function<void()>& remove);

  void warn(const QString& text);
  void showError(const std::exception& error);

  ProtocolStore store_;
  std::string webAddress_;
  QStandardItemModel customerFields_;
  QStandardItemModel stockFields_;
  QStandardItemModel comparisons_;
  QStandardItemModel stockPriceKinds_;
  QStandardItemModel campaignPriceKinds_;
  QStandardItemModel stockCards_;  // STOKKODU, CINSI; KARTNO as the code
  QTabWidget pages_;               // before the grids on its pages: children go before their parent
  AppendingGrid agreements_;
  AppendingGrid customers_;
  AppendingGrid stocks_;
  AppendingGrid campaigns_;
  QPushButton delete_{QStringLiteral("Protokol Sil")};
};

}  // namespace zt::admin
