# SDL2's source from Debian's own source package, for the cross builds that build SDL2 themselves
# (Windows, the browser). Sourced by the build scripts, not run; needs private-apt.sh sourced first.
#
#   sdl2_source DEPS_DIR VERSION   fetches the source into DEPS_DIR/sdl2-source (state in
#                                  DEPS_DIR/apt) and prints the folder of SDL2 VERSION in it

sdl2_source() {
  local deps="$1" version="$2" dir
  rm -rf "$deps/apt" "$deps/sdl2-source"
  private_apt_source "$deps/apt" libsdl2 "$deps/sdl2-source"
  dir="$(find "$deps/sdl2-source" -mindepth 1 -maxdepth 1 -type d -name "libsdl2-$version*" | head -n 1)"
  if [ -z "$dir" ]; then
    echo "error: Debian's libsdl2 source is not SDL2 $version:" \
      "$(ls "$deps/sdl2-source" | tr '\n' ' ')" >&2
    exit 1
  fi
  echo "$dir"
}
