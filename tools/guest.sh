#!/usr/bin/env bash
# The emulated machine that runs the 32-bit Windows programs: the build machine's kernel runs
# no 32-bit code, an emulated Debian 13 x86_64 machine (qemu's TCG) does, and in it 32-bit Wine
# 10, a later Wine than the build machine's Wine 8, which runs the 64-bit programs.
#
#   tools/guest.sh image
#       Makes build/guest/ from Debian's packages unless it is there and made from the current
#       recipe (the packages, dpkg's options, the initrd's settings, the locale, the first
#       program, tools/wine-env.sh and tools/guest-job.sh): a
#       root disk (ext4 made by mke2fs from an mmdebstrap tree, amd64 + i386), its kernel and
#       initrd, and in the disk two Wine prefixes (cp1252, cp936) prepared by one boot. About 5
#       minutes on a quiet machine; needs no root.
#   tools/guest.sh run JOB RESULTS_DIR [LIMIT_SECONDS]
#       Boots the machine on a throw-away overlay of its disk (the disk never changes) and runs
#       tools/guest-job.sh JOB RESULTS_DIR in it, as root, then powers it off. The repository is
#       shared into the machine at its own path, so build outputs go in and RESULTS_DIR (inside
#       the repository) comes back out. Fails with one line when the machine does not boot, the
#       job does not end within LIMIT_SECONDS (default 3600), or the job fails.
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
GUEST=$REPO/build/guest
# mke2fs is in /usr/sbin, which an ordinary user's PATH leaves out.
PATH=$PATH:/usr/sbin:/sbin

# The machine's Debian release, and the one whose kernel it boots (below).
GUEST_SUITE=trixie
GUEST_KERNEL_SUITE=bookworm
# What the machine carries: a kernel, 32-bit Wine (only 32-bit programs run there), a virtual
# display and the fonts and locales of the two code pages. Nothing of the project: that comes in
# through the share.
# The kernel is Debian 12's (6.1): Debian 13's (6.12) died in the middle of the tests in both of
# two runs under this qemu (7.2) with its processors as threads of their own, an int3 trap in the
# scheduler, most likely its patching of its own code while the other processor runs it; with
# the processors in one thread it ran, but the tests took twice as long.
GUEST_PACKAGES=(
  "linux-image-amd64/$GUEST_KERNEL_SUITE" kmod procps
  wine wine32:i386
  xvfb xauth x11-utils locales fonts-wine fonts-wqy-microhei
)
# The initrd carries only what mounts the root disk; the first program loads the rest from it.
# Debian's default initrd holds most of the kernel's modules (35 MB), and is read at every boot.
GUEST_INITRD_MODULES=(virtio_pci virtio_blk ext4)
# dpkg leaves out what the machine never reads: documentation, and the kernel's drivers for
# hardware it does not have (all but virtio's) and for sound, which were most of the disk's files.
# It need not sync each file either: a tree cut short never becomes an image, as the recipe is
# written last.
GUEST_DPKG_OPTIONS=(
  force-unsafe-io
  'path-exclude=/usr/share/doc/*' 'path-exclude=/usr/share/man/*' 'path-exclude=/usr/share/info/*'
  'path-exclude=/lib/modules/*/kernel/sound/*'
  'path-exclude=/lib/modules/*/kernel/drivers/*'
  'path-include=/lib/modules/*/kernel/drivers/virtio/*'
  'path-include=/lib/modules/*/kernel/drivers/block/virtio_blk.ko'
)
GUEST_DISK_SIZE=6G
# Where tools/wine-env.sh looks for the zh_CN locale in the machine: the locale folder of its
# Wine folder, which is /var/lib/varnolt/wine there (tools/guest-job.sh).
GUEST_LOCALE=/var/lib/varnolt/wine/locale/zh_CN.UTF-8

fail() {
  echo "guest: $*" >&2
  exit 1
}

mmdebstrap_failed() {
  tail -n 20 "$GUEST/mmdebstrap.log" >&2
  fail "cannot build the image: mmdebstrap failed (no package mirror?), see $GUEST/mmdebstrap.log"
}

# What the disk is made of; a change to any of it makes the disk anew.
recipe_hash() {
  {
    printf '%s\n' "${GUEST_PACKAGES[@]}" "${GUEST_DPKG_OPTIONS[@]}" "$GUEST_DISK_SIZE"
    guest_sources
    kernel_pin
    initrd_hook
    initrd_make_hook
    locale_hook
    write_init /dev/stdout
    cat "$REPO/tools/wine-env.sh" "$REPO/tools/guest-job.sh"
  } | sha256sum | cut -c1-64
}

