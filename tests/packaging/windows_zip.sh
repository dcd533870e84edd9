#!/usr/bin/env bash
# The Windows release zip: it holds the program, its text for the user, the licence and the notice
# of the code compiled into it, and nothing else; the program carries the version, ASLR with
# high-entropy addresses, DEP and the stack protector, and, unpacked in a folder of its own, it
# starts under Wine and shows its window.
#   windows_zip.sh DIST_DIR VERSION TST_E2E
set -euo pipefail
dist="$1"
version="$2"
e2e="$3"
name="houses-$version-windows-x64"
zip="$dist/$name.zip"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

[ -f "$zip" ] || { echo "no $zip"; exit 1; }
expected=$(printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/THIRD-PARTY-NOTICES.txt" "$name/houses.exe")
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listed" = "$expected" ] || { printf 'the zip holds:\n%s\nexpected:\n%s\n' "$listed" "$expected"; exit 1; }

unzip -q "$zip" -d "$scratch/unpacked"
exe="$scratch/unpacked/$name/houses.exe"
grep -q "Houses $version" "$scratch/unpacked/$name/README.txt" || { echo "README.txt names no version $version"; exit 1; }
# The licence and RapidJSON's notice, with Windows's line ends, for Notepad.
for pair in "LICENSE.txt=Copyright (c) [0-9]* The Houses developers" \
            "THIRD-PARTY-NOTICES.txt=Copyright (C) 2015 THL A29 Limited, a Tencent company, and Milo Yip\\."; do
    file="$scratch/unpacked/$name/${pair%%=*}"
    grep -q "^${pair#*=}"$'\r'"\$" "$file" || { echo "${pair%%=*} lacks \"${pair#*=}\" on a line of its own"; exit 1; }
    grep -q "Permission is hereby granted" "$file" || { echo "${pair%%=*} lacks the MIT licence's text"; exit 1; }
    [ "$(grep -c $'\r$' "$file")" = "$(wc -l < "$file")" ] || { echo "${pair%%=*} has lines without CR LF"; exit 1; }
done

# The linker's protections, as the loader reads them from the PE header, and libssp's stack check.
characteristics=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -qw "$flag" <<<"$characteristics" || { echo "houses.exe lacks $flag"; exit 1; }
done
grep -q "stack smashing detected" "$exe" || { echo "houses.exe carries no stack protector"; exit 1; }

# The version resource, read from the file itself: the strings that Explorer's Details show...
wrestool -x --raw -t 16 "$exe" > "$scratch/version.bin"
[ -s "$scratch/version.bin" ] || { echo "houses.exe has no version resource"; exit 1; }
# Each string of VS_VERSIONINFO is UTF-16, ends in a NUL, and its value follows its key.
value_of() {
    iconv -f UTF-16LE -t UTF-8 -c "$scratch/version.bin" | tr '\0' '\n' |
        awk -v key="$1" 'found && NF { print; exit } $0 ~ key "$" { found = 1 }'
}
for pair in "FileVersion=$version" "ProductVersion=$version" "FileDescription=Houses" \
            "ProductName=Houses" "OriginalFilename=houses.exe" "InternalName=houses"; do
    key=${pair%%=*}
    actual=$(value_of "$key")
    [ "$actual" = "${pair#*=}" ] || { echo "$key is \"$actual\", not \"${pair#*=}\""; exit 1; }
done
# The copyright line names the licence, as LICENSE.txt beside it gives it.
copyright=$(value_of LegalCopyright)
grep -qx "Copyright (C) [0-9]* The Houses developers. MIT License" <<<"$copyright" ||
    { echo "LegalCopyright is \"$copyright\""; exit 1; }
# ...and the fixed file version beside them (VS_FIXEDFILEINFO after its signature 0xFEEF04BD):
# the words minor, major, build, patch.
signature=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$scratch/version.bin" | head -n 1 | cut -d: -f1)
read -r minor major build patch < <(od -An -tu2 -j $((signature + 8)) -N8 "$scratch/version.bin")
IFS=. read -r want_major want_minor want_patch <<<"$version"
fixed="$major.$minor.$patch.$build"
[ "$fixed" = "$want_major.$want_minor.$want_patch.0" ] || { echo "the fixed file version is $fixed"; exit 1; }
echo "houses.exe carries version $version ($fixed)"

# Started from where it was unpacked, in a Wine prefix of its own.
"$e2e" "$exe" --wine-prefix "$scratch/wine-prefix" \
    --test-case="the window and its controls stand at their stored places"
