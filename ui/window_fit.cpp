#include "ui/window_fit.h"

#include <algorithm>

namespace tabulon {
namespace {

// One axis: the size grown to the minimum and cut to the area, the start
// moved so that the window ends inside the area and starts no earlier.
void fit_axis(int& start, int& size, int minimum, int area_start, int area_size) {
  size = std::min(std::max(size, minimum), area_size);
  start = std::max(std::min(start, area_start + area_size - size), area_start);
}

}  // namespace

screen_rect fit_on_screen(const screen_rect& stored, int min_width, int min_height,
                          const screen_rect& area) {
  screen_rect r = stored;
  fit_axis(r.x, r.width, min_width, area.x, area.width);
  fit_axis(r.y, r.height, min_height, area.y, area.height);
  return r;
}

}  // namespace tabulon
