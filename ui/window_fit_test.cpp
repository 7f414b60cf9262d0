#include "ui/window_fit.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

constexpr screen_rect screen{0, 0, 1280, 900};

void expect_rect(const screen_rect& r, int x, int y, int width, int height) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, width);
  EXPECT_EQ(r.height, height);
}

TEST(window_fit, a_placement_that_fits_is_kept_and_grows_to_the_content) {
  expect_rect(fit_on_screen({40, 30, 900, 700}, 600, 500, screen), 40, 30, 900, 700);
  // Too short for its largest page: taller, and moved up to stay on the screen.
  expect_rect(fit_on_screen({40, 300, 900, 601}, 600, 760, screen), 40, 140, 900, 760);
}

TEST(window_fit, a_placement_from_a_larger_screen_opens_inside_this_one) {
  expect_rect(fit_on_screen({-200, -100, 2600, 1700}, 600, 500, screen), 0, 0, 1280, 900);
  expect_rect(fit_on_screen({1900, 1000, 800, 600}, 600, 500, screen), 480, 300, 800, 600);
  // A second screen to the right: the area's own origin counts.
  expect_rect(fit_on_screen({1000, 50, 900, 700}, 600, 500, {1280, 0, 1920, 1080}), 1280, 50, 900,
              700);
}

TEST(window_fit, content_larger_than_the_screen_is_cut_to_the_screen_at_its_top_left) {
  expect_rect(fit_on_screen({300, 200, 900, 700}, 1400, 1000, screen), 0, 0, 1280, 900);
}

}  // namespace
}  // namespace tabulon
