#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine with its 32-bit half (the installer is a
# 32-bit program): a silent install into a fresh prefix, the files and Start-menu shortcuts it
# makes, its Uninstall entry in the 64-bit registry view and none in the 32-bit one; while the
# program runs (started from its shortcut in Xvfb), a silent install and a silent uninstall that
# both fail and change nothing; once E has ended it, an install over it, then the uninstall
# command read back from the registry, after which no file, shortcut or key of the program's may
# be left.
# Usage: installer_test.sh PACKAGE_DIR VERSION WINE32_ROOT WORK_DIR
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: installer_test.sh PACKAGE_DIR VERSION WINE32_ROOT WORK_DIR" >&2
  exit 2
fi
wine_run="$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-run"
installer="$(ls "$1"/*.exe)"
zip="$(ls "$1"/*.zip)"
version="$2"
export TOLVANE_WINE32_ROOT="$3"
work="$4"
prefix="$work/prefix"
# The prefix's server ends a second after its last program, so that `wineserver -w` tells when
# the uninstaller (which runs on as a copy of itself after the first process ends) is done.
export TOLVANE_WINESERVER_IDLE=1

xvfb_pid=""
cleanup() {
  "$wine_run" "$prefix" --stop
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
[ ! -d "$prefix" ] || "$wine_run" "$prefix" --stop
rm -rf "$work"
mkdir -p "$work"

# An X server on a display number of its own choosing.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "FAILED: Xvfb did not start: $(cat "$work/xvfb.log")"
  exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
wine() { "$wine_run" "$prefix" "$@"; }
drive_c="$prefix/drive_c"
install_dir="$drive_c/Program Files/Tolvane"
menu_dir="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tolvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane'
vendor_keys=('HKLM\Software\The Tolvane developers' 'HKCU\Software\The Tolvane developers')

# Prints the values of KEY in VIEW (64 or 32) as lines NAME<tab>TYPE<tab>DATA; fails when the key
# is missing.
registry_values() {
  local out
  out="$(wine reg query "$1" "/reg:$2" </dev/null 2>&1 | tr -d '\r')" || return 1
  printf '%s\n' "$out" | sed -n 's/^    \([^ ].*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1\t\2\t\3/p'
}
has_key() { wine reg query "$1" "/reg:$2" </dev/null >/dev/null 2>&1; }

# Install.
if ! wine "$installer" /S </dev/null >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "the silent install ended with an error"
fi

# Every file of the zip, and the uninstaller, in Program Files.
expected_files="$( (7z l -slt "$zip" | sed -n 's/^Path = //p' | tail -n +2; echo Uninstall.exe) | sort)"
installed_files=""
[ ! -d "$install_dir" ] || installed_files="$(find "$install_dir" -type f -printf '%P\n' | sort)"
[ "$installed_files" = "$expected_files" ] ||
  fail "Program Files\\Tolvane holds [$(tr '\n' ' ' <<<"$installed_files")], not" \
    "[$(tr '\n' ' ' <<<"$expected_files")]"

# The Start-menu shortcuts, for all users, to the program (with its description) and the
# uninstaller.
program='C:\Program Files\Tolvane\tolvane.exe'
uninstaller='C:\Program Files\Tolvane\Uninstall.exe'
for shortcut in "Tolvane.lnk|$program" "Uninstall.lnk|$uninstaller"; do
  file="$menu_dir/${shortcut%%|*}"
  if [ ! -f "$file" ]; then
    fail "no Start-menu shortcut ${shortcut%%|*}"
  elif ! strings -a "$file" | grep -qxF "${shortcut#*|}"; then
    fail "${shortcut%%|*} does not lead to ${shortcut#*|}"
  fi
done
description="Keep the score of 501 with a double-out finish between two players"
strings -a -el "$menu_dir/Tolvane.lnk" 2>/dev/null | grep -qF "$description" ||
  fail "Tolvane.lnk has not the description \"$description\""

# The Uninstall entry in the 64-bit view, value by value, and nothing in the 32-bit view.
values="$(registry_values "$uninstall_key" 64 || true)"
echo "Uninstall entry read back from the 64-bit view:"
printf '%s\n' "${values:-(no such key)}" | sed 's/^/  /'
value_of() { printf '%s\n' "$values" | awk -F'\t' -v name="$1" '$1 == name { print $2 "\t" $3 }'; }
uninstall_string="\"$uninstaller\""
expected_values=(
  "DisplayName|REG_SZ|Tolvane"
  "DisplayIcon|REG_SZ|$program"
  "DisplayVersion|REG_SZ|$version"
  "Publisher|REG_SZ|The Tolvane developers"
  "URLInfoAbout|REG_SZ|https://github.com/tolvane/tolvane"
  "InstallLocation|REG_SZ|C:\\Program Files\\Tolvane"
  "UninstallString|REG_SZ|$uninstall_string"
  "QuietUninstallString|REG_SZ|$uninstall_string /S"
  "NoModify|REG_DWORD|0x1"
  "NoRepair|REG_DWORD|0x1"
)
for entry in "${expected_values[@]}"; do
  IFS='|' read -r name type data <<<"$entry"
  got="$(value_of "$name")"
  [ "$got" = "$type"$'\t'"$data" ] || fail "$name is [$got], not [$type $data]"
done
# In kibibytes, within one per file of what the files take (each size is rounded on its own).
size="$(value_of EstimatedSize)"
kib="$(find "$install_dir" -type f -printf '%s\n' 2>/dev/null | awk '{ s += $1 } END { print int(s / 1024) }')"
files="$(printf '%s\n' "$expected_files" | wc -l)"
if [[ "$size" != REG_DWORD$'\t'0x* ]]; then
  fail "EstimatedSize is [$size], not a REG_DWORD"
elif (( 16#${size#*0x} == 0 || 16#${size#*0x} < kib - files || 16#${size#*0x} > kib + files )); then
  fail "EstimatedSize is $((16#${size#*0x})) KiB; the installed files take $kib KiB"
fi
! has_key "$uninstall_key" 32 || fail "an Uninstall entry in the 32-bit view (Wow6432Node)"

# The program the shortcut leads to, started by its path (Wine's `start /wait` returns at once
# for a shortcut); start_program waits for its window.
program_pid=""
start_program() {
  wine --new-session "$program" </dev/null >"$work/program.log" 2>&1 &
  program_pid=$!
  local window=""
  for _ in $(seq 120); do
    window="$(xdotool search --name '^Tolvane$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && return 0
    sleep 0.5
  done
  fail "no Tolvane window within a minute of starting its shortcut"
  kill "$program_pid" 2>/dev/null || true
  return 1
}
# E ends it with status 0. E is pressed again until the program ends, since the first press may
# come before its window has the focus.
end_program_with_e() {
  local presses=0 status=0
  for _ in $(seq 20); do
    kill -0 "$program_pid" 2>/dev/null || break
    xdotool key e
    presses=$((presses + 1))
    sleep 1
  done
  if [ "$presses" -eq 0 ]; then
    fail "the program ended by itself before E was pressed"
  elif kill -0 "$program_pid" 2>/dev/null; then
    fail "the program did not end within 20 s of pressing E"
    kill "$program_pid" 2>/dev/null || true
  fi
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/program.log"; fail "the program ended with status $status"; }
}

# What an install leaves: every file of it with its bytes' hash, and the Uninstall entry.
install_state() {
  local dir
  for dir in "$install_dir" "$menu_dir"; do
    [ -d "$dir" ] && (cd "$dir" && find . -type f -exec sha256sum {} + | sort -k 2)
  done
  registry_values "$uninstall_key" 64 || echo "(no Uninstall entry)"
}
# Fails unless the install is as it was (STATE from install_state), naming what changed.
expect_install_unchanged() {
  local after
  after="$(install_state)"
  [ "$after" = "$1" ] || fail "$2 changed the install: $(diff <(printf '%s\n' "$1") \
    <(printf '%s\n' "$after") | grep '^[<>]' | tr '\n' ' ')"
}
# Waits until no uninstaller copy runs in the prefix: the uninstaller copies itself into the
# temporary folder and runs from there, and the first process ends at once.
wait_for_uninstaller_copy() {
  for _ in $(seq 120); do
    pgrep -f '~nsu.*\.tmp' >/dev/null || return 0
    sleep 0.5
  done
  fail "the uninstaller's copy did not end within a minute"
}

# While the scorer runs, neither the installer nor the uninstaller may touch the install: run
# silently, each ends with an error and leaves every file and value as it was.
before="$(install_state)"
if start_program; then
  status=0
  wine "$installer" /S </dev/null >"$work/install-running.log" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "the silent install over the running program ended with status 0"
  expect_install_unchanged "$before" "the silent install over the running program"

  # As Settings > Apps runs it: its status is the first process's, so only what it did is seen.
  wine "$uninstaller" /S </dev/null >"$work/uninstall-running.log" 2>&1 || true
  wait_for_uninstaller_copy
  expect_install_unchanged "$before" "the silent uninstall under the running program"
  # As the installer runs an installed version's uninstaller (a copy, in place, with _?=): its
  # status is the uninstaller's own. The folder after _?= is unquoted, as NSIS reads it to the
  # end of the command line; Wine quotes an argument with a space, so it goes as two.
  if cp "$install_dir/Uninstall.exe" "$work/uninstaller-copy.exe" 2>/dev/null; then
    status=0
    wine "$work/uninstaller-copy.exe" /S '_?=C:\Program' 'Files\Tolvane' </dev/null \
      >"$work/uninstall-running-in-place.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "the silent uninstall under the running program ended with status 0"
    expect_install_unchanged "$before" "the silent uninstall in place under the running program"
  fi
  end_program_with_e
fi

# Once the program has ended, the installer installs over the version installed: the same files
# and entry (the shortcuts are made again, so only their names are compared).
if ! wine "$installer" /S </dev/null >"$work/reinstall.log" 2>&1; then
  cat "$work/reinstall.log"
  fail "the silent install over the ended program ended with an error"
fi
names_and_entry() { sed -E '/\.lnk$/ s/^[0-9a-f]{64}  //' <<<"$1"; }
[ "$(names_and_entry "$(install_state)")" = "$(names_and_entry "$before")" ] ||
  fail "the install over the ended program differs: $(diff <(names_and_entry "$before") \
    <(names_and_entry "$(install_state)") | grep '^[<>]' | tr '\n' ' ')"
# The shortcut still starts the program, and E still ends it.
start_program && end_program_with_e

# Uninstall with the command Settings > Apps would run: the quoted program, then its arguments.
quiet="$(value_of QuietUninstallString | cut -f2)"
if [[ "$quiet" =~ ^\"([^\"]+)\"(.*)$ ]]; then
  read -r -a arguments <<<"${BASH_REMATCH[2]}"
  if ! wine "${BASH_REMATCH[1]}" "${arguments[@]}" </dev/null >"$work/uninstall.log" 2>&1; then
    cat "$work/uninstall.log"
    fail "the quiet uninstall ended with an error"
  fi
  WINEPREFIX="$prefix" timeout 120 wineserver -w || fail "the uninstaller did not end within 2 min"
else
  fail "no quoted program in the QuietUninstallString [$quiet]"
fi

# Nothing left: files, shortcuts, the Uninstall entry and the vendor's keys in either view.
[ ! -e "$install_dir" ] || fail "left behind: $(cd "$drive_c" && find "Program Files/Tolvane")"
[ ! -e "$menu_dir" ] || fail "left behind: $(cd "$drive_c" && find "${menu_dir#"$drive_c/"}")"
for view in 64 32; do
  for key in "$uninstall_key" "${vendor_keys[@]}"; do
    ! has_key "$key" "$view" || fail "left behind: $key in the $view-bit view"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures checks of the installer failed (prefix and logs kept in $work)"
  exit 1
fi
echo "installed, started, ended with E and uninstalled without a trace"
# The prefix goes once its server has ended, which writes the registry on its way out.
"$wine_run" "$prefix" --stop
WINEPREFIX="$prefix" wineserver -w
rm -rf "$work"
