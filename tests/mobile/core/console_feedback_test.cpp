// The console form of status texts and message boxes.
#include "mobile/core/console_feedback.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zt::mobile {
namespace {

TEST(ConsoleFeedback, StatusesAndMessagesArePrintedOnePerLineWithLineFeedsOnly) {
  std::ostringstream out;
  ConsoleFeedback feedback(out);
  feedback.showStatus("Stoklar okunuyor");
  feedback.showMessage("Hata", "Server Bulunamadı\r\nKontrol Edip\r\rVar.");
  feedback.playSound("error.wav");
  EXPECT_EQ(out.str(), "Stoklar okunuyor\nHata: Server Bulunamadı\nKontrol Edip\n\nVar.\n");
}

}  // namespace
}  // namespace zt::mobile
