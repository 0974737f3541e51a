/*
 * Runs the report designer dialog and the two entry points that open it or a test label. The
 * constructor reads the design file, or builds one with newDesign. load() then stores the design,
 * adds the label variables for label kinds, rebuilds the tree, lays out the live preview and sets
 * the title. Selecting a tree item fills the property table through showProperties. Editing a
 * value cell goes through propertyEdited, which writes into the design, refreshes the matching
 * rows and lays out again. The filling_ flag separates programmatic table fills from user edits.
 * modified_ drives the title's asterisk and the save question asked by confirmDiscard before
 * closing or opening another file.
 */
#include "printserver/app/designer_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "printserver/core/sample_data.h"
#include "printserver/design/layout.h"
#include "printserver/render/page_painter.h"

namespace zt::printapp {
namespace {

namespace fs = std::filesystem;
using print::PrintKind;

// Tree items carry the element's name under this role, and lookups go through it rather than the
// visible text.
constexpr int kNameRole = Qt::UserRole;
// Value cells keep the text last written by the code here; propertyEdited uses it to ignore
// unchanged commits and to restore a rejected value.
constexpr int kOldValueRole = Qt::UserRole + 1;
// showProperties adds the implied rows only when this value is zero or more.
constexpr int kObjectKindRole = Qt::UserRole + 2;  // -1 for pages and bands

QString toQt(const std::string& text) {
  return QString::fromStdString(text);
}

// A value outside the listed enumerators yields an empty caption.
QString bandCaption(print::BandKind kind) {
  switch (kind) {
    case print::BandKind::ReportTitle:
      return QStringLiteral("Rapor Başlığı");
    case print::BandKind::PageHeader:
      return QStringLiteral("Sayfa Başlığı");
    case print::BandKind::PageFooter:
      return QStringLiteral("Sayfa Altı");
    case print::BandKind::ColumnHeader:
      return QStringLiteral("Sütun Başlığı");
    case print::BandKind::MasterData:
      return QStringLiteral("Veri");
    case print::BandKind::Header:
      return QStringLiteral("Veri Başlığı");
    case print::BandKind::Footer:
      return QStringLiteral("Veri Altı");
    case print::BandKind::GroupHeader:
      return QStringLiteral("Grup Başlığı");
    case print::BandKind::GroupFooter:
      return QStringLiteral("Grup Altı");
    case print::BandKind::ReportSummary:
      return QStringLiteral("Rapor Özeti");
  }
  return {};
}

// As with bands, a kind that is not listed gets an empty caption.
QString objectCaption(print::ObjectKind kind) {
  switch (kind) {
    case print::ObjectKind::Memo:
      return QStringLiteral("Metin");
    case print::ObjectKind::Line:
      return QStringLiteral("Çizgi");
    case print::ObjectKind::Shape:
      return QStringLiteral("Şekil");
    case print::ObjectKind::Picture:
      return QStringLiteral("Resim");
    case print::ObjectKind::Barcode:
      return QStringLiteral("Barkod");
  }
  return {};
}

// Editable properties a file may leave out but the object still has (at their defaults), so
// the operator can set them without knowing the file's attribute names.
std::vector<std::string> impliedProperties(print::ObjectKind kind) {
  // Line, Shape and Picture fall through to the empty list, so only memos and barcodes get extra
  // rows.
  switch (kind) {
    case print::ObjectKind::Memo:
      return {"Text",      "DisplayFormat.Kind", "DisplayFormat.FormatStr",
              "Font.Name", "Font.Size",          "Font.Style"};
    case print::ObjectKind::Barcode:
      return {"Text", "Font.Name", "Font.Size", "Font.Style"};
    case print::ObjectKind::Line:
    case print::ObjectKind::Shape:
    case print::ObjectKind::Picture:
      break;
  }
  return {};
}

// Two decimals, as designs write their sizes.
std::string decimal(double value) {
  // Rounds to hundredths, then streams without fixed formatting, so trailing zeros vanish:
  // 226.7716 becomes 226.77, and 60 prints as 60.
  std::ostringstream out;
  out << std::round(value * 100) / 100.0;
  return out.str();
}

// Band and object coordinates are written in the design's pixel units, converted from millimetres
// here and rounded like paper sizes.
std::string pixels(double millimetres) {
  return decimal(millimetres * print::kPixelsPerMm);
}

QString pathText(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// Only a name with no extension at all gets .fr3: "report" becomes "report.fr3", but "report.txt"
// stays as it is.
fs::path withDesignExtension(fs::path path) {
  if (!path.has_extension()) path += ".fr3";
  return path;
}

}  // namespace

DesignerDialogs DesignerDialogs::system() {
  DesignerDialogs dialogs;
  // The filter lists three case spellings of the extension; the lambdas copy it, so they stay
  // valid after system() returns.
  const QString filter = QStringLiteral("Rapor dizaynları (*.fr3 *.FR3 *.Fr3);;Tüm dosyalar (*)");
  dialogs.chooseOpenFile = [filter](QWidget* parent, const QString& current) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Dizayn Aç"), current, filter);
  };
  dialogs.chooseSaveFile = [filter](QWidget* parent, const QString& current) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Farklı Kaydet"), current, filter);
  };
  dialogs.askToSave = [](QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Dizayn"),
                    QStringLiteral("Değişiklikler kaydedilsin mi?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
    // Enter chooses Yes, so it saves; Escape maps to Cancel, which makes confirmDiscard keep the
    // window open.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
  };
  dialogs.warn = [](QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("ZT Print"), text);
  };
  // Plain functions stored in the std::function members.
  dialogs.printers = &ReportPreview::systemPrinters;
  dialogs.print = &print::printReport;
  return dialogs;
}

