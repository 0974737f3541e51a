#pragma once
// TztRaporForm "Raporlar" (the documents of one kind stored on the terminal: send one again,
// reprint it, look at its lines) and TentegreBilgiForm "Entegre Bilgisi" (what still waits to be
// posted). Thin views over ops/reports.h; by keyboard alone: Tab to a button, Space presses it,
// Escape closes.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

#include "mobile/app/mini_form.h"
#include "mobile/app/terminal_session.h"
#include "mobile/operations/reports.h"

namespace zt::mobile::app {

class TztRaporForm : public TztMiniForm {
  Q_OBJECT

 public:
  // `kind`: the report kind of the main menu (0-11); the list is filled when the form shows.
  explicit TztRaporForm(TerminalSession& session, int kind = ops::kDefaultReportKind,
                        QWidget* parent = nullptr);

  int kind() const { return kind_.kind; }
  const ops::Report& report() const { return report_; }

  QLabel* baslik() const { return baslik_; }
  QTreeWidget* rLV() const { return rLV_; }
  QLabel* toplamLabel() const { return toplamLabel_; }
  QPushButton* gonderBtn() const { return gonderBtn_; }
  QPushButton* yazdirBtn() const { return yazdirBtn_; }
  QPushButton* detayBtn() const { return detayBtn_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

  // Empties the list and reads the rows again.
  void fill();
  // The buttons; each does nothing without a selected row.
  void sendSelectedAgain();
  void printSelected();
  void showSelectedLines();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::optional<ops::ReportRow> selectedRow() const;

  TerminalSession& session_;
  const ops::ReportKind& kind_;
  ops::Report report_;
  QLabel* baslik_;
  QTreeWidget* rLV_;
  QLabel* toplamLabel_;
  QPushButton* gonderBtn_;
  QPushButton* yazdirBtn_;
  QPushButton* detayBtn_;
  QPushButton* kapatBtn_;
};

// "Detay": the lines of one stored document, read-only.
class TraporDetayForm : public TztMiniForm {
  Q_OBJECT

 public:
  TraporDetayForm(const QString& caption, const std::vector<ops::ReportLine>& lines,
                  QWidget* parent = nullptr);

  QTreeWidget* satirList() const { return satirList_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTreeWidget* satirList_;
  QPushButton* kapatBtn_;
};

class TentegreBilgiForm : public TztMiniForm {
  Q_OBJECT

 public:
  explicit TentegreBilgiForm(TerminalSession& session, QWidget* parent = nullptr);

  QTreeWidget* bilgiList() const { return bilgiList_; }
  QPushButton* kapatBtn() const { return kapatBtn_; }

  void fill();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TerminalSession& session_;
  QTreeWidget* bilgiList_;
  QPushButton* kapatBtn_;
};

// The main menu's actions: a report of `kind` (0-11), and "Entegre Bilgisi".
void openReports(TerminalSession& session, int kind, QWidget* parent);
void openIntegrationStatus(TerminalSession& session, QWidget* parent);

}  // namespace zt::mobile::app
