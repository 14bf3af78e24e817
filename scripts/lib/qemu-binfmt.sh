# Lets the kernel run a cross build's programs for the length of a test run: a binfmt_misc entry
# that hands ELF files of the target machine to qemu-user, so tests that start the program as a
# child process can run it. Sourced by the build scripts, not run. Unlike Debian's
# qemu-user-binfmt, nothing stays registered: the entry has a name of its own and is removed by
# qemu_binfmt_remove (the build script calls it on exit).
#
#   qemu_binfmt_register ARCH [STATIC_QEMU]
#                               arm64 or armhf; on failure prints why to standard error and
#                               returns 1 (the tests that need it then skip, saying so). With
#                               STATIC_QEMU (a statically linked qemu-user), the entry has the F
#                               flag: the kernel opens the emulator now, so it also runs the
#                               target's programs inside a chroot of the target's root
#   qemu_binfmt_remove          removes the entry made here, if any

qemu_binfmt_dir=/proc/sys/fs/binfmt_misc
qemu_binfmt_entry=""

# Runs a command as root: directly, or through sudo when it needs no password.
qemu_binfmt_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo -n "$@" 2>/dev/null
  fi
}

qemu_binfmt_register() {
  local arch="$1" static="${2:-}" magic mask interpreter flags=
  # The ELF identification, type (executable or shared object) and machine, as qemu matches them.
  mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  case "$arch" in
    arm64)
      magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
      interpreter=qemu-aarch64 ;;
    armhf)
      magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00'
      interpreter=qemu-arm ;;
    *) echo "qemu_binfmt_register: unknown architecture $arch" >&2; return 1 ;;
  esac
  if [ -n "$static" ]; then
    interpreter="$static"
    flags=F
  else
    interpreter="$(command -v "$interpreter")" || {
      echo "no $1 emulator on PATH (qemu-user)" >&2
      return 1
    }
  fi
  if [ ! -e "$qemu_binfmt_dir/register" ] &&
     ! qemu_binfmt_as_root mount -t binfmt_misc binfmt_misc "$qemu_binfmt_dir"; then
    echo "binfmt_misc is not mounted and cannot be mounted here (needs root or sudo)" >&2
    return 1
  fi
  local name="tolvane-qemu-$arch-$$"
  if ! printf ':%s:M::%s:%s:%s:%s\n' "$name" "$magic" "$mask" "$interpreter" "$flags" |
       qemu_binfmt_as_root tee "$qemu_binfmt_dir/register" >/dev/null; then
    echo "cannot register $interpreter with binfmt_misc (needs root or sudo)" >&2
    return 1
  fi
  qemu_binfmt_entry="$name"
}

qemu_binfmt_remove() {
  if [ -n "$qemu_binfmt_entry" ] && [ -e "$qemu_binfmt_dir/$qemu_binfmt_entry" ]; then
    echo -1 | qemu_binfmt_as_root tee "$qemu_binfmt_dir/$qemu_binfmt_entry" >/dev/null || true
  fi
  qemu_binfmt_entry=""
}
