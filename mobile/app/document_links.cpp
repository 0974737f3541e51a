// What the document form opens from other screens of this build.
#include "mobile/app/document_form.h"

namespace zt::mobile::app {

DocumentFormLinks documentFormLinks(TerminalSession&) {
  return {};
}

}  // namespace zt::mobile::app