# The machine's package sources, on the host's own mirror so that the guest comes from where the
# host's packages come: its release with its updates and security fixes, and the kernel's
# release for the kernel alone (amd64 only, so its index is fetched for one architecture).
guest_sources() {
  local debian=http://deb.debian.org/debian security=http://deb.debian.org/debian-security uri
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    for uri in $(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources); do
      case $uri in
        *-security | *-security/) security=${uri%/} ;;
        *) debian=${uri%/} ;;
      esac
    done
  fi
  cat <<EOF
deb $debian $GUEST_SUITE main
deb $debian $GUEST_SUITE-updates main
deb $security $GUEST_SUITE-security main
deb [arch=amd64] $debian $GUEST_KERNEL_SUITE main
EOF
}

# apt's preferences in the machine: the kernel's release below its own, so that only what is
# asked of it by name (the kernel, and what only it has) comes from there.
kernel_pin() {
  cat <<EOF
Package: *
Pin: release n=$GUEST_KERNEL_SUITE
Pin-Priority: 100
EOF
}

# The mmdebstrap hook that sets the initrd up, run before the kernel and initramfs-tools
# install: only the modules that mount the root disk, and no initrd while the packages install,
# which would make it twice (once for the kernel, once more for the hooks that later packages
# bring); update-initramfs is set aside for that time, and initrd_make_hook makes it once.
initrd_hook() {
  cat <<EOF
set -e
mkdir -p "\$1/etc/initramfs-tools/conf.d" "\$1/usr/share/initramfs-tools/modules.d"
echo MODULES=list >"\$1/etc/initramfs-tools/conf.d/varnolt"
printf '%s\\n' ${GUEST_INITRD_MODULES[*]} >"\$1/usr/share/initramfs-tools/modules.d/varnolt"
chroot "\$1" dpkg-divert --quiet --local --rename --add /usr/sbin/update-initramfs
printf '#!/bin/sh\\nexit 0\\n' >"\$1/usr/sbin/update-initramfs"
chmod 755 "\$1/usr/sbin/update-initramfs"
EOF
}

# The mmdebstrap hook that makes the initrd, once every package is in.
initrd_make_hook() {
  cat <<EOF
set -e
rm "\$1/usr/sbin/update-initramfs"
chroot "\$1" dpkg-divert --quiet --local --rename --remove /usr/sbin/update-initramfs
chroot "\$1" update-initramfs -c -k all
EOF
}

# The mmdebstrap hook that compiles the zh_CN locale that Wine needs for code page 936 while the
# image is made, where localedef runs natively, rather than at the machine's first boot, where it
# runs emulated. localedef ends with status 1 when it has only warned: the compiled file is what
# shows success, as in tools/wine-env.sh.
locale_hook() {
  cat <<EOF
set -e
mkdir -p "\$1$(dirname "$GUEST_LOCALE")"
chroot "\$1" localedef -i zh_CN -f UTF-8 $GUEST_LOCALE || true
test -f "\$1$GUEST_LOCALE/LC_CTYPE"
EOF
}

# The first program of the machine: mounts what Wine needs and the share, runs the job named on
# the kernel's command line, and powers off whatever the job did.
write_init() {
  cat >"$1" <<'EOF'
#!/bin/bash
# The initrd has mounted /proc, /sys and /dev already.
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /tmp
hostname varnolt-guest
modprobe 9pnet_virtio && modprobe 9p
mkdir -p "$varnolt_repo"
if mount -t 9p -o trans=virtio,version=9p2000.L,msize=1048576,cache=mmap repo "$varnolt_repo"; then
  echo "guest: booted" >"$varnolt_repo/$varnolt_results/booted"
  bash "$varnolt_repo/tools/guest-job.sh" "$varnolt_job" "$varnolt_repo/$varnolt_results" \
    >"$varnolt_repo/$varnolt_results/job.log" 2>&1
  echo $? >"$varnolt_repo/$varnolt_results/job.status"
fi
sync
echo 1 >/proc/sys/kernel/sysrq
echo o >/proc/sysrq-trigger
# The first program must not end before the power does: the kernel would panic.
sleep 60
EOF
}

# Each line read, after the time of day it came.
stamp_lines() {
  local line
  while IFS= read -r line; do printf '%(%H:%M:%S)T %s\n' -1 "$line"; done
}

