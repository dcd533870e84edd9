#!/usr/bin/env bash
# Runs .ci/run as a newcomer's machine would: in a fresh minimal Debian 12 root made with
# debootstrap from the mirror this machine's apt sources name, on a clone of a committed revision
# (HEAD unless named), with nothing set but HOME, PATH, LANG and CI (and, where this machine names
# extra certificates for Node, NODE_EXTRA_CA_CERTS to a copy of them). The root and all its mounts
# go when the script ends, also on Ctrl+C or TERM. Needs root, debootstrap and git.
#   scripts/newcomer-ci.sh [-d PARENT] [-p "PACKAGES"] [REVISION]
#     -d PARENT    where the root's temporary folder is made (default /var/tmp)
#     -p PACKAGES  installed into the root before .ci/run, to see whether one changes the outcome
set -euo pipefail

parent=/var/tmp
extra_packages=""
while getopts "d:p:h" option; do
    case "$option" in
    d) parent=$OPTARG ;;
    p) extra_packages=$OPTARG ;;
    *) sed -n '2,8s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
revision=${1:-HEAD}
suite=bookworm
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)

[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, mount, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "$0: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }
commit=$(git -C "$repo" rev-parse --verify "$revision^{commit}")
parent=$(realpath -e "$parent")

# The apt sources of this machine for Debian 12, one "URI SUITE COMPONENTS" line each: one-line
# .list files and deb822 .sources files alike. Only the files apt itself reads.
host_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -E -n 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+(.*)$/\2 \3/p' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'function flush() { if (types ~ /(^| )deb( |$)/ && enabled != "no")
                                    { n = split(uris, u, " "); m = split(suites, s, " ");
                                      for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j], components }
                                types = uris = suites = components = enabled = "" }
             /^[[:space:]]*#/ { next }
             /^[[:space:]]*$/ { flush(); next }
             { key = tolower($1); sub(/^[^:]*:[[:space:]]*/, "") }
             key == "types:" { types = $0 } key == "uris:" { uris = $0 } key == "suites:" { suites = $0 }
             key == "components:" { components = $0 } key == "enabled:" { enabled = tolower($0) }
             END { flush() }' "$file"
    done
}
sources=$(host_sources | awk -v suite="$suite" '$2 == suite || index($2, suite "-") == 1')
mirror=$(awk -v suite="$suite" '$2 == suite { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "$0: no apt source of this machine names $suite" >&2; exit 1; }

root=$(mktemp -d "$parent/newcomer-ci.XXXXXX")
chmod 755 "$root"
mounts=(proc sys dev dev/pts dev/shm)

# Ends what still runs in the root (an X server, a browser), unmounts, and only then removes the
# root, never past its own file system, and only the folder this script made.
cleanup() {
    local status=$? pids pid target
    trap - EXIT INT TERM
    [ -z "$child" ] || kill -TERM -- "-$child" 2>/dev/null || true
    pids=$(for pid in /proc/[0-9]*; do [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && echo "${pid#/proc/}"; done || true)
    if [ -n "$pids" ]; then
        kill -TERM $pids 2>/dev/null || true
        sleep 2
        kill -KILL $pids 2>/dev/null || true
    fi
    for target in $(findmnt -rn -o TARGET | grep -E "^$root(/|$)" | sort -r); do
        umount "$target" 2>/dev/null || umount -l "$target" || true
    done
    if findmnt -rn -o TARGET | grep -qE "^$root(/|$)"; then
        echo "$0: $root still has mounts; left in place" >&2
        exit 1
    fi
    case "$root" in
    "$parent"/newcomer-ci.??????) rm -rf --one-file-system "$root" ;;
    *) echo "$0: not removing $root: not this script's folder" >&2 ;;
    esac
    exit "$status"
}
child=""
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Each long step runs in a process group of its own, waited for, so that a signal reaches the
# traps at once and the cleanup can end the whole group.
run() {
    setsid "$@" &
    child=$!
    local status=0
    wait "$child" || status=$?
    child=""
    return "$status"
}

stage_start=$SECONDS
stage() {
    echo "== $1 took $(((SECONDS - stage_start) / 60)) min $(((SECONDS - stage_start) % 60)) s"
    stage_start=$SECONDS
}

echo "== root $root, mirror $mirror, commit $commit"
run debootstrap --variant=minbase "$suite" "$root" "$mirror"
awk '{ print "deb", $0 }' <<<"$sources" >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" # so that apt reaches the mirror from the root
# The certificates this machine trusts for Node's TLS, where it names some (a proxy of the network's
# own on the way to the npm registry): npm in the root then reaches the registry as here.
node_certificates=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
    cp -L "$NODE_EXTRA_CA_CERTS" "$root/etc/host-extra-ca-certificates.crt"
    node_certificates=(NODE_EXTRA_CA_CERTS=/etc/host-extra-ca-certificates.crt)
fi
stage "debootstrap"

mount -t proc proc "$root/proc"
mount --bind /sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
for target in "${mounts[@]}"; do mountpoint -q "$root/$target" || { echo "$0: $target not mounted" >&2; exit 1; }; done

# The committed tree, as CI checks it out, with the folder beside it read-only where there is one.
work=$root/ci
mkdir -p "$work"
git clone --quiet --no-hardlinks --no-checkout "$repo" "$work/houses"
git -C "$work/houses" checkout --quiet --detach "$commit"
if [ -d "$repo/../shared" ]; then
    cp -r "$repo/../shared" "$work/shared"
    chmod -R a-w "$work/shared"
fi
stage "clone"

in_root() {
    run chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 CI=true "${node_certificates[@]}" "$@"
}
if [ -n "$extra_packages" ]; then
    in_root apt-get update -qq
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $extra_packages
    stage "extra packages"
fi

result=0
in_root bash -c 'cd /ci/houses && bash .ci/run' || result=$?
stage ".ci/run (exit status $result)"
echo "== all took $((SECONDS / 60)) min $((SECONDS % 60)) s"
exit "$result"
