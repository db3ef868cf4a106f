#!/bin/sh
# The cost of the HTML reports against the comparisons they report, timed inside one process
# by report-bench (bench/report/ReportBench.cpp): a generated pair of trees (default 40,000
# small files, 1% changed) compared and reported with every item, and a pair of 200,000-line
# texts (1% of the lines edited) loaded, compared and reported with line numbers and inline
# differences, once as plain text and once as C++ with syntax colours. Target: writing a
# report costs at most as much again as its comparison (report / comparison <= 1.00). GNU
# diff's times on the same inputs are printed beside them. quorvane-cli and the libraries are
# built optimised in $BENCH_BUILD (default build-bench). Not part of `make test`.
set -eu
files=${BENCH_FILES:-40000}
lines=${BENCH_LINES:-200000}
bench_target=report_bench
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
cp "$work/a.txt" "$work/a.cpp"
cp "$work/b.txt" "$work/b.cpp"

seconds() {
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    echo "$(date +%s.%N) - $start" | bc
}

cd "$work"
diff -rq left right >/dev/null 2>&1 || true # warm the cache
echo "trees of $files files (diff -rq $(seconds diff -rq left right) s):"
"$bench" folder left right folder.html
echo "texts of $lines lines (diff $(seconds diff a.txt b.txt) s):"
"$bench" text a.txt b.txt text.html
echo "  the page: $(du -m text.html | cut -f1) MB for $(du -m a.txt | cut -f1) MB of text per side"
echo "the same texts as C++, with syntax colours:"
"$bench" text a.cpp b.cpp code.html
echo "target: report / comparison <= 1.00"
