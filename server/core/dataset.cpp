/*
 * Converts a dataset field's optional value, held as integer, double or text, into text, integer,
 * float or day number, and finds fields by name ignoring ASCII case.
 */
#include "server/core/dataset.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "common/number_text.h"
#include "server/core/ascii_names.h"

namespace zt::core {
namespace {

// Accepts only text that from_chars reads in full: empty text, "12abc" or a leading space give
// nullopt.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int64_t roundToInteger(double value) {
  return static_cast<std::int64_t>(std::llround(value));
}

[[noreturn]] void throwNotNumber(const DatasetField& field, const std::string& text) {
  throw std::runtime_error("field " + field.name + ": '" + text + "' is not a number");
}

}  // namespace

std::string DatasetField::asText() const {
  // A null value reads as empty text here and as 0 in the numeric readers below.
  if (!value) return {};
  if (const auto* whole = std::get_if<std::int64_t>(&*value)) return formatInteger(*whole);
  if (const auto* number = std::get_if<double>(&*value)) return formatShortest(*number);
  return std::get<std::string>(*value);
}

std::int64_t DatasetField::asInteger() const {
  if (!value) return 0;
  if (const auto* whole = std::get_if<std::int64_t>(&*value)) return *whole;
  if (const auto* number = std::get_if<double>(&*value)) return roundToInteger(*number);
  const std::string& text = std::get<std::string>(*value);
  // Whole-number text is tried first so large integers are not rounded through a double; "2.5"
  // falls through to rounding and gives 3.
  if (const auto whole = parseWholeNumber(text)) return *whole;
  if (const auto number = parseNumber(text)) return roundToInteger(*number);
  throwNotNumber(*this, text);
}

double DatasetField::asFloat() const {
  if (!value) return 0;
  if (const auto* whole = std::get_if<std::int64_t>(&*value)) return static_cast<double>(*whole);
  if (const auto* number = std::get_if<double>(&*value)) return *number;
  const std::string& text = std::get<std::string>(*value);
  if (const auto number = parseNumber(text)) return *number;
  throwNotNumber(*this, text);
}

double DatasetField::asDateTime() const {
  // Text is refused even when it holds a number; integers and doubles go through asFloat as a day
  // number.
  if (value && std::holds_alternative<std::string>(*value)) {
    throw std::runtime_error("field " + name + ": text is not a day number");
  }
  return asFloat();
}

const DatasetField* Dataset::findField(std::string_view name) const {
  for (const DatasetField& field : fields) {
    // The first field whose name matches wins; nullptr when none does.
    if (sameName(field.name, name)) return &field;
  }
  return nullptr;
}

}  // namespace zt::core
