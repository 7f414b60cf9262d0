#pragma once
// Where the main window opens: the stored normal rectangle, made at least as
// large as the window's content needs and moved and shrunk so that it lies
// wholly on the screen it opens on. A placement saved on a larger screen, or
// one that no longer fits (a larger font made the pages grow), still opens
// fully visible.

namespace tabulon {

struct screen_rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// `stored` grown to `min_width` x `min_height`, then made no larger than
// `area` and moved inside it (left and top edges win when it cannot fit).
screen_rect fit_on_screen(const screen_rect& stored, int min_width, int min_height,
                          const screen_rect& area);

}  // namespace tabulon
