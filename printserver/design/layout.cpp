/*
 * Turns a report design and its data into pages of positioned items. layoutReport first runs the
 * design's queries, if it has any, into a copy of the job data. A Layouter then walks each design
 * page: planPage sorts the bands by role, runMaster steps through a master band's rows and opens
 * and closes its groups, placeBody breaks pages, and emit turns band objects into page items. The
 * Layouter is also the EvalContext that expressions call back into for fields at each data set's
 * current row, for variables and page numbers, and for aggregates over the rows printed so far.
 * When an object mentions TotalPages#, layout runs twice, and the second pass is given the first
 * pass's page count.
 */
#include "printserver/design/layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <type_traits>

#include "common/wire_date.h"
#include "printserver/design/expression.h"

namespace zt::print {
namespace {

// Bounds a hostile design or data cannot push memory past.
constexpr std::size_t kMaxItems = 250'000;  // 25 a page on 10,000 pages
// How deep design variables may nest while evaluating one another; past this depth evaluation
// throws instead of recursing without end.
constexpr int kMaxVariableDepth = 8;
// When the running-total map grows past this size it is cleared on the next aggregate call, and
// totals are recounted from their scope start.
constexpr std::size_t kMaxAggregates = 10000;
// Design files round pixels to two decimals; a band meant to fill the page exactly still fits.
constexpr double kFitToleranceMm = 0.01;

// A master data band with the bands printed around it; once closeMaster has run, groupFooters has
// one slot per group header, index 0 being the outermost group.
struct MasterPlan {
  const Band* master = nullptr;
  const Band* header = nullptr;
  const Band* footer = nullptr;
  std::vector<const Band*> groupHeaders;  // outermost first
  std::vector<const Band*> groupFooters;  // per level, may be null
};

// One design page's bands sorted by role; masters keep page order.
struct PagePlan {
  const Band* title = nullptr;
  const Band* pageHeader = nullptr;
  const Band* pageFooter = nullptr;
  std::vector<const Band*> columnHeaders;
  std::vector<MasterPlan> masters;
  const Band* summary = nullptr;
};

// Header and group headers above a master band (after the previous master) belong to it; the
// first Footer below it and the group footers below it (innermost group first) too.
PagePlan planPage(const DesignPage& page, Diagnostics& diagnostics) {
  PagePlan plan;
  const Band* pendingHeader = nullptr;
  std::vector<const Band*> pendingGroups;
  std::vector<const Band*> footersAfter;
  // Reports a band that gets no place in the plan.
  const auto unused = [&](const Band* band, const char* what) {
    diagnostics.add(std::string(what) + " " + band->name + " has no master data band; not printed");
  };
  // Pairs the group footers seen since the last master with its groups, the first footer closing
  // the innermost level. With groups A and B and footers F1 then F2, F1 closes B (slot 1) and F2
  // closes A (slot 0); a third footer is reported unused.
  const auto closeMaster = [&]() {
    if (plan.masters.empty()) return;
    MasterPlan& master = plan.masters.back();
    const std::size_t levels = master.groupHeaders.size();
    // Levels without a footer stay null, and closeGroups skips them.
    master.groupFooters.assign(levels, nullptr);
    std::size_t next = 0;
    for (const Band* footer : footersAfter) {
      if (next < levels)
        master.groupFooters[levels - 1 - next++] = footer;
      else
        unused(footer, "group footer");
    }
    footersAfter.clear();
  };
  // Bands a page has once: a second one is named and left out.
  const auto once = [&](const Band*& slot, const Band& band) {
    if (slot)
      diagnostics.add("a second " +
                      std::string(band.kind == BandKind::ReportTitle  ? "title"
                                  : band.kind == BandKind::PageHeader ? "page header"
                                  : band.kind == BandKind::PageFooter ? "page footer"
                                                                      : "summary") +
                      " " + band.name + " is not printed");
    else
      slot = &band;
  };
  // Band order decides which header, group bands and footers belong to which master.
  for (const Band& band : page.bands) {
    switch (band.kind) {
      case BandKind::ReportTitle:
        once(plan.title, band);
        break;
      case BandKind::PageHeader:
        once(plan.pageHeader, band);
        break;
      case BandKind::PageFooter:
        once(plan.pageFooter, band);
        break;
      case BandKind::ColumnHeader:
        plan.columnHeaders.push_back(&band);
        break;
      case BandKind::ReportSummary:
        once(plan.summary, band);
        break;
      // Only the last Header before a master is kept; an earlier one is reported.
      case BandKind::Header:
        if (pendingHeader) unused(pendingHeader, "header");
        pendingHeader = &band;
        break;
      // Group headers gather until the next master takes them all; the first one met becomes the
      // outermost level.
      case BandKind::GroupHeader:
        pendingGroups.push_back(&band);
        break;
      case BandKind::MasterData:
        // The previous master is closed first, so group footers seen since then attach to it and
        // not to the new one.
        closeMaster();
        plan.masters.push_back({&band, pendingHeader, nullptr, std::move(pendingGroups), {}});
        pendingHeader = nullptr;
        // Puts the moved-from vector in a known empty state before the next master gathers groups.
        pendingGroups.clear();
        break;
      case BandKind::Footer:
        // A Footer goes to the latest master only while that master has none; a second one, or one
        // before any master, is reported.
        if (!plan.masters.empty() && !plan.masters.back().footer)
          plan.masters.back().footer = &band;
        else
          unused(&band, "footer");
        break;
      case BandKind::GroupFooter:
        if (plan.masters.empty())
          unused(&band, "group footer");
        else
          footersAfter.push_back(&band);
        break;
    }
  }
  // Closes the last master, then reports headers and group headers left after it.
  closeMaster();
  if (pendingHeader) unused(pendingHeader, "header");
  for (const Band* group : pendingGroups) unused(group, "group header");
  return plan;
}

// Scans the text and expression of every object on every band of every page.
bool designMentions(const Design& design, std::string_view name) {
  for (const DesignPage& page : design.pages())
    for (const Band& band : page.bands)
      for (const DesignObject& object : band.objects)
        if (mentionsName(object.text, name) || mentionsName(object.expression, name)) return true;
  return false;
}

// Turns CR LF pairs and lone CRs into LF, so "a\r\nb\rc" becomes "a\nb\nc".
std::string lineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Holds the whole state of one layout pass; run is meant to be called once, since it moves the
// report out.
class Layouter final : public EvalContext {
 public:
  Layouter(const Design& design, const ReportData& data, Diagnostics& diagnostics,
           const LayoutOptions& options, double now, int totalPages)
      : design_(design),
        data_(data),
        diagnostics_(diagnostics),
        options_(options),
        now_(now),
        totalPages_(totalPages) {}

