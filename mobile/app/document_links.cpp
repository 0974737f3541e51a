// What the document form opens from other screens of this build.
#include "mobile/app/document_form.h"
#include "mobile/app/new_stock_form.h"
#include "mobile/app/stock_choice_form.h"

namespace zt::mobile::app {

DocumentFormLinks documentFormLinks(TerminalSession& session) {
  DocumentFormLinks links;
  links.pickStock = [&session](QWidget* parent) { return pickStockLines(session, parent); };
  links.newStockCard = [&session](QWidget* parent) { openNewStockCard(session, parent); };
  return links;
}

}  // namespace zt::mobile::app