print::Design newDesign(PrintKind kind) {
  const bool label = kind == PrintKind::Label;
  // A label is 60 x 40 mm with 2 mm margins, giving a band 56 mm wide and 36 mm high with an 8 mm
  // memo. Other kinds are 210 x 297 mm with 10 mm margins, giving a 190 mm band, 15 mm high, with
  // a 10 mm memo.
  const double width = label ? 60 : 210, height = label ? 40 : 297, margin = label ? 2 : 10;
  const double bandWidth = width - 2 * margin;
  const double bandHeight = label ? height - 2 * margin : 15;
  // A label's memo shows the CINSI variable; other kinds show their caption.
  const std::string memoText = label ? "[CINSI]" : std::string(print::keysOf(kind).caption);
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<TfrxReport Version=\"1\">\n"
      "  <Datasets/>\n"
      "  <Variables/>\n"
      "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"" +
      decimal(width) + "\" PaperHeight=\"" + decimal(height) +
      "\" Orientation=\"poPortrait\" LeftMargin=\"" + decimal(margin) + "\" RightMargin=\"" +
      decimal(margin) + "\" TopMargin=\"" + decimal(margin) + "\" BottomMargin=\"" +
      decimal(margin) +
      "\">\n"
      "    <TfrxReportTitle Name=\"ReportTitle1\" Left=\"0\" Top=\"0\" Width=\"" +
      pixels(bandWidth) + "\" Height=\"" + pixels(bandHeight) +
      "\">\n"
      "      <TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"" +
      pixels(bandWidth) + "\" Height=\"" + pixels(label ? 8 : 10) +
      "\" Font.Name=\"Arial\" Font.Height=\"-16\" Font.Style=\"1\" HAlign=\"haCenter\" "
      "VAlign=\"vaCenter\" Text=\"" +
      memoText +
      "\"/>\n"
      "    </TfrxReportTitle>\n"
      "  </TfrxReportPage>\n"
      "</TfrxReport>\n";
  // The generated XML must stay readable by readDesign, because the result is dereferenced without
  // a check.
  print::DesignReadResult read = print::readDesign(xml);
  return std::move(*read.design);
}

