#pragma once
// What the terminal's screens share for the run of the program: the data module, the feedback
// that shows the core's messages and status texts, and the login state.
#include "mobile/app/qt_feedback.h"
#include "mobile/core/login.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile::app {

struct TerminalSession {
  TztDM& dm;
  QtFeedback& feedback;
  LoginState& login;
};

}  // namespace zt::mobile::app