make_image() {
  local hash=$1
  echo "guest: making the image in $GUEST (about 5 minutes)"
  rm -rf "$GUEST"
  mkdir -p "$GUEST"
  local init=$GUEST/init tree=$GUEST/tree
  write_init "$init"
  guest_sources >"$GUEST/sources.list"
  kernel_pin >"$GUEST/kernel.pref"
  local dpkg_options=() option
  for option in "${GUEST_DPKG_OPTIONS[@]}"; do dpkg_options+=(--dpkgopt="$option"); done
  local started=$SECONDS
  local mmdebstrap=(
    mmdebstrap --verbose --variant=required --architectures=amd64,i386
    --aptopt='APT::Install-Recommends "false"'
    --include="$(IFS=,; echo "${GUEST_PACKAGES[*]}")"
    --setup-hook='mkdir -p "$1/etc/apt/preferences.d"'
    --setup-hook="upload $GUEST/kernel.pref /etc/apt/preferences.d/kernel"
    --essential-hook="$(initrd_hook)"
    "${dpkg_options[@]}"
    --customize-hook="upload $init /sbin/varnolt-init"
    --customize-hook='chmod 755 "$1/sbin/varnolt-init"'
    --customize-hook="$(initrd_make_hook)"
    --customize-hook="$(locale_hook)"
    "$GUEST_SUITE"
  )
  # Its every line goes to the log with the time it came, to show where the time goes: apt's
  # downloads (its "Fetched" lines, which say how long each took) and dpkg's work after them.
  local log=$GUEST/mmdebstrap.log owners=() streamer=
  if ((EUID == 0)); then
    # As root, mmdebstrap makes the folder itself, with its owners, for mke2fs to read.
    "${mmdebstrap[@]}" "$tree" "$GUEST/sources.list" 2>&1 | stamp_lines >"$log" ||
      mmdebstrap_failed
  else
    # Without root, mmdebstrap makes the tree in a user namespace (its unshare mode: this needs
    # the uidmap package and the caller's /etc/subuid range, which useradd gives) and hands it
    # over as a tar, the one output that carries the files' owners to a caller who cannot own
    # them. This mke2fs (1.47.0) reads only a folder, so the tar is unpacked under fakeroot,
    # which keeps the owners and device files in its state file and shows them to mke2fs. The
    # tar streams through a pipe as mmdebstrap writes it, and the unpacking ends at the tar's
    # end, while mmdebstrap still removes its own copy of the tree (most of a minute), which is
    # waited for only at the end: written to a file, read back and waited for, it all took two
    # minutes more than as root.
    local pipe=$GUEST/root.tar
    mkfifo "$pipe"
    mkdir "$tree"
    "${mmdebstrap[@]}" - "$GUEST/sources.list" 2> >(stamp_lines >"$log") >"$pipe" &
    streamer=$!
    if ! fakeroot -s "$GUEST/owners" tar -C "$tree" --numeric-owner -xpf "$pipe"; then
      wait "$streamer" || true
      mmdebstrap_failed
    fi
    rm -f "$pipe"
    # A file the tree keeps from everyone (Debian 13's /etc/shadow- and /etc/gshadow-, mode 0) is
    # unpacked with that mode for real, and mke2fs, which runs as this user, could not read it.
    # Made readable to this user outside fakeroot, it keeps the mode and owner that fakeroot's
    # state file gives mke2fs for the disk.
    chmod -R u+rX "$tree" || fail "cannot build the image: cannot read $tree"
    owners=(fakeroot -i "$GUEST/owners")
  fi
  # apt says its last one twice.
  grep -h ' Fetched ' "$log" | uniq --skip-fields=1 | sed 's/^/guest: /' || true
  echo "guest: packages took $((SECONDS - started)) s"
  cp "$tree"/boot/vmlinuz-* "$GUEST/vmlinuz"
  cp "$tree"/boot/initrd.img-* "$GUEST/initrd.img"
  "${owners[@]}" mke2fs -q -t ext4 -L varnolt -d "$tree" "$GUEST/disk.ext4" \
    "$GUEST_DISK_SIZE" || fail "cannot build the image: mke2fs failed"
  rm -rf "$tree" "$GUEST/owners"
  echo "guest: packages and disk took $((SECONDS - started)) s"

  # Wine prefixes take minutes to make under emulation: make them once, into the disk itself.
  started=$SECONDS
  local results=build/guest/prepare
  mkdir -p "$REPO/$results"
  # Under load (the test command makes the machine while the host builds), this can take long.
  # One processor: wineboot makes the prefixes one program after another, and beside the host's
  # work two processors mostly wait for each other (below).
  boot "$REPO/$results" prepare "$results" 2400 1 writable ||
    fail "cannot build the image: preparing the Wine prefixes failed, see $REPO/$results/job.log"
  echo "guest: Wine prefixes took $((SECONDS - started)) s"
  if [[ -n $streamer ]] && ! wait "$streamer"; then mmdebstrap_failed; fi
  printf '%s\n' "$hash" >"$GUEST/recipe"
}