  // Each design page starts a new output page with its title, runs its masters in order, places
  // the summary and closes with the page footer.
  LaidOutReport run() {
    for (const DesignPage& page : design_.pages()) {
      if (stopped_) break;
      page_ = &page;
      scopeMaster_ = nullptr;
      plan_ = planPage(page, diagnostics_);
      // Aggregates without a band name fall back to this master outside any master's rows, for
      // example in the title or summary.
      firstMaster_ = plan_.masters.empty() ? nullptr : plan_.masters.front().master;
      startPage(plan_.title);
      for (const MasterPlan& master : plan_.masters) runMaster(master);
      if (plan_.summary) {
        scopeMaster_ = nullptr;
        // Scope All makes summary aggregates count from the first printed row.
        scope_ = Scope::All;
        placeBody(*plan_.summary);
      }
      finishPage();
    }
    return std::move(report_);
  }

  // Resolves the data set name through the design and reads the field at that set's cursor, which
  // is row 0 when nothing has moved it. A missing set or field throws; a row or column out of
  // range, as in an empty set, gives an empty value.
  ExprValue field(std::string_view dataSet, std::string_view name) override {
    const std::string setName = design_.resolveDataSet(dataSet);
    const DataSet* set = data_.findDataSet(setName);
    if (!set) throw EvalError{"data set '" + setName + "' is not provided"};
    const std::optional<std::size_t> index = set->fieldIndex(name);
    if (!index) throw EvalError{"unknown field " + setName + ".\"" + std::string(name) + "\""};
    const auto current = currentRow_.find(set);
    const std::size_t row = current == currentRow_.end() ? 0 : current->second;
    if (row >= set->rows.size() || *index >= set->rows[row].size()) return std::monostate{};
    return toExprValue(set->rows[row][*index]);
  }

