#!/usr/bin/env bash
# A program folder made as the helper scripts make it (scripts/run,
# scripts/screenshot: build_program, then copy_program) is complete, even
# when the build has not yet made the files that are not compiled: they are
# removed first, and the build target the scripts ask for must make them.
#   pasta_programa.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
export BUILD_DIR="$2" JOBS="${JOBS:-2}"
source "$1/scripts/common.sh"

dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT

rm -rf "$BUILD_DIR/bin/criazarn.sql" "$BUILD_DIR/bin/relatorios"
build_program >"$dest.log" 2>&1 || { cat "$dest.log" >&2; rm -f "$dest.log"; exit 1; }
rm -f "$dest.log"
copy_program "$dest/programa"

falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }
[ -x "$dest/programa/quorvane" ] || falha "sem o executável quorvane"
cmp -s "$ROOT/sql/criazarn.sql" "$dest/programa/criazarn.sql" || falha "criazarn.sql ausente ou diferente de sql/criazarn.sql"
diff -r "$ROOT/reports" "$dest/programa/relatorios" >/dev/null || falha "relatorios ausente ou diferente de reports/"
# A second copy over the first replaces it (the sample's folder is refreshed each run).
echo velho > "$dest/programa/relatorios/sobra.rpt"
copy_program "$dest/programa"
[ ! -e "$dest/programa/relatorios/sobra.rpt" ] || falha "a cópia seguinte manteve um relatório antigo"
[ "$falhas" = 0 ] && echo "pasta do programa completa: ${PROGRAM_FILES[*]}"
exit "$falhas"
