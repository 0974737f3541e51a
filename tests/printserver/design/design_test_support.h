#pragma once
// Small builders shared by the design tests: design XML around a few bands, data sets from rows,
// and the texts a laid-out page carries.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "printserver/core/report_data.h"
#include "printserver/design/design.h"
#include "printserver/design/page_items.h"

namespace zt::print::testing {

// A design with one report page (attributes `pageAttributes`) holding `bands`; `head` goes
// before the page (Datasets, Variables).
inline std::string designXml(std::string_view bands, std::string_view pageAttributes = "",
                             std::string_view head = "") {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"1\">") +
         std::string(head) + "<TfrxReportPage Name=\"Page1\" " + std::string(pageAttributes) + ">" +
         std::string(bands) + "</TfrxReportPage></TfrxReport>";
}

// Reads `xml`, failing the test when it is not a design.
inline Design readOrFail(const std::string& xml) {
  DesignReadResult result = readDesign(xml);
  if (!result.design) throw std::runtime_error("design not read: " + result.error);
  return std::move(*result.design);
}

inline DataSet& addDataSet(ReportData& data, std::string name, std::vector<std::string> fields) {
  data.dataSets.push_back({std::move(name), std::move(fields), {}});
  return data.dataSets.back();
}

inline std::vector<std::string> textsOf(const LaidOutPage& page) {
  std::vector<std::string> texts;
  for (const PageItem& item : page.items)
    if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(text->text);
  return texts;
}

inline std::vector<std::string> textsOf(const LaidOutReport& report) {
  std::vector<std::string> texts;
  for (const LaidOutPage& page : report.pages)
    for (std::string& text : textsOf(page)) texts.push_back(std::move(text));
  return texts;
}

// The first text item whose text is `text`, nullptr when there is none.
inline const TextItem* findText(const LaidOutPage& page, std::string_view text) {
  for (const PageItem& item : page.items)
    if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text) return t;
  return nullptr;
}

inline int countText(const LaidOutReport& report, std::string_view text) {
  int count = 0;
  for (const LaidOutPage& page : report.pages)
    for (const std::string& t : textsOf(page)) count += t == text ? 1 : 0;
  return count;
}

}  // namespace zt::print::testing
