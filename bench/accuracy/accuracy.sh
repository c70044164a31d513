#!/bin/sh
# Accuracy of the pKa sets against measured pI values, the fits of our predicted pI for
# proteins and for peptides, the residue count where one side hands over to the other, the
# calibrated intervals of both, and the one measurement on the held-out records that decides
# whether each model ships or its reference set's exact pI does.
#
#   bench/accuracy/accuracy.sh [BUILD_DIR]      (default: build/accuracy at the repository top)
#
# Builds pi_accuracy and pi_models on their own, prints their Markdown report, rewrites the
# model files beside this script (predicted_pi_model.txt, peptide_pi_model.txt,
# protein_interval.txt, peptide_interval.txt, model_boundary.txt, model_choice.txt; each ends
# with the data's SHA-256, the split and fold rules, and the fit's date, FIT_DATE or today) and
# recomputes a few predictions with check_pi.py and check_models.py, which share no code with
# the programs. The report goes to standard output and is the same on every run (results.md is
# it); the run time and the cost per record go to standard error. About six minutes of one core.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/accuracy}
proteins="$here/data/ipc2_protein_train.csv"
peptides="$here/data/ipc2_peptide_train.csv"
model="$here/predicted_pi_model.txt"
fit_date=${FIT_DATE:-$(date -u +%Y-%m-%d)}
for tool in cmake python3 sha256sum; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

start=$(date +%s)
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

"$build/pi_accuracy" "$proteins" "$model" "$work/protein_out_of_fold.tsv"
"$build/pi_accuracy" --pi "$proteins" "$model" >"$work/proteins.tsv"
printf '\n## Independent check: pI by 40-digit bisection against the program\n\n'
python3 "$here/check_pi.py" "$proteins" "$model" "$work/proteins.tsv"
echo
"$build/pi_models" "$peptides" "$proteins" "$work/protein_out_of_fold.tsv" "$here"

# Where each model file came from.
provenance() { # FILE DATA
  printf '# data: data/%s, SHA-256 %s\n' "$(basename "$2")" "$(sha256sum "$2" | cut -d' ' -f1)"
  printf '# held out: the records whose letters hash to 0 modulo 5 (folds.h), fixed before any\n'
  printf '# fit; fitted and chosen on the others, the development part\n'
  printf '# folds: 10, rows of the development part shuffled by Fisher-Yates with SplitMix64\n'
  printf '# seeded with 1, the row at shuffled position k in fold k mod 10\n# fitted: %s\n' "$fit_date"
}
provenance "$model" "$proteins" >>"$model"
provenance "$here/protein_interval.txt" "$proteins" >>"$here/protein_interval.txt"
provenance "$here/peptide_pi_model.txt" "$peptides" >>"$here/peptide_pi_model.txt"
provenance "$here/peptide_interval.txt" "$peptides" >>"$here/peptide_interval.txt"
for file in model_boundary.txt model_choice.txt; do
  { provenance "$here/$file" "$peptides"; provenance "$here/$file" "$proteins"; } >>"$here/$file"
done

share=0.875
printf '## Independent check: predictions and intervals by 40-digit bisection against the program\n'
for data in "$peptides" "$proteins"; do
  printf '\n%s:\n\n' "$(basename "$data")"
  "$build/pi_models" --list "$data" "$here" "$share" >"$work/listing.tsv"
  python3 "$here/check_models.py" "$data" "$here" "$share" "$work/listing.tsv"
done
# Cost per record, medians of repeated passes: to standard error, since it varies by machine.
for data in "$peptides" "$proteins"; do "$build/pi_models" --speed "$data" "$here" "$share" >&2; done
echo "run time: $(($(date +%s) - start)) s" >&2
