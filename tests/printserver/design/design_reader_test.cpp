/*
 * Tests that readDesign turns report-design XML into the Design model, and that edits made through
 * setObjectProperty survive a save. The reading tests feed small designs built by designXml and
 * check pixels converted to millimetres, BGR colours, band order, hex-encoded pictures and clamped
 * sizes. Each unsupported or out-of-range input is recorded in readDiagnostics while reading still
 * succeeds. The saving tests read one editable design, change properties, write it with save or
 * toXml, read it back and compare; refused edits must leave the XML unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "design_test_support.h"
#include "printserver/design/design.h"

namespace zt::print {
namespace {

using testing::designXml;
using testing::readOrFail;

TEST(DesignReader, TextThatIsNotADesignGivesAClearError) {
  // Each input yields no design and an error fragment. Empty XML, truncated XML and binary bytes
  // do not parse; the third string is built with length 10 so its NUL byte is kept. A well-formed
  // non-report root is not a design, and a report with no page is refused for that.
  const std::pair<std::string, const char*> cases[] = {
      {"", "does not parse"},
      {"<TfrxReport><TfrxReportPage>", "does not parse"},
      {std::string("\x00\xFF\x13garbage", 10), "does not parse"},
      {"<html><body/></html>", "not a report design"},
      {"<TfrxReport Version=\"1\"/>", "no report page"},
  };
  for (const auto& [xml, error] : cases) {
    const DesignReadResult result = readDesign(xml);
    EXPECT_FALSE(result.design);
    EXPECT_NE(result.error.find(error), std::string::npos) << result.error;
  }
  // A file that cannot be opened gives its own error, not a parse error.
  const DesignReadResult missing = readDesignFile("/nonexistent/Yok.Fr3");
  EXPECT_FALSE(missing.design);
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos);
}

TEST(DesignReader, ReadsPagesInMillimetresAndSwapsForLandscape) {
  // Paper sizes are given portrait. With poLandscape the reader swaps them, so width becomes 297
  // mm and height 210 mm, while the margins are taken as millimetres without conversion.
  const Design design = readOrFail(designXml(
      "",
      "PaperWidth=\"210\" PaperHeight=\"297\" Orientation=\"poLandscape\" LeftMargin=\"5\" "
      "RightMargin=\"6\" TopMargin=\"7\" BottomMargin=\"8\""));
  ASSERT_EQ(design.pages().size(), 1u);
  const DesignPage& page = design.pages()[0];
  EXPECT_DOUBLE_EQ(page.widthMm, 297);
  EXPECT_DOUBLE_EQ(page.heightMm, 210);
  EXPECT_TRUE(page.landscape);
  EXPECT_DOUBLE_EQ(page.leftMarginMm, 5);
  EXPECT_DOUBLE_EQ(page.rightMarginMm, 6);
  EXPECT_DOUBLE_EQ(page.topMarginMm, 7);
  EXPECT_DOUBLE_EQ(page.bottomMarginMm, 8);
}

TEST(DesignReader, ReadsEveryMemoAttributeOfTheSubset) {
  // Positions are pixels at kPixelsPerMm, so 37.795 becomes 10 mm, 7.559 becomes 2 mm, 75.59
  // becomes 20 mm and 18.8975 becomes 5 mm. The band's and memo's DataSet is a component name,
  // resolved through the Datasets item to Fatura Detay.
  const Design design = readOrFail(designXml(
      "<TfrxMasterData Name=\"MasterData1\" Top=\"10\" Height=\"37.795\" "
      "DataSet=\"frxDBDataset1\">"
      "<TfrxMemoView Name=\"Memo1\" Left=\"37.795\" Top=\"7.559\" Width=\"75.59\" "
      "Height=\"18.8975\" Text=\"a&#13;&#10;b\" Font.Name=\"Tahoma\" Font.Height=\"-16\" "
      "Font.Style=\"7\" Font.Color=\"255\" HAlign=\"haRight\" VAlign=\"vaBottom\" "
      "WordWrap=\"False\" Color=\"clSilver\" Frame.Typ=\"5\" Frame.Width=\"2\" "
      "Frame.Color=\"16711680\" DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\" "
      "DisplayFormat.DecimalSeparator=\".\" DisplayFormat.ThousandSeparator=\" \" "
      "HideZeros=\"True\" AllowExpressions=\"False\" Rotation=\"90\" GapX=\"7.559\" GapY=\"0\" "
      "DataSet=\"frxDBDataset1\" "
      "DataField=\"CINSI\"/>"
      "<TfrxSysMemoView Name=\"Memo2\" Font.Size=\"12\" Text=\"x\"/>"
      "</TfrxMasterData>",
      "", "<Datasets><item DataSet=\"frxDBDataset1\" DataSetName=\"Fatura Detay\"/></Datasets>"));
  EXPECT_TRUE(design.readDiagnostics().empty()) << design.readDiagnostics().messages().front();
  const Band& band = design.pages()[0].bands.at(0);
  EXPECT_EQ(band.kind, BandKind::MasterData);
  EXPECT_EQ(band.dataSet, "Fatura Detay");
  EXPECT_NEAR(band.heightMm, 10, 1e-3);
  const DesignObject& memo = band.objects.at(0);
  EXPECT_EQ(memo.kind, ObjectKind::Memo);
  EXPECT_NEAR(memo.rect.left, 10, 1e-3);
  EXPECT_NEAR(memo.rect.top, 2, 1e-3);
  EXPECT_NEAR(memo.rect.width, 20, 1e-3);
  EXPECT_NEAR(memo.rect.height, 5, 1e-3);
  EXPECT_EQ(memo.text, "a\r\nb");
  // Font.Height -16 pixels gives 12 points (16 × 72 / 96). Font.Style 7 sets the first three style
  // flags and leaves the fourth clear. Font.Color 255, read as BGR, becomes 0xFF0000.
  EXPECT_EQ(memo.font, (FontSpec{"Tahoma", 12, true, true, true, false, 0xFF0000}));
  EXPECT_EQ(memo.hAlign, HAlign::Right);
  EXPECT_EQ(memo.vAlign, VAlign::Bottom);
  EXPECT_FALSE(memo.wordWrap);
  EXPECT_EQ(memo.fill, Rgb{0xC0C0C0});
  // Frame.Typ 5 sets bits 1 and 4, which come out as the left and top edges; right and bottom stay
  // off.
  EXPECT_TRUE(memo.frame.left && memo.frame.top && !memo.frame.right && !memo.frame.bottom);
  // Frame.Width is in pixels too: 2 px is 2 × 25.4 / 96 mm.
  EXPECT_NEAR(memo.frame.widthMm, 2 * 25.4 / 96, 1e-9);
  EXPECT_EQ(memo.frame.color, Rgb{0x0000FF});
  EXPECT_EQ(memo.displayFormat.kind, DisplayFormat::Kind::Numeric);
  EXPECT_EQ(memo.displayFormat.formatStr, "%2.2n");
  EXPECT_EQ(memo.displayFormat.decimalSeparator, ".");
  EXPECT_EQ(memo.displayFormat.thousandSeparator, " ");
  EXPECT_TRUE(memo.hideZeros);
  EXPECT_FALSE(memo.allowExpressions);
  EXPECT_EQ(memo.rotationDegrees, 90);
  EXPECT_EQ(memo.dataSet, "Fatura Detay");
  EXPECT_EQ(memo.dataField, "CINSI");
  EXPECT_NEAR(memo.gapXMm, 2, 1e-3);
  EXPECT_EQ(memo.gapYMm, 0);
  // TfrxSysMemoView is read as a plain memo. Font.Size is taken as points directly, and with
  // nothing else set it gets Arial, word wrap on and no fill.
  const DesignObject& sysMemo = band.objects.at(1);
  EXPECT_EQ(sysMemo.kind, ObjectKind::Memo);
  EXPECT_DOUBLE_EQ(sysMemo.font.pointSize, 12);
  EXPECT_EQ(sysMemo.font.family, "Arial");
  EXPECT_TRUE(sysMemo.wordWrap);
  EXPECT_FALSE(sysMemo.fill);
  EXPECT_NEAR(sysMemo.gapXMm, 2 * 25.4 / 96, 1e-9);  // the defaults: 2 and 1 pixels
  EXPECT_NEAR(sysMemo.gapYMm, 25.4 / 96, 1e-9);
}

TEST(DesignReader, ColoursAreBgrNumbersOrNames) {
  // Numbers are read as BGR, so 255 becomes 0xFF0000 and 16711680 becomes 0x0000FF. Names match
  // without regard to case, as clwhite shows. clNone and 536870911 both give no fill.
  const std::pair<const char*, std::optional<Rgb>> cases[] = {
      {"0", 0x000000},          {"255", 0xFF0000},           {"16711680", 0x0000FF},
      {"32768", 0x008000},      {"8421376", 0x008080},       {"clNavy", 0x000080},
      {"clSilver", 0xC0C0C0},   {"clwhite", 0xFFFFFF},       {"clRed", 0xFF0000},
      {"clNone", std::nullopt}, {"536870911", std::nullopt},
  };
  for (const auto& [text, rgb] : cases) {
    const Design design = readOrFail(
        designXml("<TfrxReportTitle Name=\"T\" Height=\"10\"><TfrxMemoView Name=\"M\" Color=\"" +
                  std::string(text) + "\"/></TfrxReportTitle>"));
    EXPECT_EQ(design.pages()[0].bands[0].objects[0].fill, rgb) << text;
  }
  // An unknown colour is reported by its text in readDiagnostics, but the design is still read.
  const Design odd =
      readOrFail(designXml("<TfrxReportTitle Name=\"T\"><TfrxMemoView Name=\"M\" "
                           "Color=\"purplish\"/></TfrxReportTitle>"));
  EXPECT_TRUE(odd.readDiagnostics().mentions("purplish"));
}

TEST(DesignReader, DataSetsVariablesAndBandOrder) {
  // Bands are listed by their Top, not by their order in the XML, and the TfrxDataPage inside the
  // page is not counted as a band.
  const Design design = readOrFail(
      designXml("<TfrxReportSummary Name=\"Summary\" Top=\"300\"/>"
                "<TfrxMasterData Name=\"Rows\" Top=\"100\" DataSetName=\"Fatura Detay\"/>"
                "<TfrxReportTitle Name=\"Title\" Top=\"0\"/>"
                "<TfrxMasterData Name=\"Counted\" Top=\"200\" RowCount=\"3\"/>"
                "<TfrxDataPage Name=\"Data\"/>",
                "",
                "<Datasets><item DataSet=\"frxDBDataset1\" DataSetName=\"Cari Kart\"/></Datasets>"
                "<Variables><item Name=\" Etiket\"/><item Name=\"STOKKODU\" Value=\"'X'\"/>"
                "<item Name=\"FIYATI\"/></Variables>"));
  EXPECT_TRUE(design.readDiagnostics().empty());
  std::vector<std::string> names;
  for (const Band& band : design.pages()[0].bands) names.push_back(band.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Title", "Rows", "Counted", "Summary"}));
  // After sorting, bands[2] is Counted, and it keeps its RowCount.
  EXPECT_EQ(design.pages()[0].bands[2].rowCount, 3);
  // Variable lookups ignore case. A name stored with a leading space is found neither with the
  // space nor without it.
  EXPECT_TRUE(design.hasVariable("STOKKODU"));
  EXPECT_TRUE(design.hasVariable("stokkodu"));
  EXPECT_TRUE(design.hasVariable("FIYATI"));
  EXPECT_FALSE(design.hasVariable("Etiket"));
  EXPECT_FALSE(design.hasVariable(" Etiket"));
  EXPECT_EQ(design.variables()[0].expression, "'X'");
  // Maps a Datasets component name, in any case, to its DataSetName, and returns a name that is
  // already a data set name unchanged.
  EXPECT_EQ(design.resolveDataSet("frxdbdataset1"), "Cari Kart");
  EXPECT_EQ(design.resolveDataSet("Fatura Detay"), "Fatura Detay");
}

TEST(DesignReader, ConstructsOutsideTheSubsetAreNamedAndLeftOut) {
  // Script text, a dialog page, a detail band, rich and cross views, an unsupported barcode type,
  // an unsupported shape and rotation 45 must each be named in readDiagnostics.
  const Design design = readOrFail(
      "<TfrxReport ScriptText.Text=\"begin ShowMessage('x'); end.\">"
      "<TfrxDialogPage Name=\"Dialog1\"/>"
      "<TfrxReportPage Name=\"Page1\">"
      "<TfrxDetailData Name=\"Detail1\"/>"
      "<TfrxMasterData Name=\"MasterData1\" RowCount=\"1\">"
      "<TfrxRichView Name=\"Rich1\"/><TfrxCrossView Name=\"Cross1\"/>"
      "<TfrxBarCodeView Name=\"Bar1\" BarType=\"bcCodeMSI\"/>"
      "<TfrxShapeView Name=\"Shape1\" Shape=\"skDiagonal1\"/>"
      "<TfrxMemoView Name=\"Memo1\" Rotation=\"45\"/>"
      "</TfrxMasterData></TfrxReportPage></TfrxReport>");
  for (const char* name : {"script", "Dialog1", "Detail1", "Rich1", "Cross1", "bcCodeMSI",
                           "skDiagonal1", "rotation 45"})
    EXPECT_TRUE(design.readDiagnostics().mentions(name)) << name;
  const Band& band = design.pages()[0].bands.at(0);
  // The unsupported barcode and the rich and cross views are dropped, the unknown shape falls back
  // to a rectangle, and the memo's rotation becomes 0.
  ASSERT_EQ(band.objects.size(), 2u);  // the shape and the memo
  EXPECT_EQ(band.objects[0].shape, ShapeKind::Rectangle);
  EXPECT_EQ(band.objects[1].rotationDegrees, 0);

  // Script text made only of begin, blank lines and end counts as no script and raises nothing.
  const Design quiet = readOrFail(
      "<TfrxReport "
      "ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\"><TfrxReportPage/></TfrxReport>");
  EXPECT_TRUE(quiet.readDiagnostics().empty());
}

TEST(DesignReader, AbsurdSizesAreClampedAndNamed) {
  // Each bad number is clamped and reported by object and attribute. Paper width is cut to 5000
  // mm, a negative paper height rises to 10 mm, and the top margin is held to half the height.
  // Band height is held to 20000 px, RowCount to 100000, and non-numeric or negative memo sizes
  // and positions become 0.
  const Design design = readOrFail(
      designXml("<TfrxMasterData Name=\"MasterData1\" Height=\"1e300\" RowCount=\"999999999\">"
                "<TfrxMemoView Name=\"Wide\" Width=\"-50\" Height=\"nan\" Left=\"abc\" "
                "Font.Height=\"-90000\"/>"
                "</TfrxMasterData>",
                "PaperWidth=\"100000\" PaperHeight=\"-3\" TopMargin=\"500\""));
  const DesignPage& page = design.pages()[0];
  EXPECT_DOUBLE_EQ(page.widthMm, 5000);
  EXPECT_DOUBLE_EQ(page.heightMm, 10);
  EXPECT_LE(page.topMarginMm, page.heightMm / 2);
  const Band& band = page.bands[0];
  EXPECT_LE(band.heightMm, 20000 / kPixelsPerMm + 1e-9);
  EXPECT_EQ(band.rowCount, 100000);
  const DesignObject& memo = band.objects[0];
  EXPECT_EQ(memo.rect.width, 0);
  EXPECT_EQ(memo.rect.height, 0);
  EXPECT_EQ(memo.rect.left, 0);
  // Font.Height -90000 pixels would be 67500 points; it is held to at most 1000.
  EXPECT_LE(memo.font.pointSize, 1000);
  for (const char* fragment : {"Wide: Width -50", "Wide: Height", "Wide: Left", "PaperWidth",
                               "PaperHeight", "TopMargin", "RowCount", "MasterData1: Height"})
    EXPECT_TRUE(design.readDiagnostics().mentions(fragment)) << fragment;
}

// Uppercase hexadecimal, high nibble first, two digits per byte, as Picture.PropData is given in
// these cases.
std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

// Prefixes the body with one byte holding the class name's length, then the name. The cast keeps
// only the low byte, so names must be shorter than 256.
std::string classed(std::string_view className, std::string_view body) {
  return std::string(1, static_cast<char>(className.size())) + std::string(className) +
         std::string(body);
}

TEST(DesignReader, PicturesDecodeTheirClassedImageBytes) {
  // Strings built with an explicit length keep their embedded NUL bytes.
  const std::string bmp("BM\x06\x00\x00\x00rest", 10);
  const std::string png = "\x89PNG\r\n\x1a\nchunk";
  const std::string bitmapLength = std::string("\x0A\x00\x00\x00", 4);
  struct Case {
    std::string data;
    std::string bytes;  // empty: left blank with a diagnostic
  };
  // Bitmap, PNG and JPEG classes give back their image bytes. The TBitmap case with different
  // leading four bytes, the metafile class, odd-length hex, non-hex text and the last malformed
  // string all give no bytes.
  const Case cases[] = {
      {hex(classed("TBitmap", bitmapLength + bmp)), bmp},
      {hex(classed("TPngImage", png)), png},
      {hex(classed("TdxPNGImage", png)), png},
      {hex(classed("TJPEGImage", "\xFF\xD8\xFF\xE0jfif")), "\xFF\xD8\xFF\xE0jfif"},
      {hex(classed("TBitmap", std::string("\xFF\x00\x00\x00", 4) + bmp)), ""},
      {hex(classed("TMetafile", "\x01\x00\x09\x00")), ""},
      {hex(classed("TPngImage", png)).substr(1), ""},
      {"ZZ", ""},
      {"05414243", ""},
  };
  for (const Case& c : cases) {
    const Design design = readOrFail(
        designXml("<TfrxReportTitle Name=\"T\"><TfrxPictureView Name=\"Pic\" Picture.PropData=\"" +
                  c.data + "\" KeepAspectRatio=\"False\" Center=\"True\"/></TfrxReportTitle>"));
    const DesignObject& picture = design.pages()[0].bands[0].objects.at(0);
    EXPECT_EQ(picture.pictureBytes, c.bytes) << c.data;
    // A picture left blank must be named in readDiagnostics, and a decoded one must not be.
    EXPECT_EQ(design.readDiagnostics().mentions("Pic"), c.bytes.empty()) << c.data;
    EXPECT_FALSE(picture.keepAspectRatio);
    EXPECT_TRUE(picture.center);
  }
}

TEST(DesignReader, BarcodesLinesAndShapes) {
  // Barcode types map to BarcodeKind, the content comes from Expression with its entities decoded
  // or from Text, and ShowText and Rotation are kept.
  const Design design = readOrFail(designXml(
      "<TfrxReportTitle Name=\"T\">"
      "<TfrxBarCodeView Name=\"B1\" BarType=\"bcCodeEAN13\" Expression=\"&lt;BARKOD&gt;\" "
      "ShowText=\"False\" Rotation=\"270\"/>"
      "<TfrxBarCodeView Name=\"B2\" BarType=\"bcCode128C\" Text=\"[X]\"/>"
      "<TfrxBarCodeView Name=\"B3\" BarType=\"bcCode2_5_interleaved\"/>"
      "<TfrxLineView Name=\"L1\" Width=\"-37.795\" Height=\"37.795\" Diagonal=\"True\"/>"
      "<TfrxShapeView Name=\"S1\" Shape=\"skEllipse\" Color=\"clYellow\" Frame.Width=\"3\"/>"
      "</TfrxReportTitle>"));
  const auto& objects = design.pages()[0].bands[0].objects;
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0].barcodeKind, BarcodeKind::Ean13);
  EXPECT_EQ(objects[0].expression, "<BARKOD>");
  EXPECT_FALSE(objects[0].showText);
  EXPECT_EQ(objects[0].rotationDegrees, 270);
  EXPECT_EQ(objects[1].barcodeKind, BarcodeKind::Code128);
  EXPECT_EQ(objects[1].text, "[X]");
  EXPECT_EQ(objects[2].barcodeKind, BarcodeKind::Interleaved2of5);
  EXPECT_TRUE(objects[3].diagonal);
  // A line keeps its negative width (-37.795 px gives -10 mm), unlike a memo, whose negative width
  // is clamped to 0.
  EXPECT_NEAR(objects[3].rect.width, -10, 1e-3);
  EXPECT_EQ(objects[4].shape, ShapeKind::Ellipse);
  EXPECT_EQ(objects[4].fill, Rgb{0xFFFF00});
  // Frame.Width 3 px divided by kPixelsPerMm.
  EXPECT_NEAR(objects[4].frame.widthMm, 3 / kPixelsPerMm, 1e-9);
}

// A design holding parts the model does not print: a style, a Formats child in the memo, a rich
// view with an extra child element, and the XML declaration. The saving tests check that each of
// them survives.
const char* kEditable =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<TfrxReport Version=\"6\"><Styles><item Name=\"Kalın\" Font.Style=\"1\"/></Styles>"
    "<TfrxReportPage Name=\"Page1\">"
    "<TfrxReportTitle Name=\"ReportTitle1\" Height=\"40\">"
    "<TfrxMemoView Name=\"Memo1\" Left=\"10\" Text=\"Eski&#13;&#10;metin\" Font.Height=\"-13\">"
    "<Formats><item/></Formats></TfrxMemoView>"
    "<TfrxRichView Name=\"Rich1\" RichEdit=\"{\\rtf1 x}\"><Extra a=\"&lt;1&gt;\"/></TfrxRichView>"
    "</TfrxReportTitle></TfrxReportPage></TfrxReport>";

TEST(DesignSaving, ChangedPropertiesSurviveASaveAndEverythingElseStays) {
  Design design = readOrFail(kEditable);
  // Object names match without regard to case (memo1), and each accepted change returns true.
  EXPECT_TRUE(design.setObjectProperty("Memo1", "Text", "Yeni [X]"));
  EXPECT_TRUE(design.setObjectProperty("memo1", "Left", "75.59"));
  EXPECT_TRUE(design.setObjectProperty("Memo1", "DisplayFormat.Kind", "fkNumeric"));
  EXPECT_TRUE(design.setObjectProperty("Memo1", "DisplayFormat.FormatStr", "#,##0.00"));
  // Font.Size is in points; the saved Font.Height must follow it, or the reread point size would
  // not be 15.
  EXPECT_TRUE(design.setObjectProperty("Memo1", "Font.Size", "15"));
  EXPECT_TRUE(design.setObjectProperty("Memo1", "Font.Color", "clRed"));
  EXPECT_TRUE(design.setObjectProperty("ReportTitle1", "Height", "60"));
  // The model follows at once.
  EXPECT_EQ(design.pages()[0].bands[0].objects[0].text, "Yeni [X]");

  // The file is removed right after rereading and before any assertion on the result, so a failing
  // assertion leaves no file behind.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "zt_design_saving_test.Fr3";
  ASSERT_TRUE(design.save(path));
  const DesignReadResult reread = readDesignFile(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(reread.design) << reread.error;
  const Band& band = reread.design->pages()[0].bands[0];
  const DesignObject& memo = band.objects.at(0);
  EXPECT_EQ(memo.text, "Yeni [X]");
  // Left 75.59 px reads back as 20 mm.
  EXPECT_NEAR(memo.rect.left, 20, 1e-3);
  EXPECT_EQ(memo.displayFormat.kind, DisplayFormat::Kind::Numeric);
  EXPECT_EQ(memo.displayFormat.formatStr, "#,##0.00");
  EXPECT_NEAR(memo.font.pointSize, 15, 0.01);  // Font.Height was kept in step
  EXPECT_EQ(memo.font.color, Rgb{0xFF0000});
  EXPECT_NEAR(band.heightMm, 60 / kPixelsPerMm, 1e-9);

  // What this program does not print is still there, attribute for attribute.
  const std::string xml = reread.design->toXml();
  EXPECT_NE(xml.find("<Styles>"), std::string::npos);
  EXPECT_NE(xml.find("Name=\"Kalın\""), std::string::npos);
  EXPECT_NE(xml.find("RichEdit=\"{\\rtf1 x}\""), std::string::npos);
  EXPECT_NE(xml.find("<Extra a=\"&lt;1"), std::string::npos);
  EXPECT_NE(xml.find("<Formats>"), std::string::npos);
  EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);
  // Lists the element's attributes in XML order, without its child elements, so Extra is absent.
  const auto rich = reread.design->objectProperties("Rich1");
  EXPECT_EQ(rich, (std::vector<std::pair<std::string, std::string>>{{"Name", "Rich1"},
                                                                    {"RichEdit", "{\\rtf1 x}"}}));
}

TEST(DesignSaving, AnUntouchedDesignKeepsLineBreaksInTexts) {
  const Design design = readOrFail(kEditable);
  // Reading the output of toXml and writing it again gives identical XML, and the CR LF in the
  // memo text survives the round trip.
  const Design again = readOrFail(design.toXml());
  EXPECT_EQ(again.pages()[0].bands[0].objects[0].text, "Eski\r\nmetin");
  EXPECT_EQ(again.toXml(), design.toXml());
}

TEST(DesignSaving, RefusesUnknownObjectsPropertiesAndValues) {
  Design design = readOrFail(kEditable);
  // Refused edits: an unknown object, a property outside the editable set, a rename, a non-numeric
  // or nan number, an unknown display-format kind, an unknown colour name, and an empty object
  // name.
  const std::tuple<const char*, const char*, const char*> refused[] = {
      {"Memo9", "Text", "x"},         {"Memo1", "Script", "x"},
      {"Memo1", "Name", "Memo2"},     {"Memo1", "Left", "sol"},
      {"Memo1", "Width", "nan"},      {"Memo1", "DisplayFormat.Kind", "fkMoney"},
      {"Memo1", "Font.Color", "mor"}, {"", "Text", "x"},
  };
  const std::string before = design.toXml();
  for (const auto& [object, property, value] : refused)
    EXPECT_FALSE(design.setObjectProperty(object, property, value)) << object << " " << property;
  // No refused edit may change the XML in any way.
  EXPECT_EQ(design.toXml(), before);
  EXPECT_TRUE(design.objectProperties("Memo9").empty());
}

}  // namespace
}  // namespace zt::print
