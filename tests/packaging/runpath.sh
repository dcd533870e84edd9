#!/usr/bin/env bash
# No ELF file under the folders given (executables and shared objects alike) has a RUNPATH or RPATH
# entry that the folder it is started from, or the one it is copied to, could answer: every entry
# is an absolute path into the system's library folders, or there is none.
#   runpath.sh FOLDER...
set -euo pipefail
export LC_ALL=C
checked=0
faults=()
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    checked=$((checked + 1))
    # "0x...1d (RUNPATH) Library runpath: [a:b]": the entries between the brackets.
    while IFS= read -r paths; do
        IFS=: read -r -a entries <<<"$paths:"
        # An empty list or empty entry is the current folder; so are "." and "..".
        [ ${#entries[@]} -gt 0 ] || entries=("")
        for entry in "${entries[@]}"; do
            case "$entry" in
            /lib | /lib/* | /usr/lib | /usr/lib/*)
                case "/$entry/" in */./* | */../*) ;; *) continue ;; esac ;;
            esac
            faults+=("$file: \"$entry\" in [$paths]")
        done
    done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*path: \[\(.*\)\]$/\2/p')
done < <(find "$@" -type f -print0)

[ "$checked" -gt 0 ] || { echo "no ELF file in $*"; exit 1; }
if [ ${#faults[@]} -gt 0 ]; then
    echo "RUNPATH or RPATH entries other than the system's library folders:"
    printf '  %s\n' "${faults[@]}"
    exit 1
fi
echo "$checked ELF files, none with a RUNPATH or RPATH outside the system's library folders"