  ExprValue variable(std::string_view name) override {
    // startPage pushes the page before emitting, so the page count so far is the current page's
    // 1-based number.
    if (sameName(name, "Page#")) return static_cast<double>(report_.pages.size());
    // On a first pass totalPages_ is 0, so this gives the pages laid out so far.
    if (sameName(name, "TotalPages#"))
      return static_cast<double>(totalPages_ > 0 ? static_cast<std::size_t>(totalPages_)
                                                 : report_.pages.size());
    if (sameName(name, "Line#")) return static_cast<double>(line_);
    // Job variables are looked up before the design's own variables.
    if (const Variable* given = data_.findVariable(name)) return toExprValue(given->value);
    for (const DesignVariable& own : design_.variables()) {
      if (!sameName(own.name, name)) continue;
      if (own.expression.empty()) return std::monostate{};
      // The depth check also ends a chain of distinct variables nested deeper than
      // kMaxVariableDepth, under the same message.
      if (variableDepth_ >= kMaxVariableDepth)
        throw EvalError{"variable " + own.name + " refers to itself"};
      std::string error;
      // Goes through cache_, so a variable used on every row parses once.
      const Expr* expr = cache_.parse(own.expression, error);
      if (!expr) throw EvalError{"variable " + own.name + ": " + error};
      ++variableDepth_;
      // Lowers the depth again even when evaluate throws.
      struct Leave {
        int& depth;
        ~Leave() { --depth; }
      } leave{variableDepth_};
      return evaluate(*expr, *this);
    }
    throw EvalError{"unknown variable " + std::string(name)};
  }

  // With a band name, the master is picked among this page's masters, the last match winning. Only
  // printed_ entries of that master count, starting at the group start, page start or 0, according
  // to scope_.
  ExprValue aggregate(AggregateKind kind, const Expr* arg, std::string_view bandName) override {
    const Band* master = scopeMaster_ ? scopeMaster_ : firstMaster_;
    if (!bandName.empty()) {
      master = nullptr;
      for (const MasterPlan& plan : plan_.masters)
        if (sameName(plan.master->name, bandName)) master = plan.master;
      if (!master) throw EvalError{"unknown master data band " + std::string(bandName)};
    }
    // A page without any master data band totals 0.
    if (!master) return 0.0;
    // Refused because an inner call would move the cursors and clear inAggregate_ in its own
    // Restore.
    if (inAggregate_) throw EvalError{"an aggregate inside an aggregate"};
    const std::size_t from = scope_ == Scope::Group  ? scopeStart_
                             : scope_ == Scope::Page ? pageStart_
                                                     : 0;
    // Totals grow with the rows printed; each (expression, band, scope start) keeps its running
    // total, so a running sum in a band printed per row costs one evaluation per row, not all.
    if (cache_.generation() != aggregateGeneration_ || aggregates_.size() > kMaxAggregates) {
      // Keys hold Expr addresses that a new cache generation may give to other trees, so every
      // stale total is dropped.
      aggregates_.clear();
      aggregateGeneration_ = cache_.generation();
    }
    // For example, a SUM in a group footer whose group began at printed_ entry 12 keys on from =
    // 12. Its first call counts entries 12 onward, and a later call for the same group counts only
    // the entries added since.
    AggregateState& state = aggregates_[AggregateKey{arg, master, from, kind}];
    // A new key starts counting at the scope start.
    state.next = std::max(state.next, from);
    const DataSet* set = master->dataSet.empty() ? nullptr : data_.findDataSet(master->dataSet);
    // Rows are visited by moving the data set's cursor; put it back however evaluation ends.
    struct Restore {
      Layouter& self;
      const DataSet* set;
      std::size_t row;
      int line;
      ~Restore() {
        if (set) self.currentRow_[set] = row;
        self.line_ = line;
        self.inAggregate_ = false;
      }
    } restore{*this, set, set ? currentRow_[set] : 0, line_};
    inAggregate_ = true;
    for (; state.next < printed_.size(); ++state.next) {
      const PrintedRow& printed = printed_[state.next];
      // Other masters' rows are passed over, but next still moves past them.
      if (printed.master != master) continue;
      if (kind == AggregateKind::Sum) {
        // SUM evaluates its argument with the cursor on the printed row and Line# set to that
        // row's 1-based number.
        if (set) currentRow_[set] = printed.row;
        line_ = static_cast<int>(printed.row + 1);
        const ExprValue value = evaluate(*arg, *this);
        // Numbers, and texts that parseNumber accepts, are added; any other value adds nothing but
        // is still counted.
        if (const auto* number = std::get_if<double>(&value)) {
          state.total += *number;
        } else if (const auto* text = std::get_if<std::string>(&value)) {
          double parsed = 0;
          if (parseNumber(*text, parsed)) state.total += parsed;
        }
      }
      ++state.count;
    }
    return kind == AggregateKind::Sum ? state.total : static_cast<double>(state.count);
  }

