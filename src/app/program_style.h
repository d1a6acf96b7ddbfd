// The program's widget style.
#pragma once

namespace zor::ui {

// Makes the program's style the application's: the platform's usual look, except for
// scroll bars, which are drawn as the original platform draws them (a raised thumb on a
// dotted track). The usual look paints the thumb lighter than its track, and users read
// the track as the thumb: a text shown from its first line seemed scrolled to the end.
void useProgramStyle();

}  // namespace zor::ui
