# Lists the project's C++ sources that clang-format keeps, NUL-separated. Sourced, never run.
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

FORMAT_DIRS=(src sandbox tests bench fuzz)

list_format_sources() {
  local dirs=()
  for d in "${FORMAT_DIRS[@]}"; do [ -d "$AMBREL_ROOT/$d" ] && dirs+=("$AMBREL_ROOT/$d"); done
  [ ${#dirs[@]} -eq 0 ] && return 0
  find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0
}