  double now() override { return now_; }
  ExpressionCache* cache() override { return &cache_; }

 private:
  // Which printed rows aggregates see: All from the first, Group from the open group's start, Page
  // from the current page's start.
  enum class Scope { All, Group, Page };
  // One master row placed on a page, in print order; row is the data set row, or the 0-based line
  // for a band without a set.
  struct PrintedRow {
    const Band* master;
    std::size_t row;
  };
  struct AggregateKey {
    const Expr* arg;
    const Band* master;
    std::size_t from;
    AggregateKind kind;
    auto operator<=>(const AggregateKey&) const = default;
  };
  struct AggregateState {
    std::size_t next = 0;  // first entry of printed_ not yet counted
    double total = 0;
    std::size_t count = 0;
  };

  // Rows come from the data set, or from rowCount for a band without one, negative counts giving
  // 0. A missing set is reported and nothing of this master prints. Each row evaluates every group
  // condition: the first level whose key changed restarts, along with all levels inside it. With
  // groups Country and City and rows (DE, Berlin), (DE, Bonn), (FR, Paris), row 1 closes and
  // reopens City, while row 2 closes City, then Country, and reopens both.
  void runMaster(const MasterPlan& plan) {
    const Band& master = *plan.master;
    const DataSet* set = nullptr;
    std::size_t rows = 0;
    if (!master.dataSet.empty()) {
      set = data_.findDataSet(master.dataSet);
      if (!set) {
        diagnostics_.add("data set '" + master.dataSet + "' of band " + master.name +
                         " is not provided; nothing printed");
        return;
      }
      rows = set->rows.size();
    } else {
      rows = static_cast<std::size_t>(std::max(master.rowCount, 0));
    }
    if (rows == 0) return;
    scopeMaster_ = &master;
    const auto moveTo = [&](std::size_t row) {
      if (set) currentRow_[set] = row;
      line_ = static_cast<int>(row + 1);
    };
    // The header is placed with the cursor on the first row, so it can show that row's fields.
    moveTo(0);
    scope_ = Scope::All;
    if (plan.header) placeBody(*plan.header);
    const std::size_t levels = plan.groupHeaders.size();
    std::vector<std::string> keys(levels);
    groupStart_.assign(levels, 0);
    const auto closeGroups = [&](std::size_t downTo) {
      // Closes groups innermost first, down to level downTo.
      for (std::size_t level = levels; level-- > downTo;) {
        if (!plan.groupFooters[level]) continue;
        scope_ = Scope::Group;
        scopeStart_ = groupStart_[level];
        placeBody(*plan.groupFooters[level]);
      }
    };
    for (std::size_t row = 0; row < rows && !stopped_; ++row) {
      moveTo(row);
      // A value of levels means that no group changed.
      std::size_t changed = levels;
      for (std::size_t level = 0; level < levels; ++level) {
        const Band& group = *plan.groupHeaders[level];
        const std::optional<ExprValue> value =
            evaluateText(group.condition, *this, diagnostics_, group.name);
        // A failing condition has already been reported and keys as an empty text.
        std::string key = value ? formatDefault(*value) : "";
        // Only the first changed level is kept; inner levels restart with it even when their own
        // keys are equal.
        if ((row == 0 || key != keys[level]) && changed == levels) changed = level;
        keys[level] = std::move(key);
      }
      // Row 0 has no earlier group to close.
      if (row > 0 && changed < levels) {
        moveTo(row - 1);  // footers show the group that ends
        closeGroups(changed);
        moveTo(row);
      }
      for (std::size_t level = changed; level < levels; ++level) {
        // A group counts from the next printed_ entry, so a SUM in the group header itself comes
        // out 0.
        groupStart_[level] = printed_.size();
        scope_ = Scope::Group;
        scopeStart_ = groupStart_[level];
        placeBody(*plan.groupHeaders[level]);
      }
      scope_ = Scope::All;
      const PrintedRow printed{&master, row};
      // placeBody records the row only after any page break, so it counts toward the new page's
      // Page scope and not the old page's footer.
      placeBody(master, &printed);
    }
    // The last row stays current for the group footers and the footer.
    moveTo(rows - 1);
    closeGroups(0);
    scope_ = Scope::All;
    if (plan.footer) placeBody(*plan.footer);
  }

