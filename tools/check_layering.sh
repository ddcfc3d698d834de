#!/usr/bin/env bash
# Checks the include direction between the folders of src/: each folder includes only the
# folders listed before it below (and itself), so the graph has no cycle and only shell/ and
# main.cpp reach into shell/. Prints every offending include and exits non-zero on any.
set -u
cd "$(dirname "$0")/../src" || exit 2

# Lowest first. A folder's subfolders (files/native/) stand on their own line where the order
# matters. Every analysis module (analysis/<module>/) shares one line, so that a new module
# needs no line of its own; the figures (analysis/plot/) stand above the modules whose results
# they draw, and the analysis registry (analysis/) above the modules whose rows it holds.
layers=(
  ui
  core
  numeric
  data
  files
  files/native
  files/import
  files/export
  help
  'analysis/*'
  analysis/plot
  analysis
  shell
  shell/commands
  console
)

# The most specific line a folder falls under ('analysis/*' matches any module folder).
rank_of() {
  local folder=$1 i best=-1 best_len=0
  for i in "${!layers[@]}"; do
    local layer=${layers[$i]}
    # shellcheck disable=SC2053  # the layer is a pattern
    if [[ $folder == $layer || $folder == $layer/* ]] && ((${#layer} > best_len)); then
      best=$i
      best_len=${#layer}
    fi
  done
  echo "$best"
}

status=0
while IFS= read -r file; do
  folder=$(dirname "$file")
  folder=${folder#./}
  [ "$folder" = "." ] && continue  # main.cpp may include anything
  from=$(rank_of "$folder")
  if [ "$from" -lt 0 ]; then
    echo "$file: folder $folder has no place in the layers (tools/check_layering.sh)"
    status=1
    continue
  fi
  while IFS= read -r include; do
    target=$(dirname "$include")
    to=$(rank_of "$target")
    [ "$to" -lt 0 ] && continue
    if [ "$to" -gt "$from" ]; then
      echo "$file includes \"$include\": ${layers[$from]} may not include ${layers[$to]}"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sort)

# Siblings of one layer (analysis modules, import and export) stay apart, except that a module
# may build on the superimposition (missing-landmark estimation iterates with it), the
# figures draw the results of the components and of the outline analysis, and the components
# and the permutation tests take the outline analysis's coefficients (pca efa, ptest manova
# efa); the components' and the outline analysis's tables and the figures are written through
# the export file policy (ExportFile).
while IFS= read -r hit; do
  file=${hit%%:*}
  include=$(sed -n 's/.*#include "\([^"]*\)".*/\1/p' <<<"${hit#*:}")
  case "$file:$include" in
    ./analysis/pmissing/*:analysis/superimposition/*) continue ;;
    ./analysis/plot/*:analysis/pca/* | ./analysis/plot/*:analysis/efa/*) continue ;;
    ./analysis/plot/*:analysis/model/*) continue ;;
    ./analysis/pca/*:analysis/efa/* | ./analysis/ptest/*:analysis/efa/*) continue ;;
    ./analysis/efa/*:files/export/export_output.h) continue ;;
    ./analysis/pca/*:files/export/export_output.h) continue ;;
    ./analysis/plot/*:files/export/export_output.h) continue ;;
    # Canonical variates start from the principal components and draw as the figures do.
    ./analysis/cva/*:analysis/pca/pca_computation.h) continue ;;
    ./analysis/cva/*:files/export/export_output.h) continue ;;
    ./analysis/plot/*:analysis/cva/*) continue ;;
    # Linear models say whether the data are superimposed and save their tables.
    ./analysis/model/*:analysis/superimposition/*) continue ;;
    ./analysis/model/*:files/export/export_output.h) continue ;;
  esac
  echo "$file includes \"$include\": analysis modules and file format families stay apart"
  status=1
done < <(
  for a in analysis/*/ files/import files/export; do
    a=${a%/}
    [ -d "$a" ] || continue
    grep -rn '#include "\(analysis/[^/"]*\|files/\(import\|export\)\)/' "$a" |
      grep -v "#include \"$a/" | sed 's|^|./|'
  done
)

[ $status -eq 0 ] && echo "layering: every include points down"
exit $status
