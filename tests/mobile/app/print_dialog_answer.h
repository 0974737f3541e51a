#pragma once
// Answers the print dialog that follows a save, as soon as it shows.
#include "mobile/app/print_setup_form.h"
#include "screen_driver.h"

namespace zt::mobile::app::test {

enum class PrintAnswer { Print, Cancel };

inline void answerPrintDialog(PrintAnswer answer) {
  whenShown<TprnSetupFrm>([answer](TprnSetupFrm& dialog) {
    (answer == PrintAnswer::Print ? dialog.yazdirBtn() : dialog.iptalBtn())->click();
  });
}

}  // namespace zt::mobile::app::test
