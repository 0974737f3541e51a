/*
 * Turns report design XML, a TfrxReport root with pages, bands and objects, into a model of pages,
 * bands and objects while keeping the parsed XML document for editing and saving. readDesign and
 * readDesignFile pass the text to DesignReader::read, which parses it, checks the root and then
 * calls Design::readModel; readModel gathers data set aliases, variables and queries before the
 * pages, because band and object data set names are resolved through them. Anything outside the
 * supported subset or out of range is clamped, defaulted or skipped with a line in diagnostics_
 * instead of failing the read. setObjectProperty edits the XML and reruns readModel.
 */
#include "printserver/design/design.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

namespace zt::print {
namespace {

// Bounds that no real design reaches; beyond them a hostile file could exhaust memory or time.
constexpr std::size_t kMaxFileBytes = 64u << 20;
// Used as the pixel range for positions and sizes; readPixels clamps into it.
constexpr double kMaxPixels = 20000;  // about 5.3 m
constexpr double kMinPaperMm = 10, kMaxPaperMm = 5000;
constexpr std::size_t kMaxBands = 1000;
constexpr std::size_t kMaxObjects = 20000;
// Applies only to MasterData bands that name no data set, the only ones whose RowCount is read.
constexpr int kMaxRowCount = 100000;
constexpr double kMaxFontPoints = 1000;

// A missing attribute yields an empty view, so callers that must tell missing from empty use has.
std::string_view attr(const pugi::xml_node& node, const char* name) {
  return node.attribute(name).value();
}

bool has(const pugi::xml_node& node, const char* name) {
  return node.attribute(name) != nullptr;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Only spaces are trimmed, and a leading '+' is dropped because from_chars does not accept it;
// trailing text such as '12px' fails, as the whole string must be consumed. from_chars also
// accepts inf and nan, which is why callers check isfinite.
bool readDouble(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Rejects magnitudes above 1e15 so the cast stays within long long; fractions are cut toward zero,
// so '3.7' gives 3.
bool readInt(std::string_view text, long long& value) {
  double number = 0;
  if (!readDouble(text, number) || !std::isfinite(number) || std::fabs(number) > 1e15) return false;
  value = static_cast<long long>(number);
  return true;
}

// Case-insensitive true/false or 1/0; any other text, like an absent attribute, leaves the
// fallback.
bool readBool(const pugi::xml_node& node, const char* name, bool fallback) {
  if (!has(node, name)) return fallback;
  const std::string value = lowered(attr(node, name));
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return fallback;
}

// The element name plus its Name attribute, the prefix of every diagnostic.
std::string describe(const pugi::xml_node& node) {
  std::string text = node.name();
  if (has(node, "Name")) text += " " + std::string(attr(node, "Name"));
  return text;
}

// A length in pixels as millimetres, within [low, high] pixels; anything else is clamped and named.
double readPixels(const pugi::xml_node& node, const char* name, double low, double high,
                  Diagnostics& diagnostics) {
  // A missing attribute gives 0 with no message, unlike an unreadable one.
  if (!has(node, name)) return 0;
  double value = 0;
  if (!readDouble(attr(node, name), value) || !std::isfinite(value)) {
    diagnostics.add(describe(node) + ": " + name + " '" + std::string(attr(node, name)) +
                    "' is not a number; 0 used");
    return 0;
  }
  if (value < low || value > high) {
    const double clamped = std::clamp(value, low, high);
    diagnostics.add(describe(node) + ": " + name + " " + std::string(attr(node, name)) +
                    " clamped to " + std::to_string(static_cast<long long>(clamped)));
    value = clamped;
  }
  // The range checks above are in pixels, before the conversion, so low and high are pixel bounds.
  return value / kPixelsPerMm;
}

double readMillimetres(const pugi::xml_node& node, const char* name, double fallback, double low,
                       double high, Diagnostics& diagnostics) {
  // Unlike readPixels, the value is already in millimetres and a missing attribute gives the
  // fallback.
  if (!has(node, name)) return fallback;
  double value = 0;
  if (!readDouble(attr(node, name), value) || !std::isfinite(value)) {
    diagnostics.add(describe(node) + ": " + name + " is not a number");
    return fallback;
  }
  if (value < low || value > high) {
    diagnostics.add(describe(node) + ": " + name + " " + std::string(attr(node, name)) +
                    " clamped");
    value = std::clamp(value, low, high);
  }
  return value;
}

struct NamedColor {
  const char* name;
  Rgb rgb;
};

// Looked up after lowering the text, so 'clRed' and 'CLRED' both match.
constexpr NamedColor kColors[] = {
    {"clblack", 0x000000},   {"clmaroon", 0x800000},     {"clgreen", 0x008000},
    {"clolive", 0x808000},   {"clnavy", 0x000080},       {"clpurple", 0x800080},
    {"clteal", 0x008080},    {"clgray", 0x808080},       {"clgrey", 0x808080},
    {"clsilver", 0xC0C0C0},  {"clred", 0xFF0000},        {"cllime", 0x00FF00},
    {"clyellow", 0xFFFF00},  {"clblue", 0x0000FF},       {"clfuchsia", 0xFF00FF},
    {"claqua", 0x00FFFF},    {"clwhite", 0xFFFFFF},      {"clmoneygreen", 0xC0DCC0},
    {"clskyblue", 0xA6CAF0}, {"clcream", 0xFFFBF0},      {"clmedgray", 0xA4A0A0},
    {"clwindow", 0xFFFFFF},  {"clwindowtext", 0x000000}, {"clbtnface", 0xF0F0F0},
};

// 0x00BBGGRR numbers or cl names; `color` nullopt means transparent. False when not understood.
bool readColor(std::string_view text, std::optional<Rgb>& color) {
  // The order matters: the none/default names first, then the named table, then numbers as '$' hex
  // or decimal.
  const std::string key = lowered(text);
  if (key == "clnone" || key == "cldefault") {
    color.reset();
    return true;
  }
  for (const NamedColor& named : kColors)
    if (key == named.name) {
      color = named.rgb;
      return true;
    }
  long long value = 0;
  if (!key.empty() && key.front() == '$') {
    // The hex digits are lowercase after lowered, which from_chars base 16 accepts; the '$' itself
    // is skipped.
    const auto result = std::from_chars(key.data() + 1, key.data() + key.size(), value, 16);
    if (result.ec != std::errc{} || result.ptr != key.data() + key.size()) return false;
  } else if (!readInt(key, value)) {
    return false;
  }
  if (value == 0x1FFFFFFF || value == 0x20000000) {  // clNone, clDefault
    color.reset();
    return true;
  }
  if (value < 0 || value > 0xFFFFFF) {  // system colours: window text on a window
    color = (value & 0xFF) == 5 ? Rgb{0xFFFFFF} : Rgb{0x000000};
    return true;
  }
  const auto v = static_cast<Rgb>(value);
  // Numbers are stored blue-green-red; swapping the outer bytes gives Rgb, e.g. 0x0000FF becomes
  // 0xFF0000.
  color = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  return true;
}

void readColorAttr(const pugi::xml_node& node, const char* name, std::optional<Rgb>& color,
                   Diagnostics& diagnostics) {
  if (!has(node, name)) return;
  if (!readColor(attr(node, name), color))
    diagnostics.add(describe(node) + ": colour '" + std::string(attr(node, name)) +
                    "' not understood");
}

Rgb readSolidColor(const pugi::xml_node& node, const char* name, Rgb fallback,
                   Diagnostics& diagnostics) {
  // Starting from the fallback means that a missing attribute, an unreadable one and a transparent
  // value all give the fallback.
  std::optional<Rgb> color = fallback;
  readColorAttr(node, name, color, diagnostics);
  return color.value_or(fallback);
}

FontSpec readFont(const pugi::xml_node& node, Diagnostics& diagnostics) {
  FontSpec font;
  if (has(node, "Font.Name") && !attr(node, "Font.Name").empty())
    font.family = attr(node, "Font.Name");
  double size = 0;
  if (has(node, "Font.Height") && readDouble(attr(node, "Font.Height"), size) &&
      std::isfinite(size)) {
    // Font.Height is in pixels at 96 per inch and often negative; |−16| × 72 / 96 gives 12 points.
    font.pointSize = std::fabs(size) * 72.0 / 96.0;
  } else if (has(node, "Font.Size") && readDouble(attr(node, "Font.Size"), size) &&
             std::isfinite(size)) {
    font.pointSize = std::fabs(size);
  }
  // Without either attribute, the FontSpec's own size is checked here too.
  if (font.pointSize < 1 || font.pointSize > kMaxFontPoints) {
    diagnostics.add(describe(node) + ": font size clamped");
    font.pointSize = std::clamp(font.pointSize, 1.0, kMaxFontPoints);
  }
  long long style = 0;
  // Font.Style bits are 1 bold, 2 italic, 4 underline and 8 strike-out; a missing or non-numeric
  // style leaves them as they were.
  if (readInt(attr(node, "Font.Style"), style)) {
    font.bold = style & 1;
    font.italic = style & 2;
    font.underline = style & 4;
    font.strikeOut = style & 8;
  }
  font.color = readSolidColor(node, "Font.Color", 0x000000, diagnostics);
  return font;
}

Frame readFrame(const pugi::xml_node& node, Diagnostics& diagnostics) {
  Frame frame;
  const std::string_view typ = attr(node, "Frame.Typ");
  long long bits = 0;
  if (!readInt(typ, bits)) {  // also written as a set: "ftLeft, ftTop"
    const std::string key = lowered(typ);
    // The set form is searched by substring, so 'ftLeft, ftTop' gives 1 | 4 = 5, left and top.
    bits = (key.find("ftleft") != std::string::npos ? 1 : 0) |
           (key.find("ftright") != std::string::npos ? 2 : 0) |
           (key.find("fttop") != std::string::npos ? 4 : 0) |
           (key.find("ftbottom") != std::string::npos ? 8 : 0);
  }
  frame.left = bits & 1;
  frame.right = bits & 2;
  frame.top = bits & 4;
  frame.bottom = bits & 8;
  // Frame.Width is read only when present, keeping Frame's own width otherwise, and is capped at
  // 100 pixels.
  if (has(node, "Frame.Width"))
    frame.widthMm = readPixels(node, "Frame.Width", 0, 100, diagnostics);
  frame.color = readSolidColor(node, "Frame.Color", 0x000000, diagnostics);
  return frame;
}

int readRotation(const pugi::xml_node& node, Diagnostics& diagnostics) {
  long long rotation = 0;
  // A missing or unreadable rotation is 0 with no message; only other numbers get one.
  if (!readInt(attr(node, "Rotation"), rotation)) return 0;
  if (rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270)
    return static_cast<int>(rotation);
  diagnostics.add(describe(node) + ": rotation " + std::to_string(rotation) +
                  " is outside the subset; 0 used");
  return 0;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Picture.PropData: a class name (length byte and letters), then for TBitmap a 4-byte length
// and the BMP file, for other classes the image file itself.
std::optional<std::string> decodePicture(std::string_view hex, std::string& why) {
  // Whitespace between hex digits is skipped and bytes are built two digits at a time; an odd
  // digit count leaves high set and fails below.
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  int high = -1;
  for (char c : hex) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    const int digit = hexDigit(c);
    if (digit < 0) {
      why = "picture data is not hex";
      return std::nullopt;
    }
    if (high < 0) {
      high = digit;
    } else {
      bytes += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  if (high >= 0 || bytes.empty()) {
    why = "picture data is cut short";
    return std::nullopt;
  }
  // The first byte is the class-name length, so a name of 7 letters puts the image data from byte
  // 8 on.
  const auto nameLength = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() < 1u + nameLength) {
    why = "picture class name is cut short";
    return std::nullopt;
  }
  const std::string className = bytes.substr(1, nameLength);
  std::string image = bytes.substr(1u + nameLength);
  if (className == "TBitmap") {
    if (image.size() < 4) {
      why = "bitmap length missing";
      return std::nullopt;
    }
    std::uint32_t length = 0;
    // The four length bytes are little-endian: image[3] ends up most significant.
    for (int i = 3; i >= 0; --i)
      length = (length << 8) | static_cast<unsigned char>(image[static_cast<std::size_t>(i)]);
    // Compared against size − 4, which cannot underflow after the check above, rather than adding
    // to length.
    if (length > image.size() - 4) {
      why = "bitmap shorter than its length";
      return std::nullopt;
    }
    // Bytes past the stated length are dropped.
    image = image.substr(4, length);
  }
  // The image is recognised only by its leading signature bytes, for the four formats named in the
  // message.
  const bool known = image.rfind("\x89PNG", 0) == 0 || image.rfind("\xFF\xD8", 0) == 0 ||
                     image.rfind("BM", 0) == 0 || image.rfind("GIF8", 0) == 0;
  if (!known) {
    // A class name with bytes outside printable ASCII is shown as '?' in the message.
    const bool printable = std::all_of(className.begin(), className.end(),
                                       [](char c) { return c >= ' ' && c <= '~'; });
    why = "picture of class " + (printable ? className : std::string("?")) +
          " is not a PNG, JPEG, BMP or GIF image";
    return std::nullopt;
  }
  return image;
}

struct BarcodeName {
  const char* name;
  BarcodeKind kind;
};

// Keys are lowercase because BarType is lowered before the search; the Code128 variants all map to
// one kind.
constexpr BarcodeName kBarcodes[] = {
    {"bccodeean13", BarcodeKind::Ean13},
    {"bccodeean8", BarcodeKind::Ean8},
    {"bccode128", BarcodeKind::Code128},
    {"bccode128a", BarcodeKind::Code128},
    {"bccode128b", BarcodeKind::Code128},
    {"bccode128c", BarcodeKind::Code128},
    {"bccode39", BarcodeKind::Code39},
    {"bccodeupc_a", BarcodeKind::UpcA},
    {"bccode2_5_interleaved", BarcodeKind::Interleaved2of5},
};

// Elements not in this table are not bands; readBand reports them.
std::optional<BandKind> bandKind(std::string_view element) {
  static constexpr std::pair<const char*, BandKind> kBands[] = {
      {"TfrxReportTitle", BandKind::ReportTitle}, {"TfrxPageHeader", BandKind::PageHeader},
      {"TfrxPageFooter", BandKind::PageFooter},   {"TfrxColumnHeader", BandKind::ColumnHeader},
      {"TfrxMasterData", BandKind::MasterData},   {"TfrxHeader", BandKind::Header},
      {"TfrxFooter", BandKind::Footer},           {"TfrxGroupHeader", BandKind::GroupHeader},
      {"TfrxGroupFooter", BandKind::GroupFooter}, {"TfrxReportSummary", BandKind::ReportSummary},
  };
  for (const auto& [name, kind] : kBands)
    if (element == name) return kind;
  return std::nullopt;
}

// Whitespace is dropped and case ignored, so a script of just begin and end. on separate lines
// counts as empty and raises no message.
bool isScriptEmpty(std::string_view script) {
  std::string compact;
  for (char c : script)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') compact += c;
  compact = lowered(compact);
  return compact.empty() || compact == "beginend." || compact == "beginend";
}

// True for element names ending in 'Query' with something before it; an element named just 'Query'
// is not one.
bool isQueryElement(std::string_view element) {
  constexpr std::string_view kSuffix = "Query";
  return element.size() > kSuffix.size() &&
         element.substr(element.size() - kSuffix.size()) == kSuffix;
}

DesignQuerySource readQuery(const pugi::xml_node& node) {
  DesignQuerySource query;
  query.name = attr(node, "Name");
  // The data set name is UserName when set, else the component Name; resolveDataSet maps the
  // latter to the former.
  query.dataSetName = has(node, "UserName") && !attr(node, "UserName").empty()
                          ? std::string(attr(node, "UserName"))
                          : query.name;
  // The SQL comes from the first of: a SQL.Text attribute, a SQL child element's text, a plain SQL
  // attribute.
  if (has(node, "SQL.Text"))
    query.sql = attr(node, "SQL.Text");
  else if (node.child("SQL"))
    query.sql = node.child_value("SQL");
  else
    query.sql = attr(node, "SQL");
  for (pugi::xml_node item : node.child("Parameters").children("item")) {
    QueryParameter parameter;
    std::string_view name = attr(item, "Name");
    // One leading ':' or '@' is dropped, so the stored parameter name carries no prefix.
    if (!name.empty() && (name.front() == ':' || name.front() == '@')) name.remove_prefix(1);
    parameter.name = name;
    parameter.dataType = attr(item, "DataType");
    parameter.expression = attr(item, "Expression");
    parameter.value = attr(item, "Value");
    query.parameters.push_back(std::move(parameter));
  }
  return query;
}

// The only properties setObjectProperty accepts; all other attributes stay unchanged through it.
constexpr const char* kEditableProperties[] = {
    "Text",
    "Left",
    "Top",
    "Width",
    "Height",
    "DisplayFormat.FormatStr",
    "DisplayFormat.Kind",
    "Font.Name",
    "Font.Size",
    "Font.Height",
    "Font.Style",
    "Font.Color",
};

}  // namespace

// Holds the reading steps as static members that write Design's private pages_ and diagnostics_
// directly: read parses, readPage builds a page, readBand places bands in order and readObject
// fills them.
struct DesignReader {
  static DesignReadResult read(std::string_view xml);
  static void readObject(Design& design, const pugi::xml_node& node, Band& band);
  static void readBand(Design& design, const pugi::xml_node& node, DesignPage& page,
                       std::vector<double>& tops);
  static void readPage(Design& design, const pugi::xml_node& node);
};

// Each object element becomes one DesignObject appended to band; an unknown element type or
// barcode type adds a diagnostic and nothing to the band.
void DesignReader::readObject(Design& design, const pugi::xml_node& node, Band& band) {
  Diagnostics& diagnostics = design.diagnostics_;
  const std::string_view type = node.name();
  DesignObject object;
  object.name = attr(node, "Name");
  // TfrxSysMemoView is read as an ordinary memo.
  if (type == "TfrxMemoView" || type == "TfrxSysMemoView") {
    object.kind = ObjectKind::Memo;
  } else if (type == "TfrxLineView") {
    object.kind = ObjectKind::Line;
  } else if (type == "TfrxShapeView") {
    object.kind = ObjectKind::Shape;
  } else if (type == "TfrxPictureView") {
    object.kind = ObjectKind::Picture;
  } else if (type == "TfrxBarCodeView") {
    object.kind = ObjectKind::Barcode;
  } else {
    diagnostics.add(describe(node) + " is outside the subset; left blank");
    return;
  }
  object.rect.left = readPixels(node, "Left", -kMaxPixels, kMaxPixels, diagnostics);
  object.rect.top = readPixels(node, "Top", -kMaxPixels, kMaxPixels, diagnostics);
  // Lines may run right-to-left or upwards; other objects have no negative size.
  const double low = object.kind == ObjectKind::Line ? -kMaxPixels : 0;
  object.rect.width = readPixels(node, "Width", low, kMaxPixels, diagnostics);
  object.rect.height = readPixels(node, "Height", low, kMaxPixels, diagnostics);
  object.font = readFont(node, diagnostics);
  object.frame = readFrame(node, diagnostics);
  readColorAttr(node, "Color", object.fill, diagnostics);
  object.rotationDegrees = readRotation(node, diagnostics);
  // Text is copied raw for every kind; any expressions inside it are not evaluated here.
  object.text = attr(node, "Text");

  switch (object.kind) {
    case ObjectKind::Memo: {
      const std::string_view h = attr(node, "HAlign");
      // Alignment names not listed here, and a missing one, fall back to Left and Top.
      object.hAlign = h == "haRight"    ? HAlign::Right
                      : h == "haCenter" ? HAlign::Center
                      : h == "haBlock"  ? HAlign::Justify
                                        : HAlign::Left;
      const std::string_view v = attr(node, "VAlign");
      object.vAlign = v == "vaCenter"   ? VAlign::Center
                      : v == "vaBottom" ? VAlign::Bottom
                                        : VAlign::Top;
      // These defaults apply when the attribute is absent or unreadable: word wrap and expressions
      // on, hiding zeros off.
      object.wordWrap = readBool(node, "WordWrap", true);
      if (has(node, "GapX")) object.gapXMm = readPixels(node, "GapX", 0, 100, diagnostics);
      if (has(node, "GapY")) object.gapYMm = readPixels(node, "GapY", 0, 100, diagnostics);
      object.hideZeros = readBool(node, "HideZeros", false);
      object.allowExpressions = readBool(node, "AllowExpressions", true);
      const std::string_view kind = attr(node, "DisplayFormat.Kind");
      DisplayFormat& format = object.displayFormat;
      format.kind = kind == "fkNumeric"    ? DisplayFormat::Kind::Numeric
                    : kind == "fkDateTime" ? DisplayFormat::Kind::DateTime
                    : kind == "fkBoolean"  ? DisplayFormat::Kind::Boolean
                                           : DisplayFormat::Kind::Text;
      format.formatStr = attr(node, "DisplayFormat.FormatStr");
      // Separators are copied only when present, so DisplayFormat's own values stay otherwise.
      if (has(node, "DisplayFormat.DecimalSeparator"))
        format.decimalSeparator = attr(node, "DisplayFormat.DecimalSeparator");
      if (has(node, "DisplayFormat.ThousandSeparator"))
        format.thousandSeparator = attr(node, "DisplayFormat.ThousandSeparator");
      break;
    }
    case ObjectKind::Line:
      object.diagonal = readBool(node, "Diagonal", false);
      break;
    case ObjectKind::Shape: {
      const std::string_view shape = attr(node, "Shape");
      // An empty or skRectangle shape keeps the object's existing shape silently; other unknown
      // names are reported.
      if (shape == "skRoundRectangle")
        object.shape = ShapeKind::RoundRectangle;
      else if (shape == "skEllipse")
        object.shape = ShapeKind::Ellipse;
      else if (!shape.empty() && shape != "skRectangle")
        diagnostics.add(describe(node) + ": shape " + std::string(shape) +
                        " is outside the subset; drawn as a rectangle");
      break;
    }
    case ObjectKind::Picture: {
      object.keepAspectRatio = readBool(node, "KeepAspectRatio", true);
      object.center = readBool(node, "Center", false);
      const std::string_view data = attr(node, "Picture.PropData");
      // A picture without data stays empty with no message; only data that fails to decode is
      // reported.
      if (!data.empty()) {
        std::string why;
        if (auto bytes = decodePicture(data, why))
          object.pictureBytes = std::move(*bytes);
        else
          diagnostics.add(describe(node) + ": " + why + "; left blank");
      }
      break;
    }
    case ObjectKind::Barcode: {
      const std::string barType = lowered(attr(node, "BarType"));
      const auto known = std::find_if(std::begin(kBarcodes), std::end(kBarcodes),
                                      [&](const BarcodeName& b) { return barType == b.name; });
      if (known == std::end(kBarcodes)) {
        diagnostics.add(describe(node) + ": bar type " + std::string(attr(node, "BarType")) +
                        " is outside the subset; left blank");
        // Returning here drops the barcode entirely, unlike an unknown shape, which is still
        // drawn.
        return;
      }
      object.barcodeKind = known->kind;
      object.expression = attr(node, "Expression");
      object.showText = readBool(node, "ShowText", true);
      break;
    }
  }
  // DataSetName wins over DataSet; a binding needs both a field and a set, and the set is stored
  // resolved to its real name.
  const std::string_view set =
      has(node, "DataSetName") ? attr(node, "DataSetName") : attr(node, "DataSet");
  if (has(node, "DataField") && !attr(node, "DataField").empty() && !set.empty()) {
    object.dataSet = design.resolveDataSet(set);
    object.dataField = attr(node, "DataField");
  }
  band.objects.push_back(std::move(object));
}

// Bands are placed in the page sorted by Top; tops runs parallel to page.bands for the binary
// search.
void DesignReader::readBand(Design& design, const pugi::xml_node& node, DesignPage& page,
                            std::vector<double>& tops) {
  Diagnostics& diagnostics = design.diagnostics_;
  const std::optional<BandKind> kind = bandKind(node.name());
  if (!kind) {
    // TfrxDataPage is skipped silently; other unknown children are reported.
    if (std::string_view(node.name()) != "TfrxDataPage")
      diagnostics.add(describe(node) + " is outside the subset; not printed");
    return;
  }
  // At most kMaxBands bands are kept; each band past that is dropped with its own message.
  if (page.bands.size() >= kMaxBands) {
    diagnostics.add("more than " + std::to_string(kMaxBands) + " bands; the rest are left out");
    return;
  }
  Band band;
  band.kind = *kind;
  band.name = attr(node, "Name");
  // The height cannot be negative; the Top is used only for ordering and is not stored.
  band.leftMm = readPixels(node, "Left", -kMaxPixels, kMaxPixels, diagnostics);
  band.heightMm = readPixels(node, "Height", 0, kMaxPixels, diagnostics);
  const double top = readPixels(node, "Top", -kMaxPixels, kMaxPixels, diagnostics);
  // A band prints on the first page and does not force a new page unless the file says otherwise.
  band.printOnFirstPage = readBool(node, "PrintOnFirstPage", true);
  band.startNewPage = readBool(node, "StartNewPage", false);
  band.condition = attr(node, "Condition");
  if (band.kind == BandKind::MasterData) {
    const std::string_view set =
        has(node, "DataSetName") ? attr(node, "DataSetName") : attr(node, "DataSet");
    band.dataSet = design.resolveDataSet(set);
    long long rows = 0;
    // RowCount counts only for a band without a data set; values outside 0 to kMaxRowCount are
    // clamped.
    if (band.dataSet.empty() && readInt(attr(node, "RowCount"), rows)) {
      if (rows < 0 || rows > kMaxRowCount) {
        diagnostics.add(describe(node) + ": RowCount " + std::to_string(rows) + " clamped");
        rows = std::clamp<long long>(rows, 0, kMaxRowCount);
      }
      band.rowCount = static_cast<int>(rows);
    }
  }
  std::size_t objects = 0;
  // The object cap covers the whole page, so objects already in earlier bands are counted first.
  for (const Band& other : page.bands) objects += other.objects.size();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (objects + band.objects.size() >= kMaxObjects) {
      diagnostics.add("more than " + std::to_string(kMaxObjects) +
                      " objects on a page; the rest are left out");
      break;
    }
    readObject(design, child, band);
  }
  // Keep the designer's order: bands sorted by their Top, ties in file order.
  const auto at = std::upper_bound(tops.begin(), tops.end(), top) - tops.begin();
  // upper_bound places a band after those with an equal Top: with tops {0, 20}, another 20 goes to
  // index 2.
  tops.insert(tops.begin() + at, top);
  page.bands.insert(page.bands.begin() + at, std::move(band));
}

void DesignReader::readPage(Design& design, const pugi::xml_node& node) {
  Diagnostics& diagnostics = design.diagnostics_;
  DesignPage page;
  page.name = attr(node, "Name");
  // Missing paper sizes default to A4, 210 × 297 mm.
  page.widthMm = readMillimetres(node, "PaperWidth", 210, kMinPaperMm, kMaxPaperMm, diagnostics);
  page.heightMm = readMillimetres(node, "PaperHeight", 297, kMinPaperMm, kMaxPaperMm, diagnostics);
  // Only the exact value poLandscape turns the page; any other orientation is portrait.
  page.landscape = attr(node, "Orientation") == "poLandscape";
  // The sides are swapped only when the file gave them portrait-wise, so a width already larger
  // stays.
  if (page.landscape && page.widthMm < page.heightMm) std::swap(page.widthMm, page.heightMm);
  // Margins leave at least 5 mm of paper to print on.
  const double maxX = (page.widthMm - 5) / 2, maxY = (page.heightMm - 5) / 2;
  // On A4 portrait the left and right margins may each be at most (210 − 5) / 2 = 102.5 mm, top
  // and bottom (297 − 5) / 2 = 146 mm.
  page.leftMarginMm = readMillimetres(node, "LeftMargin", 10, 0, maxX, diagnostics);
  page.rightMarginMm = readMillimetres(node, "RightMargin", 10, 0, maxX, diagnostics);
  page.topMarginMm = readMillimetres(node, "TopMargin", 10, 0, maxY, diagnostics);
  page.bottomMarginMm = readMillimetres(node, "BottomMargin", 10, 0, maxY, diagnostics);
  // tops belongs to this page only, so each page sorts its own bands.
  std::vector<double> tops;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) readBand(design, child, page, tops);
  design.pages_.push_back(std::move(page));
}

DesignReadResult DesignReader::read(std::string_view xml) {
  DesignReadResult result;
  // The size check comes before parsing, so an oversized text is never handed to pugixml.
  if (xml.size() > kMaxFileBytes) {
    result.error = "design file larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return result;
  }
  Design design;
  // parse_full keeps comments and other non-element nodes in the stored document, so a design
  // saved after an edit carries them over.
  const pugi::xml_parse_result parsed =
      design.document_->load_buffer(xml.data(), xml.size(), pugi::parse_full, pugi::encoding_auto);
  if (!parsed) {
    result.error = std::string("design XML does not parse: ") + parsed.description() +
                   " at offset " + std::to_string(parsed.offset);
    return result;
  }
  const pugi::xml_node root = design.document_->document_element();
  // The root must be TfrxReport with at least one TfrxReportPage; anything less is an error, not a
  // diagnostic.
  if (std::string_view(root.name()) != "TfrxReport") {
    result.error = "not a report design: the root element is '" + std::string(root.name()) +
                   "', not TfrxReport";
    return result;
  }
  if (!root.child("TfrxReportPage")) {
    result.error = "the design has no report page (TfrxReportPage)";
    return result;
  }
  design.readModel();
  // The model is read before the move; the parsed document lives behind document_, so its nodes
  // stay where they were when the Design moves.
  result.design = std::move(design);
  return result;
}

void Design::readModel() {
  // Everything is cleared first because setObjectProperty calls this again on the same design
  // after each edit.
  pages_.clear();
  dataSets_.clear();
  variables_.clear();
  queries_.clear();
  diagnostics_ = Diagnostics();
  const pugi::xml_node root = document_->document_element();
  if (!isScriptEmpty(attr(root, "ScriptText.Text")))
    diagnostics_.add("the design's script is not run");
  // Each item pairs the DataSet and DataSetName attributes, which resolveDataSet consults.
  for (pugi::xml_node item : root.child("Datasets").children("item"))
    dataSets_.push_back(
        {std::string(attr(item, "DataSet")), std::string(attr(item, "DataSetName"))});
  for (pugi::xml_node item : root.child("Variables").children("item")) {
    const std::string_view name = attr(item, "Name");
    if (name.empty() || name.front() == ' ') continue;  // a category
    variables_.push_back({std::string(name), std::string(attr(item, "Value"))});
  }
  // Queries first: bands placed before the data page in the file may name them.
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    const std::string_view name = child.name();
    if (child.type() != pugi::node_element) continue;
    // Queries may sit directly under the root or inside TfrxDataPage; both are collected.
    if (isQueryElement(name)) {
      queries_.push_back(readQuery(child));
    } else if (name == "TfrxDataPage") {
      // Connections, tables and the like beside the queries are not needed here.
      for (pugi::xml_node component : child.children())
        if (isQueryElement(component.name())) queries_.push_back(readQuery(component));
    }
  }
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    // Elements already handled above are skipped without a message; any other root child is
    // reported.
    if (name == "TfrxReportPage")
      DesignReader::readPage(*this, child);
    else if (name != "Datasets" && name != "Variables" && name != "TfrxDataPage" &&
             !isQueryElement(name))
      diagnostics_.add(describe(child) + " is outside the subset; ignored");
  }
}

