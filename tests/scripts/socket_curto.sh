#!/usr/bin/env bash
# A private server (scripts/db) whose data folder lies deep in the tree, its
# path longer than a Unix socket's path may be (107 bytes), starts, takes
# connections on its socket and, once stopped, leaves no socket folder
# behind; the socket's folder is the user's alone.
#   socket_curto.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source "$1/scripts/common.sh"

base="$2/socket-curto"
deep="$base"
while [ "${#deep}" -lt 160 ]; do deep="$deep/uma-pasta-de-nome-comprido"; done
deep="$deep/db"
"$ROOT/scripts/db" stop "$deep" 2>/dev/null || true
rm -rf "$base"
trap '"$ROOT/scripts/db" stop "$deep" 2>/dev/null || true; rm -rf "$base"' EXIT

falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

port="$(free_port $((25306 + RANDOM % 2000)))"
"$ROOT/scripts/db" start "$deep" "$port" "senha_socket" >/dev/null || { echo "FALHA: o servidor não iniciou em $deep" >&2; exit 1; }
sock="$("$ROOT/scripts/db" socket "$deep")"
echo "pasta de dados com ${#deep} caracteres; socket $sock"
[ "${#sock}" -le 107 ] || falha "caminho do socket com ${#sock} caracteres"
[ -S "$sock" ] || falha "o socket $sock não existe"
[ "$(stat -c '%a %U' "$(dirname "$sock")")" = "700 $(id -un)" ] || falha "a pasta do socket não é só do usuário"
resposta="$("$(command -v mariadb || command -v mysql)" --socket="$sock" -u root -N -e 'SELECT @@socket' 2>&1)" \
  || falha "conexão pelo socket recusada: $resposta"
[ "$resposta" = "$sock" ] || falha "o servidor escuta em '$resposta', não em $sock"
# The same folder reached through a link has the same socket; another folder another one.
ln -s "$deep" "$base/atalho"
[ "$(new_socket_path "$base/atalho")" = "$sock" ] || falha "a mesma pasta por um atalho tem outro socket"
mkdir -p "$base/outra"
[ "$(new_socket_path "$base/outra")" != "$sock" ] || falha "duas pastas com o mesmo socket"

"$ROOT/scripts/db" stop "$deep"
[ ! -e "$(dirname "$sock")" ] || falha "a pasta do socket ficou depois de parar o servidor"
exit "$falhas"
