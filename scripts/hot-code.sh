#!/usr/bin/env bash
# Writes vtfont/hot_code.ld, the list of the code sections that vtfont's
# start and its most timed runs execute (the usage line, info, scale by 150 %
# to VTB), which the link puts together at the start of the program's code:
# a run maps them in a few page faults instead of one fault for every 64 KiB
# window of the megabyte of code that it touches a function of. Run it again
# when those runs' functions change; a function the list no longer names is
# merely linked among the rest.
# Usage: scripts/hot-code.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-hot-code
# Profiled without the list: valgrind gives the code outside .text no object,
# and the runs' functions are told from the libraries' by their object.
printf '/* Being written by scripts/hot-code.sh. */\nSECTIONS\n{\n}\nINSERT BEFORE .text;\n' \
    >vtfont/hot_code.ld
# Every program this build links writes its map here; vtfont is linked last.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTFONT_WERROR=ON \
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-Map=$build/link.map" >/dev/null
cmake --build "$build" -j4 --target sample_fonts >/dev/null
rm -f "$build/vtfont/vtfont"
cmake --build "$build" -j4 --target vtfont >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
vtfont=$build/vtfont/vtfont
sample=$build/samples/unifont256.vtb
profile() {
    valgrind --tool=callgrind --demangle=no --compress-strings=no \
        --callgrind-out-file="$work/run.$1" "${@:2}" >/dev/null 2>&1 || true
}
profile usage "$vtfont"
profile info "$vtfont" info "$sample"
profile scale "$vtfont" scale "$sample" "$work/out.vtb" 150

# The functions run, each with the first run that ran it (the entry first),
# then their input sections from the map: the section a function's address
# falls in, named by its section name or, in an object built without a
# section a function, by its archive member. The sections of a run are
# listed sorted, so that a new list differs from the old by what changed.
{
    nm --defined-only "$vtfont" | awk '$2 ~ /^[tTwW]$/ { print "sym", $1, $3 }'
    # The entry, which the profiles do not name, runs first.
    readelf -h "$vtfont" | awk '/Entry point/ { print "sym", $NF, "(entry)"; print "ran 0 (entry)" }'
    order=0
    for run in usage info scale; do
        order=$((order + 1))
        awk -v order="$order" '/^ob=/ { ours = ($0 ~ /\/vtfont$/) }
             ours && /^fn=/ { name = substr($0, 4); sub(/'"'"'.*/, "", name); print "ran", order, name }' \
            "$work/run.$run"
    done
    awk '/^\.text/ { text = 1; next }
         /^\.[a-z]/ { text = 0 }
         text && /^ \.text[^ ]*$/ { pending = $1; next }
         text && /^ (\.text[^ ]*)? +0x[0-9a-f]+ +0x[0-9a-f]+ / {
             if ($1 ~ /^\.text/) { name = $1; address = $2; size = $3; file = $4 }
             else { name = pending; address = $1; size = $2; file = $3 }
             print "section", address, size, name, file
         }' "$build/link.map"
} | awk '
    function number(hex,    value, i) {
        sub(/^0x/, "", hex)
        value = 0
        for (i = 1; i <= length(hex); ++i) value = value * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
        return value
    }
    $1 == "sym" && !($3 in at) { at[$3] = number($2) }
    $1 == "ran" && ($3 in at) && !($3 in seen) { seen[$3] = 1; ran[++runs] = $3; run_of[runs] = $2 }
    $1 == "section" {
        ++sections; start[sections] = number($2); end[sections] = start[sections] + number($3)
        name[sections] = $4; file[sections] = $5
    }
    END {
        for (r = 1; r <= runs; ++r) {
            for (s = 1; s <= sections; ++s) {
                if (at[ran[r]] < start[s] || at[ran[r]] >= end[s]) continue
                pattern = "*(" name[s] ")"
                if (name[s] == ".text") {
                    member = file[s]; sub(/.*\//, "", member); sub(/\(/, ":", member); sub(/\)$/, "", member)
                    pattern = "*" member "(.text)"
                }
                print run_of[r], pattern
                break
            }
        }
    }' | LC_ALL=C sort -k1,1n -k2,2 | awk '
    BEGIN {
        print "/* Written by scripts/hot-code.sh: the code that vtfont'"'"'s start and its"
        print "   timed runs execute, together before the rest of the program'"'"'s code. */"
        print "SECTIONS\n{\n  .text.run :\n  {"
    }
    !($2 in listed) { listed[$2] = 1; print "    " $2 }
    END { print "  }\n}\nINSERT BEFORE .text;" }' >vtfont/hot_code.ld
echo "vtfont/hot_code.ld: $(grep -c '^    \*' vtfont/hot_code.ld) sections"
