# Sourced by the merge benchmarks, with $work set: writes base.txt, local.txt and remote.txt
# there, edits of a generated file of $MERGE_BENCH_LINES lines (default 1,000,000): each side
# changes, inserts or deletes about 1 % of the lines, and one line in a thousand is changed
# differently on both sides, so that the merge has conflicts as well as chunks it merges by
# itself.
lines=${MERGE_BENCH_LINES:-1000000}
awk -v n="$lines" -v dir="$work" 'BEGIN {
    srand(33)
    base = dir "/base.txt"; local = dir "/local.txt"; remote = dir "/remote.txt"
    for (i = 1; i <= n; i++) {
        line = "line " i " " int(rand() * 1e9) " of the generated text"
        print line > base
        if (i % 1000 == 500) {
            print "local side of " i > local
            print "remote side of " i > remote
            continue
        }
        edit(rand(), "local", i, line, local)
        edit(rand(), "remote", i, line, remote)
    }
}
# About 0.6 % of the lines changed (a third of them followed by an added line) and 0.3 %
# deleted.
function edit(r, side, i, line, file) {
    if (r < 0.006) {
        print side " change of " i > file
        if (r < 0.002)
            print side " addition after " i > file
    } else if (r >= 0.009) {
        print line > file
    }
}'