bool addLabelVariables(print::Design& design) {
  // Returns before touching the document when STOKKODU already exists, so a second call adds
  // nothing.
  if (design.hasVariable("STOKKODU")) return false;
  // The Design keeps its document private; going through its XML keeps everything else of the
  // file as it was.
  pugi::xml_document document;
  const std::string xml = design.toXml();
  // If the design's own XML does not parse, the design is left unchanged and false is returned.
  if (!document.load_buffer(xml.data(), xml.size())) return false;
  pugi::xml_node root = document.child("TfrxReport");
  pugi::xml_node variables = root.child("Variables");
  if (!variables) {
    const pugi::xml_node firstPage = root.child("TfrxReportPage");
    // A missing Variables element goes before the first page, or at the end when there is no page.
    variables = firstPage ? root.insert_child_before("Variables", firstPage)
                          : root.append_child("Variables");
  }
  // A category row groups them in the variable list, as designs made for labels have it.
  variables.append_child("item").append_attribute("Name") = " Etiket";
  // Text values are written as quoted empty expressions and numbers bare; CARPAN starts at 1.
  const std::pair<const char*, const char*> labelVariables[] = {
      {"STOKKODU", "''"}, {"CINSI", "''"}, {"BIRIMADI", "''"}, {"BARKOD", "''"},
      {"FIYATI", "0"},    {"CARPAN", "1"}, {"KDV", "0"},       {"KDVLIFIYAT", "0"},
  };
  for (const auto& [name, value] : labelVariables) {
    // Variables the design already declares are skipped, so a design holding some of them gets no
    // duplicates.
    if (design.hasVariable(name)) continue;
    pugi::xml_node item = variables.append_child("item");
    item.append_attribute("Name") = name;
    item.append_attribute("Value") = value;
  }
  std::ostringstream out;
  // The edited document is serialised with two-space indents and read back. The caller's design is
  // replaced only if that read succeeds.
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  print::DesignReadResult read = print::readDesign(out.str());
  if (!read.design) return false;
  design = std::move(*read.design);
  return true;
}

DesignerWindow::DesignerWindow(PrintKind kind, fs::path designFile, QWidget* parent)
    : DesignerWindow(kind, std::move(designFile), DesignerDialogs::system(), parent) {}

