#pragma once
// The data a print job hands to its design: named data sets (tables of rows) and report
// variables. Names of data sets, fields and variables are matched without regard to case, as
// designs spell them in either.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zt::print {

// A date and time as the wire carries it: days since 30 December 1899, time of day as fraction.
struct DateTimeValue {
  double days = 0;
  friend bool operator==(const DateTimeValue&, const DateTimeValue&) = default;
};

// One field of one row, or a variable: nothing, a number, a text (UTF-8) or a date.
using Value = std::variant<std::monostate, double, std::string, DateTimeValue>;

struct DataSet {
  std::string name;                      // as offered to designs: "Fatura Detay"
  std::vector<std::string> fields;       // field names, in order
  std::vector<std::vector<Value>> rows;  // each row has one value per field

  // Index of `field`, nullopt when the data set has no such field.
  std::optional<std::size_t> fieldIndex(std::string_view field) const;
  // Appends a row of nulls and returns it for filling by fieldIndex.
  std::vector<Value>& appendRow();
};

struct Variable {
  std::string name;
  Value value;
};

struct ReportData {
  std::vector<DataSet> dataSets;
  std::vector<Variable> variables;

  const DataSet* findDataSet(std::string_view name) const;
  DataSet* findDataSet(std::string_view name);
  const Variable* findVariable(std::string_view name) const;
  // Sets (or adds) a variable.
  void setVariable(std::string_view name, Value value);
};

// Case-insensitive comparison for ASCII letters; other bytes (Turkish letters in UTF-8) must
// match exactly.
bool sameName(std::string_view a, std::string_view b);

}  // namespace zt::print
