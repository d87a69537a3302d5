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

# The Unix socket of a private server whose data folder is $1 (an existing
# folder). A socket's path holds at most 107 bytes, and a data folder deep in
# a checkout would pass that: the socket lies instead in a folder of /tmp
# named after the user and the data folder's real path.
new_socket_path() {
  local d h
  d="$(cd "$1" && pwd -P)" || return 1
  h="$(printf '%s\n%s' "$(id -u)" "$d" | sha256sum | cut -c1-16)"
  echo "/tmp/quorvane-$h/mysqld.sock"
}

# The socket the server of data folder $1 listens on: the one its my.cnf
# names (a server started earlier keeps its own), else new_socket_path. Every
# script that talks to a private server through its socket asks here.
socket_of() {
  local s=""
  [ -f "$1/my.cnf" ] && s="$(sed -n 's/^socket=//p' "$1/my.cnf" | tail -n1)"
  if [ -n "$s" ]; then echo "$s"; else new_socket_path "$1"; fi
}

# Makes the folder of the socket of data folder $1, private to the user that
# runs the server ($2; the current user when not given). A folder of that
# name that is a link or belongs to someone else is refused: the socket would
# be another's to intercept.
make_socket_dir() {
  local s dir dono="${2:-$(id -un)}"
  s="$(new_socket_path "$1")" || return 1
  dir="$(dirname "$s")"
  mkdir -p -m 700 "$dir" 2>/dev/null || true
  if [ -L "$dir" ] || [ ! -d "$dir" ]; then
    echo "a pasta do socket $dir não pôde ser criada" >&2; return 1
  fi
  if [ "$(stat -c %U "$dir")" != "$dono" ]; then
    if [ "$(id -u)" -eq 0 ] && [ "$(stat -c %u "$dir")" -eq 0 ]; then
      chown "$dono": "$dir"
    else
      echo "a pasta do socket $dir pertence a outro usuário" >&2; return 1
    fi
  fi
  chmod 700 "$dir"
}

# Removes the socket folder of data folder $1 once its server has stopped.
remove_socket_dir() {
  local s
  s="$(new_socket_path "$1" 2>/dev/null)" || return 0
  [ -d "$(dirname "$s")" ] || return 0
  rm -f "$s" "$s.lock"
  rmdir "$(dirname "$s")" 2>/dev/null || true
}
