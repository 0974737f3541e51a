#pragma once
// The expressions of design texts: "[...]" in a memo holds an expression over data fields
// (Set."FIELD" or <Set."FIELD">), variables (NAME or <NAME>), numbers, 'texts', + - * /,
// comparisons, IIF and a small set of functions. Parsing gives a tree; evaluating asks an
// EvalContext for fields, variables, page numbers and aggregates.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "printserver/design/diagnostics.h"
#include "printserver/design/value_format.h"

namespace zt::print {

// Thrown while evaluating when an expression cannot give a value; the text it sits in prints
// the bracket as empty and the message goes to the diagnostics.
struct EvalError {
  std::string message;
};

struct Expr {
  enum class Kind { Literal, Field, Variable, Unary, Binary, Call };
  Kind kind = Kind::Literal;
  ExprValue literal;
  std::string name;   // data set, variable, operator or function
  std::string field;  // of a Field
  std::vector<Expr> args;
};

enum class AggregateKind { Sum, Count };

// Parsed expressions by their text, so a band printed for every row parses its texts once.
class ExpressionCache {
 public:
  // The tree of `text`, or nullptr with `error` set when it does not parse.
  const Expr* parse(std::string_view text, std::string& error);
  // Changes whenever earlier trees are dropped (and their addresses may be reused).
  std::size_t generation() const { return generation_; }

 private:
  struct Entry {
    std::optional<Expr> expr;
    std::string error;
  };
  std::unordered_map<std::string, Entry> entries_;
  std::size_t generation_ = 0;
};

class EvalContext {
 public:
  virtual ~EvalContext() = default;
  // Each throws EvalError for what it does not know.
  virtual ExprValue field(std::string_view dataSet, std::string_view field) = 0;
  // Variables and system names (Page#, TotalPages#, Line#).
  virtual ExprValue variable(std::string_view name) = 0;
  // SUM(arg[, band]) or COUNT(band); `band` empty when not named.
  virtual ExprValue aggregate(AggregateKind kind, const Expr* arg, std::string_view band) = 0;
  // The wire date of now, for Date, Time and Now.
  virtual double now() = 0;
  // Where evaluateText and expandText keep parsed texts; none by default.
  virtual ExpressionCache* cache() { return nullptr; }
};

// nullopt with `error` set when the text is not an expression of the subset.
std::optional<Expr> parseExpression(std::string_view text, std::string& error);

ExprValue evaluate(const Expr& expr, EvalContext& context);

// Parses and evaluates; an error goes to `diagnostics` (prefixed with `where`) and gives nullopt.
std::optional<ExprValue> evaluateText(std::string_view text, EvalContext& context,
                                      Diagnostics& diagnostics, std::string_view where);

// A memo text with its "[...]" expressions replaced by their formatted values.
std::string expandText(std::string_view text, EvalContext& context, const DisplayFormat& format,
                       bool hideZeros, Diagnostics& diagnostics, std::string_view where);

// True when the text mentions the system name (e.g. "TotalPages#"), ignoring case.
bool mentionsName(std::string_view text, std::string_view name);

}  // namespace zt::print