DesignerWindow::DesignerWindow(PrintKind kind, fs::path designFile, DesignerDialogs dialogs,
                               QWidget* parent)
    : QDialog(parent), kind_(kind), dialogs_(std::move(dialogs)), sample_(print::sampleData(kind)) {
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  open_ = new QPushButton(QStringLiteral("&Aç"), this);
  save_ = new QPushButton(QStringLiteral("&Kaydet"), this);
  saveAs_ = new QPushButton(QStringLiteral("&Farklı Kaydet"), this);
  preview_ = new QPushButton(QStringLiteral("Ö&nizle"), this);
  close_ = new QPushButton(QStringLiteral("Ka&pat"), this);
  // Enter in the property table ends an edit; it must not also press a button.
  for (QPushButton* button : {open_, save_, saveAs_, preview_, close_}) {
    button->setAutoDefault(false);
  }
  save_->setToolTip(QStringLiteral("Ctrl+S"));
  open_->setToolTip(QStringLiteral("Ctrl+O"));
  preview_->setToolTip(QStringLiteral("F5"));

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("designTree"));
  tree_->setHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Tür")});
  properties_ = new QTableWidget(0, 2, this);
  properties_->setObjectName(QStringLiteral("propertyTable"));
  properties_->setHorizontalHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Değer")});
  properties_->horizontalHeader()->setStretchLastSection(true);
  properties_->verticalHeader()->setVisible(false);
  properties_->setSelectionBehavior(QAbstractItemView::SelectItems);
  properties_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing any key starts editing a value cell; read-only cells refuse through their flags.
  properties_->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);

  canvas_ = new QLabel(this);
  canvas_->setObjectName(QStringLiteral("livePreview"));
  canvas_->setAlignment(Qt::AlignCenter);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(canvas_);
  scroll->setWidgetResizable(true);
  scroll->setBackgroundRole(QPalette::Dark);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("statusLabel"));
  status_->setWordWrap(true);

  auto* left = new QSplitter(Qt::Vertical, this);
  left->addWidget(tree_);
  left->addWidget(properties_);
  auto* body = new QSplitter(Qt::Horizontal, this);
  body->addWidget(left);
  body->addWidget(scroll);
  // Extra width goes to the preview, not to the tree and table column.
  body->setStretchFactor(1, 1);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {open_, save_, saveAs_, preview_}) buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(body, 1);
  layout->addWidget(status_);

  connect(open_, &QPushButton::clicked, this, &DesignerWindow::openOther);
  connect(save_, &QPushButton::clicked, this, &DesignerWindow::save);
  connect(saveAs_, &QPushButton::clicked, this, &DesignerWindow::saveAs);
  connect(preview_, &QPushButton::clicked, this, &DesignerWindow::showPreview);
  // Kapat goes through the overridden reject, so unsaved changes are offered for saving.
  connect(close_, &QPushButton::clicked, this, &DesignerWindow::reject);
  // The shortcuts call the same actions as the buttons and ignore their results.
  new QShortcut(QKeySequence::Save, this, [this] { save(); });
  new QShortcut(QKeySequence::Open, this, [this] { openOther(); });
  new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { showPreview(); });
  // showProperties takes no arguments, so the signal's item pointers are dropped.
  connect(tree_, &QTreeWidget::currentItemChanged, this, &DesignerWindow::showProperties);
  connect(properties_, &QTableWidget::itemChanged, this, &DesignerWindow::propertyEdited);

  std::error_code error;
  // With the error_code overload, a path that cannot be checked counts as missing instead of
  // throwing.
  if (!fs::exists(designFile, error)) {
    // The requested path is kept, so Kaydet writes the new design there; fresh keeps modified_
    // false.
    load(newDesign(kind_), std::move(designFile), true);
    setStatus(QStringLiteral("Yeni dizayn; Kaydet ile %1 dosyasına yazılır.").arg(pathText(file_)),
              false);
  } else if (print::DesignReadResult read = print::readDesignFile(designFile); read.design) {
    load(std::move(*read.design), std::move(designFile), false);
  } else {
    // The unreadable file is left alone: the new design has no file until "Farklı Kaydet".
    load(newDesign(kind_), {}, true);
    // This status, like the one for a new design, is set after load, so it replaces load's
    // message.
    setStatus(
        QStringLiteral("Dizayn okunamadı (%1): %2").arg(pathText(designFile), toQt(read.error)),
        true);
  }
  resize(1100, 750);
  tree_->setFocus();
}

DesignerWindow::~DesignerWindow() {
  // The tree and the table still signal while QWidget deletes them, after our members are gone.
  tree_->disconnect(this);
  properties_->disconnect(this);
}

void DesignerWindow::load(print::Design design, fs::path file, bool fresh) {
  // The label variables are added before the design is stored, so the tree and the layout already
  // see them.
  const bool added = kind_ == PrintKind::Label && addLabelVariables(design);
  design_ = std::move(design);
  file_ = std::move(file);
  // A new design is unsaved anyway; a file that needed the label variables has changed.
  modified_ = added && !fresh;
  // An empty text also clears an earlier error, which resets the error property that relayout
  // checks.
  setStatus(modified_ ? QStringLiteral("Etiket değişkenleri dizayna eklendi.") : QString(), false);
  rebuildTree();
  relayout();
  updateTitle();
}

