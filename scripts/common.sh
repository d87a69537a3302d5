# Shared settings of the helper scripts; sourced, not run.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# The password the program writes into a new quorvane.ini; the local server uses it for root.
DEFAULT_DB_PASSWORD="KOLT2730562"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Prints a TCP port on loopback that nothing listens on, starting from $1.
free_port() {
  local p="${1:-3307}"
  while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
  echo "$p"
}
# A program folder holds, besides its quorvane.ini, the executable, the
# report definitions and the creation script of the first installation: the
# build target program_files makes them all in $BUILD_DIR/bin.
PROGRAM_FILES=(quorvane criazarn.sql relatorios)
build_program() {
  cmake --build "$BUILD_DIR" -j "$JOBS" --target program_files
}
# Copies them into folder $1, a program folder of its own (its quorvane.ini
# is kept; the reports are replaced whole).
copy_program() {
  local f
  mkdir -p "$1"
  for f in "${PROGRAM_FILES[@]}"; do
    rm -rf "${1:?}/$f"
    cp -r "$BUILD_DIR/bin/$f" "$1/"
  done
}

# Builds side by side share their objects through ccache when it is installed.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
