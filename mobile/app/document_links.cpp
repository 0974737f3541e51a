// What the document form opens from other screens of this build.
#include "mobile/app/collection_form.h"
#include "mobile/app/document_form.h"
#include "mobile/app/lookup_forms.h"
#include "mobile/app/new_stock_form.h"
#include "mobile/app/stock_choice_form.h"

namespace zt::mobile::app {

// Fills all four links with lambdas that capture the session by reference, so the returned links
// must not outlive that session; each one passes its parent widget (and, for the collection, the
// customer) on to the screen it opens.
DocumentFormLinks documentFormLinks(TerminalSession& session) {
  DocumentFormLinks links;
  links.pickStock = [&session](QWidget* parent) { return pickStockLines(session, parent); };
  links.newStockCard = [&session](QWidget* parent) { openNewStockCard(session, parent); };
  links.priceView = [&session](QWidget* parent) { openPriceView(session, parent); };
  links.collection = [&session](QWidget* parent, const ops::TMusteri& customer) {
    openCollection(session, customer, parent);
  };
  return links;
}

}  // namespace zt::mobile::app
