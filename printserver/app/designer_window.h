#pragma once
// The report designer: a design's pages, bands and objects in a tree, the selected element's
// attributes in a table (the editable ones change the design), and a live preview laid out with
// the kind's sample data after every change. Opened modally from the tray; while it is open no
// print job runs, so a job never prints a half-edited design.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "printserver/app/report_preview.h"
#include "printserver/core/print_dispatcher.h"
#include "printserver/core/print_settings.h"
#include "printserver/core/report_data.h"
#include "printserver/design/design.h"
#include "printserver/design/page_items.h"

namespace zt::printapp {

// Everything the designer asks the operator or the system; tests put their answers in.
struct DesignerDialogs {
  // A design file to open or save as, starting at `current`; empty when the user cancels.
  std::function<QString(QWidget* parent, const QString& current)> chooseOpenFile;
  std::function<QString(QWidget* parent, const QString& current)> chooseSaveFile;
  // "Değişiklikler kaydedilsin mi?": Yes, No or Cancel.
  std::function<QMessageBox::StandardButton(QWidget* parent)> askToSave;
  // A warning the operator must acknowledge.
  std::function<void(QWidget* parent, const QString& text)> warn;
  // The preview's printer drop-down (default printer first) and how it prints.
  std::function<QStringList()> printers;
  ReportPreview::PrintFunction print;

  // The system's file dialogs, message boxes and printers.
  static DesignerDialogs system();
};

class DesignerWindow : public QDialog {
  Q_OBJECT

 public:
  // Opens `designFile`; a file that does not exist yet starts a new design that "Kaydet" writes
  // there.
  DesignerWindow(print::PrintKind kind, std::filesystem::path designFile,
                 QWidget* parent = nullptr);
  DesignerWindow(print::PrintKind kind, std::filesystem::path designFile, DesignerDialogs dialogs,
                 QWidget* parent = nullptr);
  ~DesignerWindow() override;

  const print::Design& design() const { return *design_; }
  // Where "Kaydet" writes; empty when the design has no file yet.
  const std::filesystem::path& designFile() const { return file_; }
  bool isModified() const { return modified_; }
  // The live preview: the design laid out with the sample data, and its first page painted.
  const print::LaidOutReport& laidOut() const { return laidOut_; }
  QImage previewImage() const { return previewImage_; }

  // Selects a page, band or object of the tree by name; false when there is none.
  bool selectElement(const QString& name);
  // The selected element's name; empty when nothing is selected.
  QString selectedElement() const;

  // The buttons' actions. Each returns false when nothing happened (cancelled or failed; the
  // reason is in the status line).
  bool save();
  bool saveAs();
  bool openOther();
  // Opens the print preview of the sample data (window-modal, deleted on close).
  ReportPreview* showPreview();

  QTreeWidget* tree() { return tree_; }
  QTableWidget* propertyTable() { return properties_; }
  QLabel* statusLabel() { return status_; }
  QPushButton* openButton() { return open_; }
  QPushButton* saveButton() { return save_; }
  QPushButton* saveAsButton() { return saveAs_; }
  QPushButton* previewButton() { return preview_; }
  QPushButton* closeButton() { return close_; }

 public slots:
  // "Kapat", Esc and the window's close box: unsaved changes are offered for saving first.
  void reject() override;

 private:
  void load(print::Design design, std::filesystem::path file, bool fresh);
  void rebuildTree();
  void showProperties();
  void propertyEdited(QTableWidgetItem* item);
  void relayout();
  bool confirmDiscard();
  bool saveTo(const std::filesystem::path& file);
  void updateTitle();
  void setStatus(const QString& text, bool error);

  print::PrintKind kind_;
  DesignerDialogs dialogs_;
  std::optional<print::Design> design_;
  std::filesystem::path file_;
  bool modified_ = false;
  bool filling_ = false;  // the table is being filled, its changes are not the user's
  print::ReportData sample_;
  print::LaidOutReport laidOut_;
  QImage previewImage_;

  QTreeWidget* tree_ = nullptr;
  QTableWidget* properties_ = nullptr;
  QLabel* canvas_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* saveAs_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* close_ = nullptr;
};

// A new design of the kind: one A4 page (labels: 60 x 40 mm) with a report title band holding
// one memo.
print::Design newDesign(print::PrintKind kind);

// Adds the eight label variables to a design that lacks STOKKODU (label jobs fill only designs
// that declare it); false when it already had it.
bool addLabelVariables(print::Design& design);

// Opens the designer of `kind` on the design the settings of `home` name, modally. Pass
// SalesInvoice for the invoice designer. With a gate, no print job runs until it is closed.
int openDesigner(print::PrintKind kind, const std::filesystem::path& home,
                 print::PrintDispatcher* gate, QWidget* parent = nullptr,
                 DesignerDialogs dialogs = DesignerDialogs::system());

// The tray's test label: the label design of `home` laid out with a sample record and shown in
// the print preview (window-modal, deleted on close; returned). A missing or unreadable design is
// reported through `dialogs.warn` with its path, and nothing is shown (nullptr).
ReportPreview* showTestLabel(const std::filesystem::path& home, QWidget* parent = nullptr,
                             const DesignerDialogs& dialogs = DesignerDialogs::system());

}  // namespace zt::printapp