void DesignerWindow::rebuildTree() {
  // Blocking signals stops each clear or insert from refilling the table; showProperties runs once
  // at the end instead.
  const QSignalBlocker blocker(tree_);
  tree_->clear();
  QTreeWidgetItem* first = nullptr;
  for (const print::DesignPage& page : design_->pages()) {
    auto* pageItem = new QTreeWidgetItem(tree_, {toQt(page.name), QStringLiteral("Sayfa")});
    pageItem->setData(0, kNameRole, toQt(page.name));
    pageItem->setData(0, kObjectKindRole, -1);
    for (const print::Band& band : page.bands) {
      auto* bandItem = new QTreeWidgetItem(pageItem, {toQt(band.name), bandCaption(band.kind)});
      bandItem->setData(0, kNameRole, toQt(band.name));
      bandItem->setData(0, kObjectKindRole, -1);
      for (const print::DesignObject& object : band.objects) {
        auto* objectItem =
            new QTreeWidgetItem(bandItem, {toQt(object.name), objectCaption(object.kind)});
        objectItem->setData(0, kNameRole, toQt(object.name));
        objectItem->setData(0, kObjectKindRole, static_cast<int>(object.kind));
        // The first object in document order becomes current. A design without objects selects
        // nothing, and the table stays empty.
        if (first == nullptr) first = objectItem;
      }
    }
  }
  tree_->expandAll();
  tree_->resizeColumnToContents(0);
  if (first != nullptr) tree_->setCurrentItem(first);
  showProperties();
}

bool DesignerWindow::selectElement(const QString& name) {
  // Walks the tree in pre-order, so with duplicate names the earliest item wins. Setting it
  // current fires showProperties through the signal.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(0, kNameRole).toString() == name) {
      tree_->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

QString DesignerWindow::selectedElement() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? item->data(0, kNameRole).toString() : QString();
}

void DesignerWindow::showProperties() {
  // Set while rows are built, so the itemChanged signals from setItem and setRowCount do not reach
  // propertyEdited.
  filling_ = true;
  properties_->setRowCount(0);
  const QTreeWidgetItem* current = tree_->currentItem();
  if (current != nullptr) {
    const std::string name = current->data(0, kNameRole).toString().toStdString();
    std::vector<std::pair<std::string, std::string>> rows = design_->objectProperties(name);
    const int kind = current->data(0, kObjectKindRole).toInt();
    if (kind >= 0) {
      for (const std::string& implied : impliedProperties(static_cast<print::ObjectKind>(kind))) {
        const bool present = std::any_of(rows.begin(), rows.end(),
                                         [&](const auto& row) { return row.first == implied; });
        // Implied properties missing from the design appear with an empty value; a memo without
        // DisplayFormat.Kind gets an empty row for it.
        if (!present) rows.emplace_back(implied, std::string());
      }
    }
    properties_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      const auto& [property, value] = rows[static_cast<std::size_t>(row)];
      auto* key = new QTableWidgetItem(toQt(property));
      // Without ItemIsEditable, the name column can never be edited.
      key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      auto* cell = new QTableWidgetItem(toQt(value));
      cell->setData(kOldValueRole, toQt(value));
      if (!print::isEditableProperty(property)) {
        // A read-only value also shows the disabled text colour.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
      }
      properties_->setItem(row, 0, key);
      properties_->setItem(row, 1, cell);
    }
    properties_->resizeColumnToContents(0);
  }
  filling_ = false;
}

void DesignerWindow::propertyEdited(QTableWidgetItem* item) {
  // Only the value column counts, and changes made while the table is being filled are ignored.
  if (filling_ || item->column() != 1) return;
  const QTreeWidgetItem* current = tree_->currentItem();
  const QTableWidgetItem* key = properties_->item(item->row(), 0);
  if (current == nullptr || key == nullptr) return;
  const std::string name = current->data(0, kNameRole).toString().toStdString();
  const std::string property = key->text().toStdString();
  const QString value = item->text();
  // Committing an unchanged text does nothing: no write, no modified flag and no relayout.
  if (value == item->data(kOldValueRole).toString()) return;

  // Restoring or refreshing cells below fires itemChanged again; the flag keeps that from
  // re-entering.
  filling_ = true;
  if (!design_->setObjectProperty(name, property, value.toStdString())) {
    // A refused value puts the old text back and reports it, and the design stays unmodified.
    item->setText(item->data(kOldValueRole).toString());
    filling_ = false;
    setStatus(QStringLiteral("%1 için \"%2\" geçerli bir değer değil.").arg(key->text(), value),
              true);
    return;
  }
  // Other attributes may follow the change (Font.Size keeps Font.Height in step).
  for (const auto& [attribute, text] : design_->objectProperties(name)) {
    // Each returned attribute updates the row with the same name, including its remembered old
    // value; rows without a match keep their text.
    for (int row = 0; row < properties_->rowCount(); ++row) {
      if (properties_->item(row, 0)->text().toStdString() != attribute) continue;
      QTableWidgetItem* cell = properties_->item(row, 1);
      cell->setText(toQt(text));
      cell->setData(kOldValueRole, toQt(text));
    }
  }
  filling_ = false;
  modified_ = true;
  updateTitle();
  setStatus({}, false);
  relayout();
}

