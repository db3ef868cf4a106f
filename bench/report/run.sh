#!/bin/sh
# The cost of the HTML reports against the comparisons they report: a generated pair of trees
# (default 40,000 small files) compared by quorvane-cli folder and reported by quorvane-cli
# report, and a pair of 200,000-line texts compared by quorvane-cli diff and reported; GNU
# diff gives the baseline. Prints the wall times and the ratios report / comparison; a report
# should cost at most twice its comparison. quorvane-cli is built optimised in $BENCH_BUILD
# (default build-bench). Not part of `make test`.
set -eu
files=${BENCH_FILES:-40000}
lines=${BENCH_LINES:-200000}
. "$(dirname "$0")/../cli-setup.sh"

python3 - "$work" "$files" "$lines" <<'PY'
import os, random, shutil, sys
work, count, lines = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(5)
left, right = os.path.join(work, "left"), os.path.join(work, "right")
for i in range(count):
    folder = os.path.join(left, "d%03d" % (i // 1000), "s%02d" % (i // 100 % 10))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%05d.txt" % i), "w") as f:
        f.write("file %d\n" % i)
shutil.copytree(left, right, copy_function=shutil.copy2)
for top, _, names in os.walk(right):
    for name in names:
        if random.random() < 0.01:
            with open(os.path.join(top, name), "a") as f:
                f.write("changed\n")
words = ["alpha", "beta", "gamma", "delta", "int", "return", "(x < y)", "&&", "{", "}"]
text = [" ".join(random.choice(words) for _ in range(8)) for _ in range(lines)]
with open(os.path.join(work, "a.txt"), "w") as f:
    f.write("\n".join(text) + "\n")
for i in random.sample(range(lines), lines // 100):
    text[i] = text[i] + " edited"
with open(os.path.join(work, "b.txt"), "w") as f:
    f.write("\n".join(text) + "\n")
PY

seconds() {
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
ratio() { echo "scale=2; $1 / $2" | bc; }

cd "$work"
gnu_tree=$(seconds diff -rq left right)
folder=$(seconds "$cli" folder left right)
folder_report=$(seconds "$cli" report --include=all -o folder.html left right)
gnu_text=$(seconds diff a.txt b.txt)
text=$(seconds "$cli" diff a.txt b.txt)
text_report=$(seconds "$cli" report -o text.html a.txt b.txt)

echo "trees of $files files: diff -rq ${gnu_tree}s, folder ${folder}s, report ${folder_report}s"
echo "  report / folder: $(ratio "$folder_report" "$folder"), folder / diff -rq: $(ratio "$folder" "$gnu_tree")"
echo "texts of $lines lines: diff ${gnu_text}s, quorvane diff ${text}s, report ${text_report}s"
echo "  report / diff: $(ratio "$text_report" "$text"), quorvane diff / GNU diff: $(ratio "$text" "$gnu_text")"
