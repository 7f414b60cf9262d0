/*
 * Gives tooltips their colours on GTK by loading a small CSS style sheet into a GTK CSS provider
 * and adding it for the default screen. The GTK functions are looked up by name in the GTK 3
 * library, so no GTK headers or link are needed. Builds for other toolkits only return false.
 */
#include "ui/wx/tooltip_style.h"

#include <string>

#include "platform/loadable_module.h"

namespace tabulon {

bool style_tooltips() {
#ifdef __WXGTK__
  // The library is loaded already; looking it up again only finds it.
  const std::wstring library = L"libgtk-3.so.0";
  // Receives the lookup error text, which is not used further; a failed lookup shows up only as a
  // null pointer.
  std::wstring error;
  auto find = [&](const char* name) { return load_module_function(library, name, error); };
  using provider_new_fn = void* (*)();
  using load_fn = int (*)(void*, const char*, long, void**);
  using screen_fn = void* (*)();
  using add_fn = void (*)(void*, void*, unsigned);
  // The function pointer types mirror the GTK signatures. load takes the provider, the CSS text,
  // its length and an error out-pointer.
  auto provider_new = reinterpret_cast<provider_new_fn>(find("gtk_css_provider_new"));
  auto load = reinterpret_cast<load_fn>(find("gtk_css_provider_load_from_data"));
  auto screen = reinterpret_cast<screen_fn>(find("gdk_screen_get_default"));
  auto add = reinterpret_cast<add_fn>(find("gtk_style_context_add_provider_for_screen"));
  // Every function must be found and a default screen must exist before anything is created.
  if (!provider_new || !load || !screen || !add || !screen()) return false;
  static const char css[] =
      "tooltip, tooltip.background { background-color: rgb(248,251,247);"
      " background-image: none; border: 1px solid rgb(120,120,120); }"
      " tooltip * { color: black; }";
  void* provider = provider_new();
  // A length of -1 tells GTK the CSS is NUL-terminated, and the null error pointer discards GTK's
  // error detail.
  if (!load(provider, css, -1, nullptr)) return false;
  // Above the theme, below a user's own settings file.
  constexpr unsigned kApplicationPriority = 600;
  // 600 is GTK's application priority.
  add(screen(), provider, kApplicationPriority);
  return true;
#else
  // Other toolkits keep their own tooltip look.
  return false;
#endif
}

}  // namespace tabulon