void DesignerWindow::relayout() {
  print::Diagnostics diagnostics;
  laidOut_ = print::layoutReport(*design_, sample_, diagnostics);
  // The image is reset first, so a layout with no pages leaves an empty canvas.
  previewImage_ = QImage();
  if (!laidOut_.pages.empty()) {
    // About 500 pixels across whatever the paper, so a label is as readable as an invoice.
    const print::LaidOutPage& page = laidOut_.pages.front();
    // Aims at 500 pixels across the paper width: A4's 210 mm is 8.27 in, giving 60 dpi; a 60 mm
    // label gives 212 dpi. Paper narrower than 31.75 mm hits the 400 cap.
    const int dpi = std::clamp(static_cast<int>(std::lround(500 / (page.widthMm / 25.4))), 20, 400);
    previewImage_ = print::renderPageImage(page, dpi);
  }
  canvas_->setPixmap(QPixmap::fromImage(previewImage_));
  // Only the first diagnostic is shown, and never over an error message.
  if (!diagnostics.empty() && !status_->property("error").toBool()) {
    setStatus(QStringLiteral("Önizleme uyarısı: %1").arg(toQt(diagnostics.messages().front())),
              false);
  }
}

bool DesignerWindow::save() {
  // A design without a file asks for one first.
  if (file_.empty()) return saveAs();
  return saveTo(file_);
}

bool DesignerWindow::saveAs() {
  const QString chosen = dialogs_.chooseSaveFile(this, pathText(file_));
  // Cancelling the dialog leaves the file and the modified flag as they were.
  if (chosen.isEmpty()) return false;
  return saveTo(withDesignExtension(fs::path(chosen.toStdString())));
}

bool DesignerWindow::saveTo(const fs::path& file) {
  // On failure, file_ and modified_ stay unchanged, so the design is still marked unsaved.
  if (!design_->save(file)) {
    setStatus(QStringLiteral("Dizayn kaydedilemedi: %1").arg(pathText(file)), true);
    return false;
  }
  // Later saves go to the file just written.
  file_ = file;
  modified_ = false;
  updateTitle();
  setStatus(QStringLiteral("Kaydedildi: %1").arg(pathText(file_)), false);
  return true;
}

bool DesignerWindow::openOther() {
  // Unsaved changes are settled first; cancelling here or in the file dialog keeps the current
  // design.
  if (!confirmDiscard()) return false;
  const QString chosen = dialogs_.chooseOpenFile(this, pathText(file_));
  if (chosen.isEmpty()) return false;
  const fs::path file(chosen.toStdString());
  print::DesignReadResult read = print::readDesignFile(file);
  // An unreadable file leaves the current design loaded and only reports the error.
  if (!read.design) {
    setStatus(QStringLiteral("Dizayn okunamadı (%1): %2").arg(chosen, toQt(read.error)), true);
    return false;
  }
  // Loaded as not fresh, so label variables added here mark the design modified.
  load(std::move(*read.design), file, false);
  return true;
}

