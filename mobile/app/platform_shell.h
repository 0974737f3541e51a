#pragma once
// The hand-held shell around the screens: full screen, and the on-screen keyboard. On a hand-held
// sized screen a form fills it; on a desktop a form keeps its own size, centred.
#include <QWidget>

namespace zt::mobile::app {

// Screens at most this wide are hand-held screens.
inline constexpr int kHandheldScreenWidth = 480;

// EnterFullScreen: full screen on a hand-held sized screen, else a normal window of the form's
// size in the middle of the screen.
void EnterFullScreen(QWidget& form);
// LeaveFullScreen: the form returns to a normal window.
void LeaveFullScreen(QWidget& form);

// ToggleKeyboard: shows the on-screen keyboard when the remembered state is hidden and hides it
// otherwise, then flips the state (one state for the program, hidden at start).
void ToggleKeyboard();
bool keyboardShown();

}  // namespace zt::mobile::app