  void startPage(const Band* title) {
    // Once the page limit is reached, layout stops for good, and the message is given once.
    if (static_cast<int>(report_.pages.size()) >= options_.maxPages) {
      if (!stopped_)
        diagnostics_.add("layout stopped after " + std::to_string(options_.maxPages) + " pages");
      stopped_ = true;
      return;
    }
    LaidOutPage page;
    page.widthMm = page_->widthMm;
    page.heightMm = page_->heightMm;
    page.landscape = page_->landscape;
    report_.pages.push_back(std::move(page));
    pageOpen_ = true;
    y_ = page_->topMarginMm;
    // For example, a 297 mm page with a 10 mm bottom margin and a 20 mm page footer leaves the
    // body ending at 267 mm.
    const double footer = plan_.pageFooter ? plan_.pageFooter->heightMm : 0;
    bodyBottom_ = page_->heightMm - page_->bottomMarginMm - footer;
    // Page-scoped aggregates in the page footer count from here, that is, the rows placed on this
    // page.
    pageStart_ = printed_.size();
    // The first body band on a page never breaks to a new page; a title counts as body, so a band
    // that does not fit below the title does break.
    bodyOnPage_ = false;
    const Scope savedScope = scope_;
    scope_ = Scope::All;
    // The title, page header and column headers are emitted without any fit check, under scope
    // All.
    if (title) {
      emit(*title, y_, bodyBottom_);
      y_ += title->heightMm;
      bodyOnPage_ = true;
    }
    const bool firstPage = report_.pages.size() == 1;
    if (plan_.pageHeader && (!firstPage || plan_.pageHeader->printOnFirstPage)) {
      emit(*plan_.pageHeader, y_, bodyBottom_);
      y_ += plan_.pageHeader->heightMm;
    }
    for (const Band* header : plan_.columnHeaders) {
      emit(*header, y_, bodyBottom_);
      y_ += header->heightMm;
    }
    scope_ = savedScope;
  }

  void finishPage() {
    // Keeps the page footer from being emitted twice for one page.
    if (!pageOpen_) return;
    pageOpen_ = false;
    if (!plan_.pageFooter) return;
    const Scope savedScope = scope_;
    scope_ = Scope::Page;
    // The footer is cut only at the page's bottom edge, not at the body limit.
    emit(*plan_.pageFooter, bodyBottom_, page_->heightMm);
    scope_ = savedScope;
  }

  void newPage() {
    finishPage();
    startPage(nullptr);
  }

  // A body band below the last; a new page first when it does not fit above the page footer
  // (or asks for one). A band taller than a whole page is placed once and cut.
  void placeBody(const Band& band, const PrintedRow* row = nullptr) {
    if (stopped_) return;
    // startNewPage on a page that has no body yet does not break, so no empty page is made.
    if (band.startNewPage && bodyOnPage_) newPage();
    // The tolerance lets a band ending at 267.005 mm still fit a body that ends at 267 mm.
    if (!stopped_ && bodyOnPage_ && y_ + band.heightMm > bodyBottom_ + kFitToleranceMm) newPage();
    if (stopped_) return;
    // The row is recorded only after any break, so its place in printed_ matches the page it lands
    // on.
    if (row) printed_.push_back(*row);
    emit(band, y_, bodyBottom_);
    y_ += band.heightMm;
    bodyOnPage_ = true;
  }