ReportPreview* DesignerWindow::showPreview() {
  // Shows the layout from the last relayout, with the kind's sample data. open() returns at once,
  // and the preview deletes itself on close.
  auto* preview = new ReportPreview(laidOut_, QString::fromUtf8(print::keysOf(kind_).caption),
                                    dialogs_.printers(), dialogs_.print, this);
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->open();
  return preview;
}

void DesignerWindow::reject() {
  if (!confirmDiscard()) return;
  QDialog::reject();
}

// Yes returns the result of save, so a failed save or a cancelled Farklı Kaydet keeps the window
// open. No discards the changes. Cancel and any other answer return false.
bool DesignerWindow::confirmDiscard() {
  if (!modified_) return true;
  switch (dialogs_.askToSave(this)) {
    case QMessageBox::Yes:
      return save();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void DesignerWindow::updateTitle() {
  const QString name =
      file_.empty() ? QStringLiteral("(yeni)") : QString::fromStdString(file_.filename().string());
  // For example, the caption, then " Dizaynı - ", then the file name, and " *" while unsaved.
  setWindowTitle(QStringLiteral("%1 Dizaynı - %2%3")
                     .arg(QString::fromUtf8(print::keysOf(kind_).caption), name,
                          modified_ ? QStringLiteral(" *") : QString()));
}

void DesignerWindow::setStatus(const QString& text, bool error) {
  status_->setText(text);
  // The error property is true only for a non-empty error text; relayout reads it before showing
  // warnings.
  status_->setProperty("error", error && !text.isEmpty());
  status_->setStyleSheet(error ? QStringLiteral("color: #b00000") : QString());
}

int openDesigner(PrintKind kind, const fs::path& home, print::PrintDispatcher* gate,
                 QWidget* parent, DesignerDialogs dialogs) {
  const print::PrintSettings settings = print::readPrintSettings(home);
  const fs::path file = print::resolveDesign(settings.of(kind).design, settings.reportFolder);
  std::optional<print::PrintDispatcher::DesignerOpen> hold;
  // The hold lasts until this function returns, that is, past exec; without a gate there is no
  // hold.
  if (gate != nullptr) hold.emplace(*gate);
  DesignerWindow window(kind, file, std::move(dialogs), parent);
  window.setModal(true);
  // The window lives on the stack, and exec returns the dialog's result code.
  return window.exec();
}

ReportPreview* showTestLabel(const fs::path& home, QWidget* parent,
                             const DesignerDialogs& dialogs) {
  const print::PrintSettings settings = print::readPrintSettings(home);
  const print::KindSetting& setting = settings.of(PrintKind::Label);
  const fs::path file = print::resolveDesign(setting.design, settings.reportFolder);
  std::error_code error;
  // A missing path and a directory both lead to the warning, and errors come back through the code
  // rather than as exceptions.
  if (!fs::is_regular_file(file, error)) {
    dialogs.warn(parent, QStringLiteral("Etiket dizaynı bulunamadı:\n%1").arg(pathText(file)));
    return nullptr;
  }
  print::DesignReadResult read = print::readDesignFile(file);
  if (!read.design) {
    dialogs.warn(
        parent,
        QStringLiteral("Etiket dizaynı okunamadı:\n%1\n%2").arg(pathText(file), toQt(read.error)));
    return nullptr;
  }
  // As a label job: the label values go only into designs made for them.
  const print::ReportData data =
      read.design->hasVariable("STOKKODU") ? print::testLabelData() : print::ReportData{};
  print::Diagnostics diagnostics;
  print::LaidOutReport report = print::layoutReport(*read.design, data, diagnostics);
  auto* preview = new ReportPreview(std::move(report), QStringLiteral("Test Etiketi"),
                                    dialogs.printers(), dialogs.print, parent);
  // The label printer of the settings first, as a label job would print there.
  const int configured = preview->printerCombo()->findText(toQt(setting.printer));
  if (configured >= 0) preview->printerCombo()->setCurrentIndex(configured);
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->open();
  return preview;
}

}  // namespace zt::printapp
