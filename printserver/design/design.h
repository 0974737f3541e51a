#pragma once
// A report design read from its XML file (.fr3): pages, bands and the objects on them, the data
// sets and variables it uses. The parsed document is kept, so a designer can change an object's
// text, place, display format or font by name and save the file with everything else as it was
// (also what this program does not print). Sizes in the model are in millimetres.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printserver/design/diagnostics.h"
#include "printserver/design/page_items.h"
#include "printserver/design/value_format.h"

namespace pugi {
class xml_document;
}

namespace zt::print {

// Design files count in pixels at 96 dpi.
constexpr double kPixelsPerMm = 96.0 / 25.4;

enum class ObjectKind { Memo, Line, Shape, Picture, Barcode };

struct DesignObject {
  ObjectKind kind = ObjectKind::Memo;
  std::string name;
  RectMm rect;  // relative to the band
  // Memo
  std::string text;
  FontSpec font;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wordWrap = true;
  std::optional<Rgb> fill;
  Frame frame;
  DisplayFormat displayFormat;
  bool hideZeros = false;
  bool allowExpressions = true;
  int rotationDegrees = 0;
  double gapXMm = 2 / kPixelsPerMm;  // GapX, GapY: text kept off the frame (2 and 1 pixels)
  double gapYMm = 1 / kPixelsPerMm;
  std::string dataSet;  // resolved name of a bound data set, with dataField
  std::string dataField;
  // Line
  bool diagonal = false;
  // Shape
  ShapeKind shape = ShapeKind::Rectangle;
  // Picture: the image file's bytes, empty when there is none or it could not be read
  std::string pictureBytes;
  bool keepAspectRatio = true;
  bool center = false;
  // Barcode: an expression giving the data, else `text` with [..] expressions
  BarcodeKind barcodeKind = BarcodeKind::Code128;
  std::string expression;
  bool showText = true;
};

enum class BandKind {
  ReportTitle,
  PageHeader,
  PageFooter,
  ColumnHeader,
  MasterData,
  Header,
  Footer,
  GroupHeader,
  GroupFooter,
  ReportSummary,
};

struct Band {
  BandKind kind = BandKind::MasterData;
  std::string name;
  double leftMm = 0;
  double heightMm = 0;
  std::string dataSet;  // MasterData: resolved data set name; empty with rowCount
  int rowCount = 0;     // MasterData without a data set
  bool printOnFirstPage = true;
  bool startNewPage = false;
  std::string condition;  // GroupHeader
  std::vector<DesignObject> objects;
};

struct DesignPage {
  std::string name;
  double widthMm = 210;
  double heightMm = 297;
  bool landscape = false;  // width and height already swapped
  double leftMarginMm = 10, rightMarginMm = 10, topMarginMm = 10, bottomMarginMm = 10;
  std::vector<Band> bands;  // in the designer's top-to-bottom order
};

struct DesignDataSet {
  std::string alias;  // DataSet="frxDBDataset1"
  std::string name;   // DataSetName="Fatura Detay"
};

struct DesignVariable {
  std::string name;
  std::string expression;  // empty when the design gives none
};

struct QueryParameter {
  std::string name;        // without ':' or '@'
  std::string dataType;    // "ftString", "ftInteger", ...; empty when not given
  std::string expression;  // over the job's data: <Fatura Başlık."BELGENO">
  std::string value;       // a fixed text, used when there is no expression
};

// A query component (TfrxADOQuery, TfrxFDQuery, any element whose tag ends in "Query"): SQL the
// print server runs against the ERP database before laying out; bands read its rows as the
// data set `dataSetName`.
struct DesignQuerySource {
  std::string name;
  std::string dataSetName;  // UserName, else Name
  std::string sql;
  std::vector<QueryParameter> parameters;
};

class Design {
 public:
  Design(Design&&) noexcept;
  Design& operator=(Design&&) noexcept;
  ~Design();

  const std::vector<DesignPage>& pages() const { return pages_; }
  const std::vector<DesignDataSet>& dataSets() const { return dataSets_; }
  const std::vector<DesignVariable>& variables() const { return variables_; }
  const std::vector<DesignQuerySource>& queries() const { return queries_; }
  // What reading left out (scripts, objects outside the subset, clamped sizes).
  const Diagnostics& readDiagnostics() const { return diagnostics_; }

  bool hasVariable(std::string_view name) const;
  // The data set name for an alias ("frxDBDataset1"), a query's Name or a name; the text itself
  // when unknown.
  std::string resolveDataSet(std::string_view aliasOrName) const;

  // Every attribute of the named page, band or object, as written in the file; empty when
  // there is no such name.
  std::vector<std::pair<std::string, std::string>> objectProperties(std::string_view name) const;
  // Changes Text, Left, Top, Width, Height, DisplayFormat.FormatStr, DisplayFormat.Kind or
  // Font.Name/Size/Height/Style/Color of the named object; false for an unknown object, a
  // property outside that list or a value that does not fit it. The model is read again.
  bool setObjectProperty(std::string_view objectName, std::string_view property,
                         std::string_view value);

  std::string toXml() const;
  bool save(const std::filesystem::path& path) const;

 private:
  Design();
  void readModel();
  friend struct DesignReader;

  std::unique_ptr<pugi::xml_document> document_;
  std::vector<DesignPage> pages_;
  std::vector<DesignDataSet> dataSets_;
  std::vector<DesignVariable> variables_;
  std::vector<DesignQuerySource> queries_;
  Diagnostics diagnostics_;
};

struct DesignReadResult {
  std::optional<Design> design;  // empty when the text is not a readable design
  std::string error;
};

// Whether Design::setObjectProperty changes `property` (the designer shows the others read-only).
bool isEditableProperty(std::string_view property);

DesignReadResult readDesign(std::string_view xml);
DesignReadResult readDesignFile(const std::filesystem::path& path);

}  // namespace zt::print