  bool room() {
    // The limit covers objects on all pages together; past it, layout stops.
    if (items_ < kMaxItems) return true;
    if (!stopped_)
      diagnostics_.add("layout stopped: more than " + std::to_string(kMaxItems) + " items");
    stopped_ = true;
    return false;
  }

  // Places objects at offsets inside the band. A band running past limit is cut: objects starting
  // at or below limit are skipped, and the rest are clipped. With top 250, limit 267 and an object
  // at 10 mm that is 10 mm high, the rect starts at 260 and is clipped to 7 mm.
  void emit(const Band& band, double top, double limit) {
    // The list is empty when the page limit stopped layout before the first page.
    if (report_.pages.empty()) return;
    std::vector<PageItem>& items = report_.pages.back().items;
    const double left = page_->leftMarginMm + band.leftMm;
    const bool cut = top + band.heightMm > limit + kFitToleranceMm;
    for (const DesignObject& object : band.objects) {
      if (!room()) return;
      RectMm rect{left + object.rect.left, top + object.rect.top, object.rect.width,
                  object.rect.height};
      if (cut) {
        if (rect.top >= limit) continue;
        rect.height = std::min(rect.height, limit - rect.top);
      }
      // Prefix for this object's diagnostics, read by memoItem, boundField and barcodeData.
      where_ = band.name + "." + object.name;
      switch (object.kind) {
        case ObjectKind::Memo:
          items.push_back(memoItem(object, rect));
          break;
        case ObjectKind::Line: {
          LineItem line;
          line.x1 = rect.left;
          line.y1 = top + object.rect.top;
          const double w = object.rect.width, h = object.rect.height;
          // A line that is not diagonal runs along one axis only: horizontal when its height is 0
          // or its width is nonzero and at least as large as its height. For w = 50 and h = 0.3,
          // it runs from x1 to x1 + 50 with y2 = y1.
          const bool horizontal =
              object.diagonal ? false : h == 0 || (w != 0 && std::fabs(w) >= std::fabs(h));
          line.x2 = line.x1 + (object.diagonal || horizontal ? w : 0);
          line.y2 = line.y1 + (object.diagonal || !horizontal ? h : 0);
          if (cut) {
            // Both ends of a cut line are held at the limit.
            line.y1 = std::min(line.y1, limit);
            line.y2 = std::min(line.y2, limit);
          }
          line.widthMm = object.frame.widthMm;
          line.color = object.frame.color;
          items.push_back(line);
          break;
        }
        case ObjectKind::Shape: {
          ShapeItem shape;
          shape.rect = rect;
          shape.kind = object.shape;
          shape.lineWidthMm = object.frame.widthMm;
          shape.lineColor = object.frame.color;
          shape.fill = object.fill;
          items.push_back(shape);
          break;
        }
        case ObjectKind::Picture:
          // A picture without bytes adds no item, but items_ still counts the object.
          if (!object.pictureBytes.empty())
            items.push_back(
                PictureItem{rect, object.pictureBytes, object.keepAspectRatio, object.center});
          break;
        case ObjectKind::Barcode: {
          BarcodeItem barcode;
          barcode.rect = rect;
          barcode.kind = object.barcodeKind;
          barcode.showText = object.showText;
          barcode.rotationDegrees = object.rotationDegrees;
          barcode.font = object.font;
          barcode.data = barcodeData(object);
          items.push_back(std::move(barcode));
          break;
        }
      }
      ++items_;
    }
  }

  // A failing field read becomes a diagnostic and an empty value, so the object still prints.
  ExprValue boundField(const DesignObject& object) {
    try {
      return field(object.dataSet, object.dataField);
    } catch (const EvalError& failure) {
      diagnostics_.add(where_ + ": " + failure.message);
      return std::monostate{};
    }
  }

