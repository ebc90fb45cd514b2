# shellcheck shell=sh
# A minimal Debian 13 (trixie) root, for the checks that need one (sourced by
# debian13.sh and wine10.sh, which run as root and set $wurzel to its
# folder). It is made once with debootstrap from the mirror of this
# machine's apt sources and kept.

# shellcheck disable=SC2154 # $wurzel is the caller's.
debian13_wurzel() {
    # The mirror this machine's own apt sources name for Debian.
    spiegel=$(sed -n 's/^URIs: *\([^ ]*\/debian\/*\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
    [ -n "$spiegel" ] ||
        spiegel=$(sed -n 's/^deb  *\(\[[^]]*\]  *\)\{0,1\}\([^ ]*\/debian\/*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
    [ -n "$spiegel" ] || spiegel=http://deb.debian.org/debian

    if ! grep -q '^13\.' "$wurzel/etc/debian_version" 2>/dev/null; then
        ./scripts/installieren.sh debootstrap
        rm -rf "$wurzel"
        debootstrap --variant=minbase trixie "$wurzel" "$spiegel"
    fi
    # This machine's proxy and validity settings for the same mirror; its other
    # files there belong to Debian 12's packages.
    apt-config dump | grep -E '^Acquire::((https?|ftp)::Proxy|Check-Valid-Until|Check-Date) ' \
        >"$wurzel/etc/apt/apt.conf.d/90kalkulon-wirt" || true
    cp /etc/resolv.conf "$wurzel/etc/resolv.conf" 2>/dev/null || true
}

# Inside the root: no locale, nothing of this shell's environment. The
# mounts live in a namespace of their own and go with it.
im_root() {
    unshare --mount --propagation private sh -c '
        w=$1; shift
        mount -t proc proc "$w/proc"
        mount --bind /dev "$w/dev"
        mount --bind /dev/pts "$w/dev/pts"
        mount -t tmpfs tmpfs "$w/tmp"
        exec chroot "$w" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root sh -c "$@"
    ' sh "$wurzel" "$1"
}
