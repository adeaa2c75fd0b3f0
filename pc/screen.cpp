#include "pc/screen.h"

#include "pc/dos.h"

PresenterHooks presenter_hooks;

void pc_show_screen(ScreenEvent event) {
    if (presenter_hooks.show_screen) pc_handle_presenter_event(presenter_hooks.show_screen(event));
}

// Closing the presenter is the user's Ctrl-Break: DOS hands it to whatever
// the program installed for it, which decides how the run ends.
void pc_handle_presenter_event(PresenterEvent event) {
    if (event == PresenterEvent::close) dos_break();
}