# Makes the image unless it is current. One maker at a time: the test command starts one in the
# background early, and the CTest test that needs the image waits here for it to end, then finds
# it made (or, when that one failed, tries once itself and reports why).
build_image() {
  mkdir -p "$REPO/build"
  exec {lock}>"$REPO/build/guest.lock"
  flock "$lock"
  local hash
  hash=$(recipe_hash)
  if [[ $(cat "$GUEST/recipe" 2>/dev/null) == "$hash" ]]; then
    echo "guest: image is current ($GUEST)"
    return 0
  fi
  make_image "$hash"
}

# boot RESULTS_PATH JOB RESULTS_RELATIVE LIMIT PROCESSORS [writable]
boot() {
  local results=$1 job=$2 relative=$3 limit=$4 processors=$5 disk_mode=${6:-snapshot}
  rm -f "$results/booted" "$results/job.status" "$results/job.log"
  local snapshot=on
  [[ $disk_mode == writable ]] && snapshot=off
  local started=$SECONDS status=0
  # The tests get two processors and room for two Wine sessions: the code pages' tests run side
  # by side. Each processor is a thread of qemu, and the two wait for each other often (the
  # guest's kernel and qemu keep them in step), so whenever the host's other work delays one
  # thread, the other mostly waits: making the prefixes took 612 s with two processors beside
  # one busy host program, against 149 s with one (156 and 165 s on a quiet machine).
  # -cpu Nehalem: a processor without AVX and without SMAP. With every feature that qemu 7.2's
  # TCG emulates (-cpu max), one end-to-end suite took 147 and 148 s, and 131 and 136 s on this
  # model, with 9% less of the host's processors' time. And with SMAP, that TCG mis-emulates
  # the system-call return that 32-bit Wine relies on, and the guest kernel kills Wine at once.
  # tsc=reliable: the two processors' time-stamp counters both follow the host's clock, but the
  # kernel, finding no invariant TSC, would mark them unsynchronised and read the emulated HPET
  # instead: each clock read then traps into qemu (45 us, measured, against none with the TSC),
  # and the tests' run took 6% longer.
  # init_on_alloc=0 mitigations=off audit=0: the machine is offline and runs only the tests,
  # and under emulation the kernel's clearing of each page it hands out, its speculation
  # barriers and its audit of each system call are as slow as all else there: without them
  # the tests' run took 5% less (504 s against 526 and 531).
  timeout --kill-after=10 "$limit" qemu-system-x86_64 \
    -machine pc -accel tcg -cpu Nehalem -smp "$processors" -m 3072 \
    -display none -monitor none -serial "file:$results/console.log" -no-reboot \
    -kernel "$GUEST/vmlinuz" -initrd "$GUEST/initrd.img" \
    -append "root=/dev/vda rw console=ttyS0 panic=1 quiet tsc=reliable init_on_alloc=0 mitigations=off audit=0 init=/sbin/varnolt-init varnolt_repo=$REPO varnolt_results=$relative varnolt_job=$job" \
    -drive "file=$GUEST/disk.ext4,format=raw,if=virtio,snapshot=$snapshot" \
    -virtfs "local,path=$REPO,mount_tag=repo,security_model=none,id=repo" \
    -nic none || status=$?
  if ((status == 124 || status == 137)); then
    if [[ -f $results/booted ]]; then
      echo "guest: job '$job' did not end within $limit s, see $results/job.log" >&2
    else
      echo "guest: the machine did not boot within $limit s, see $results/console.log" >&2
    fi
    return 1
  fi
  ((status == 0)) || { echo "guest: qemu failed ($status), see $results/console.log" >&2; return 1; }
  [[ -f $results/booted ]] || { echo "guest: the machine did not boot, see $results/console.log" >&2; return 1; }
  [[ -f $results/job.status ]] ||
    { echo "guest: job '$job' ended without a status, see $results/console.log" >&2; return 1; }
  local job_status
  job_status=$(cat "$results/job.status")
  echo "guest: job '$job' ran $((SECONDS - started)) s and ended with status $job_status"
  ((job_status == 0))
}

run_job() {
  local job=$1 results=$2 limit=${3:-3600}
  [[ -f $GUEST/recipe ]] || fail "the machine is not made: tools/guest.sh image"
  mkdir -p "$results"
  results=$(cd "$results" && pwd)
  [[ $results == "$REPO"/* ]] || fail "results folder $results is outside the repository"
  boot "$results" "$job" "${results#"$REPO"/}" "$limit" 2 || exit 1
}

case ${1:-} in
  image) build_image ;;
  run) shift; (($# >= 2)) || fail "usage: tools/guest.sh run JOB RESULTS_DIR [LIMIT]"; run_job "$@" ;;
  *)
    echo "usage: tools/guest.sh image | run JOB RESULTS_DIR [LIMIT_SECONDS]" >&2
    exit 2
    ;;
esac