  TextItem memoItem(const DesignObject& object, const RectMm& rect) {
    TextItem item;
    item.rect = rect;
    // A bound data field comes first, then expanded text when expressions are allowed, then the
    // plain text.
    if (!object.dataField.empty())
      item.text = formatValue(boundField(object), object.displayFormat, object.hideZeros);
    else if (object.allowExpressions)
      item.text = expandText(object.text, *this, object.displayFormat, object.hideZeros,
                             diagnostics_, where_);
    else
      item.text = object.text;
    // Line breaks are normalized whichever source gave the text.
    item.text = lineBreaks(std::move(item.text));
    item.font = object.font;
    item.hAlign = object.hAlign;
    item.vAlign = object.vAlign;
    item.wordWrap = object.wordWrap;
    item.fill = object.fill;
    item.frame = object.frame;
    item.rotationDegrees = object.rotationDegrees;
    item.gapXMm = object.gapXMm;
    item.gapYMm = object.gapYMm;
    return item;
  }

  // An expression comes first, then a data field, then the text, whose brackets are expanded with
  // the default format whether or not the object allows expressions.
  std::string barcodeData(const DesignObject& object) {
    if (!object.expression.empty()) {
      const std::optional<ExprValue> value =
          evaluateText(object.expression, *this, diagnostics_, where_);
      return value ? formatDefault(*value) : "";
    }
    if (!object.dataField.empty()) return formatDefault(boundField(object));
    return expandText(object.text, *this, DisplayFormat{}, false, diagnostics_, where_);
  }

  const Design& design_;
  const ReportData& data_;
  Diagnostics& diagnostics_;
  const LayoutOptions& options_;
  const double now_;
  const int totalPages_;

  LaidOutReport report_;
  const DesignPage* page_ = nullptr;
  PagePlan plan_;
  const Band* firstMaster_ = nullptr;
  bool stopped_ = false;
  bool pageOpen_ = false;
  bool bodyOnPage_ = false;
  double y_ = 0;
  double bodyBottom_ = 0;
  std::size_t items_ = 0;