// The document is allocated up front, so a new Design already has an empty document to load into.
Design::Design() : document_(std::make_unique<pugi::xml_document>()) {}
Design::Design(Design&&) noexcept = default;
Design& Design::operator=(Design&&) noexcept = default;
Design::~Design() = default;

// Variable names compare through sameName, with ASCII case ignored.
bool Design::hasVariable(std::string_view name) const {
  return std::any_of(variables_.begin(), variables_.end(),
                     [&](const DesignVariable& v) { return sameName(v.name, name); });
}

// Data set aliases come first; a name that is neither an alias nor a query name is returned
// unchanged, so a band may name the real set directly.
std::string Design::resolveDataSet(std::string_view aliasOrName) const {
  for (const DesignDataSet& set : dataSets_)
    if (!set.alias.empty() && sameName(set.alias, aliasOrName) && !set.name.empty())
      return set.name;
  // Bands may name a query by its component name rather than its UserName.
  for (const DesignQuerySource& query : queries_)
    if (sameName(query.name, aliasOrName)) return query.dataSetName;
  return std::string(aliasOrName);
}

namespace {

// The page, band or object element with this Name.
pugi::xml_node findNamed(const pugi::xml_document& document, std::string_view name) {
  // An empty name returns the null node at once rather than matching an unnamed element.
  if (name.empty()) return {};
  const pugi::xml_node root = document.document_element();
  for (pugi::xml_node page : root.children("TfrxReportPage")) {
    if (sameName(attr(page, "Name"), name)) return page;
    // Only three levels are searched: pages, their direct children and those children's direct
    // children.
    for (pugi::xml_node band : page.children()) {
      if (sameName(attr(band, "Name"), name)) return band;
      for (pugi::xml_node object : band.children())
        if (sameName(attr(object, "Name"), name)) return object;
    }
  }
  return {};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> Design::objectProperties(
    std::string_view name) const {
  std::vector<std::pair<std::string, std::string>> properties;
  const pugi::xml_node node = findNamed(*document_, name);
  // An unknown name gives the null node, whose attribute range is empty, so the result is empty.
  for (pugi::xml_attribute a : node.attributes()) properties.emplace_back(a.name(), a.value());
  return properties;
}

bool Design::setObjectProperty(std::string_view objectName, std::string_view property,
                               std::string_view value) {
  // All validation happens before anything is written, so a rejected value leaves the document
  // untouched.
  if (!isEditableProperty(property)) return false;
  pugi::xml_node node = findNamed(*document_, objectName);
  if (!node) return false;
  double number = 0;
  const bool numeric = property == "Left" || property == "Top" || property == "Width" ||
                       property == "Height" || property == "Font.Size" ||
                       property == "Font.Height" || property == "Font.Style";
  // Numeric properties must parse fully as finite numbers; the number is kept for the Font.Height
  // update below.
  if (numeric && (!readDouble(value, number) || !std::isfinite(number))) return false;
  if (property == "DisplayFormat.Kind" && value != "fkText" && value != "fkNumeric" &&
      value != "fkDateTime" && value != "fkBoolean")
    return false;
  std::optional<Rgb> color;
  if (property == "Font.Color" && !readColor(value, color)) return false;
  const std::string key(property);
  pugi::xml_attribute attribute = node.attribute(key.c_str());
  // A property the element lacks is added as a new attribute.
  if (!attribute) attribute = node.append_attribute(key.c_str());
  attribute.set_value(std::string(value).c_str());
  // The height wins over the size when a file has both; keep them saying the same.
  if (property == "Font.Size" && node.attribute("Font.Height"))
    node.attribute("Font.Height")
        .set_value(std::to_string(-std::lround(number * 96.0 / 72.0)).c_str());
  // Rebuilding the model also replaces the old diagnostics; a Font.Size of 12 has by now set an
  // existing Font.Height to −16.
  readModel();
  return true;
}

std::string Design::toXml() const {
  std::ostringstream out;
  // Two-space indent, UTF-8 and no added XML declaration.
  document_->save(out, "  ", pugi::format_default | pugi::format_no_declaration,
                  pugi::encoding_utf8);
  return out.str();
}

bool Design::save(const std::filesystem::path& path) const {
  // Written beside the file and renamed, so a failed write leaves the old design whole.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::string xml = toXml();
    out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
    // A failed flush returns before the rename, so the existing design file is not replaced.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  // When the rename fails, the temporary copy is removed and the old file stays as it was.
  std::filesystem::remove(temporary, error);
  return false;
}

bool isEditableProperty(std::string_view property) {
  return std::find(std::begin(kEditableProperties), std::end(kEditableProperties), property) !=
         std::end(kEditableProperties);
}

DesignReadResult readDesign(std::string_view xml) {
  return DesignReader::read(xml);
}

DesignReadResult readDesignFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unopenable file yields no design and a message naming the path.
  if (!in) return {std::nullopt, "cannot open design file " + path.string()};
  std::string text;
  char buffer[65536];
  // Reads in 64 KiB chunks, the final partial one included through gcount, and stops as soon as
  // the size cap is passed instead of reading on.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes)
      return {std::nullopt,
              "design file larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"};
  }
  DesignReadResult result = readDesign(text);
  // Only errors from reading the text get the file name in front here.
  if (!result.design) result.error = path.filename().string() + ": " + result.error;
  return result;
}

}  // namespace zt::print
