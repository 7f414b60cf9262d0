/*
 * Gathers every placeholder constant declared in the header into one list, so the script help page
 * can be checked against them. The list is a function-local static constexpr array that lives for
 * the whole program.
 */
#include "engine/placeholder_names.h"

#include <array>

namespace tabulon::placeholder {

// Returns a view over static storage, so the span stays valid for as long as callers keep it.
std::span<const std::wstring_view> script_placeholders() {
  // The element type is deduced as std::wstring_view from the constants, and the order follows the
  // header. A placeholder declared there but not added here is missing from the list.
  static constexpr std::array names = {f_bytes,
                                       f_modified,
                                       fname,
                                       f_path_2slash,
                                       f_path,
                                       no_ext_fname,
                                       f,
                                       two_slash_dir,
                                       two_fslash_dir,
                                       root_folder,
                                       dir,
                                       folder,
                                       relative_path,
                                       version,
                                       includes,
                                       skipped,
                                       folders_include,
                                       spec,
                                       date_no_time,
                                       date_modified,
                                       month_num,
                                       month,
                                       year,
                                       time,
                                       day,
                                       file_sizes,
                                       date,
                                       columns,
                                       summary,
                                       total_files,
                                       total_folders,
                                       total_file_size,
                                       anchor_total_size,
                                       anchor_total_files,
                                       random_color,
                                       file_marker,
                                       tilde_file_marker};
  // The array converts to a span over its storage; this works only because the array is static,
  // since a span over a local array would dangle.
  return names;
}

}  // namespace tabulon::placeholder