  // Cursor per data set, read by field(); runMaster and aggregate move it.
  std::map<const DataSet*, std::size_t> currentRow_;
  // The value Line# reports, the current row's 1-based number.
  int line_ = 0;
  // Every master row placed, across all design pages; scopes index into it.
  std::vector<PrintedRow> printed_;
  std::size_t pageStart_ = 0;
  // printed_ index where each group level of the running master began.
  std::vector<std::size_t> groupStart_;
  Scope scope_ = Scope::All;
  std::size_t scopeStart_ = 0;
  // The master whose rows are being printed; null in the summary and before the first master of a
  // page.
  const Band* scopeMaster_ = nullptr;
  bool inAggregate_ = false;
  int variableDepth_ = 0;
  std::string where_;
  ExpressionCache cache_;
  // Running totals per expression, master, scope start and kind.
  std::map<AggregateKey, AggregateState> aggregates_;
  // Cache generation the totals were built under.
  std::size_t aggregateGeneration_ = 0;
};

// A bool becomes 1.0 or 0.0; other alternatives pass through unchanged.
Value toValue(const ExprValue& value) {
  return std::visit(
      [](const auto& v) -> Value {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>)
          return v ? 1.0 : 0.0;
        else
          return v;
      },
      value);
}

// Parameters declared as numbers get a number from a text that reads as one, so the server
// compares numbers with numbers.
bool isNumericType(std::string_view dataType) {
  // Type names compared with sameName.
  static constexpr std::string_view kNumeric[] = {
      "ftSmallint", "ftInteger", "ftWord", "ftLargeint", "ftFloat",    "ftCurrency", "ftBCD",
      "ftFMTBcd",   "ftAutoInc", "ftByte", "ftShortint", "ftLongWord", "ftExtended", "ftSingle"};
  for (std::string_view numeric : kNumeric)
    if (sameName(numeric, dataType)) return true;
  return false;
}

// Only texts given for a numeric type change; spaces are trimmed and the rest must parse
// completely. " 42 " becomes 42.0, while "42a" and "" stay text.
void coerce(Value& value, std::string_view dataType) {
  const auto* text = std::get_if<std::string>(&value);
  if (!text || !isNumericType(dataType)) return;
  std::string_view digits = *text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  double number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (!digits.empty() && result.ec == std::errc{} && result.ptr == digits.data() + digits.size())
    value = number;
}

// Runs the design's queries in file order (a parameter may read an earlier query's rows) and adds
// their data sets to `data`. Returns why one could not run; empty when all ran.
std::string runQueries(const Design& design, ReportData& data, const LayoutOptions& options,
                       double now, Diagnostics& diagnostics) {
  for (const DesignQuerySource& source : design.queries()) {
    std::string label = "query " + source.name;
    if (source.dataSetName != source.name) label += " (" + source.dataSetName + ")";
    // Checked inside the loop, so without a query callback the first query fails the layout.
    if (!options.queries) return label + " needs the ERP database, which is not available here";
    // SQL made only of whitespace counts as none.
    if (source.sql.find_first_not_of(" \t\r\n") == std::string::npos)
      return label + " has no SQL text";
    DesignQuery query{source.name, source.sql, {}};
    for (const QueryParameter& parameter : source.parameters) {
      Value value = std::monostate{};
      if (!parameter.expression.empty()) {
        std::string error;
        const std::optional<Expr> expr = parseExpression(parameter.expression, error);
        if (!expr) return label + ", parameter " + parameter.name + ": " + error;
        // Each expression parameter uses a fresh Layouter over the data gathered so far, with its
        // diagnostics discarded; a field from an earlier query reads that set's first row, since
        // no cursor has moved.
        Diagnostics unused;
        Layouter context(design, data, unused, options, now, 0);
        try {
          value = toValue(evaluate(*expr, context));
        } catch (const EvalError& e) {
          return label + ", parameter " + parameter.name + ": " + e.message;
        }
      } else if (!parameter.value.empty()) {
        value = parameter.value;
      }
      coerce(value, parameter.dataType);
      query.parameters.emplace_back(parameter.name, std::move(value));
    }
    QueryResult result;
    try {
      // An exception from the callback ends the queries with its message as the failure.
      result = options.queries(query);
    } catch (const std::exception& e) {
      return label + ": " + e.what();
    }
    for (const std::string& note : result.notes) diagnostics.add(label + ": " + note);
    // The design asked for these rows by this name; a job's set of the same name gives way.
    const auto replaced = std::erase_if(
        data.dataSets, [&](const DataSet& set) { return sameName(set.name, source.dataSetName); });
    if (replaced > 0) diagnostics.add(label + " replaces the job's data set " + source.dataSetName);
    // The rows take the name the design gave the data set.
    result.data.name = source.dataSetName;
    data.dataSets.push_back(std::move(result.data));
  }
  return {};
}

}  // namespace

LaidOutReport layoutReport(const Design& design, const ReportData& jobData,
                           Diagnostics& diagnostics, const LayoutOptions& options) {
  diagnostics.addAll(design.readDiagnostics());
  // The time is fixed once, so queries and both passes see the same now.
  const double now = options.now ? *options.now : wire::toWireDate(wire::nowLocal());
  ReportData withQueries;
  if (!design.queries().empty()) {
    // The job data is copied only when queries will add to it.
    withQueries = jobData;
    std::string failure = runQueries(design, withQueries, options, now, diagnostics);
    // A failed query gives a report with the failure and no pages.
    if (!failure.empty()) {
      diagnostics.add(failure);
      LaidOutReport failed;
      failed.failure = std::move(failure);
      return failed;
    }
  }
  const ReportData& data = design.queries().empty() ? jobData : withQueries;
  // Without TotalPages#, one pass suffices.
  if (!designMentions(design, "TotalPages#"))
    return Layouter(design, data, diagnostics, options, now, 0).run();
  // The page count is known only after a first pass; its messages repeat in the second.
  Diagnostics firstPass;
  // The first pass's diagnostics are discarded; its page count feeds the second pass.
  const LaidOutReport draft = Layouter(design, data, firstPass, options, now, 0).run();
  return Layouter(design, data, diagnostics, options, now, static_cast<int>(draft.pages.size()))
      .run();
}

}  // namespace zt::print
