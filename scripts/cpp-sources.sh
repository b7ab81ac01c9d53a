# Sourced by the scripts that read the C++ sources: `cpp_sources FOLDER...` prints the .cpp and .h
# files under the folders that are (or would be) under version control, or every one outside a checkout.
cpp_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- "$@" | grep -E '\.(cpp|h)$' || true
  else
    find "$@" -name '*.cpp' -o -name '*.h'
  fi
}
