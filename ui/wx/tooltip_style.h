#pragma once
// The look of the window's tooltips: the background colour red 248, green
// 251, blue 247 with black text. wxWidgets has no colour for tooltips on
// GTK; GTK styles them through a CSS provider for the whole screen, which
// is found in the GTK library the toolkit has already loaded.

namespace tabulon {

// Returns false where the style could not be applied (not GTK, or the GTK
// calls were not found); tooltips then keep the theme's colours.
bool style_tooltips();

}  // namespace tabulon
