# Private apt: fetches Debian packages without touching the machine's apt or dpkg state. Sourced by
# the build scripts, not run. Every call takes a state folder inside a build tree; apt gets its own
# sources list, lists, cache and an empty dpkg status there, so the machine's installed packages and
# configuration never change and foreign architectures need no multiarch.
#
#   private_apt_source  STATE_DIR PACKAGE DEST_DIR       Debian source package, unpacked in DEST_DIR
#   private_apt_root    STATE_DIR ARCH ROOT_DIR PACKAGE… the packages and all they depend on for
#                                                        ARCH, unpacked into ROOT_DIR with absolute
#                                                        symbolic links made relative to it
#
# Both print apt's output to STATE_DIR/apt.log and end the script with one line naming what failed.

# The machine's configured Debian mirror for its own release, read from apt's policy (which covers
# both one-line and deb822 source files). Prints the URI, or nothing.
private_apt_mirror() {
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  apt-cache policy | awk -v suite="$codename/main" -v codename="$codename" '
    $2 ~ /^[a-z]+:\/\// && $3 == suite { uri = $2 }
    /release / && uri != "" && /o=Debian,/ && ("," $0 ",") ~ (",n=" codename ",") {
      print uri
      exit
    }
    /release / { uri = "" }'
}

# Prepares STATE_DIR with a sources list of TYPE (deb or deb-src) for ARCH and fills the array
# private_apt with the apt-get command line that uses it.
private_apt_setup() {
  local state="$1" type="$2" arch="$3" mirror codename
  mirror="$(private_apt_mirror)"
  if [ -z "$mirror" ]; then
    echo "error: apt knows no Debian mirror for this release (apt-cache policy lists none;" \
      "is this Debian, and has apt-get update run?)" >&2
    exit 1
  fi
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial" \
    "$state/dpkg/updates"
  : >"$state/dpkg/status"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  {
    echo "$type [arch=$arch signed-by=$keyring] $mirror $codename main"
    echo "$type [arch=$arch signed-by=$keyring] $mirror $codename-updates main"
  } >"$state/sources.list"
  private_apt=(apt-get -q -o Dir::Etc::SourceList="$state/sources.list"
               -o Dir::Etc::SourceParts="$state/sources.list.d" -o Dir::State="$state"
               -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/dpkg/status"
               -o Dir::Cache="$state/cache" -o Debug::NoLocking=1
               -o APT::Architecture="$arch" -o APT::Architectures="$arch"
               -o APT::Sandbox::User="$(id -un)")
  if ! "${private_apt[@]}" update >"$state/apt.log" 2>&1; then
    tail -n 5 "$state/apt.log" >&2
    echo "error: private apt could not read the package lists of $mirror for $arch" \
      "(whole log: $state/apt.log)" >&2
    exit 1
  fi
}

private_apt_source() {
  local state="$1" package="$2" dest="$3"
  private_apt_setup "$state" deb-src "$(dpkg --print-architecture)"
  mkdir -p "$dest"
  if ! (cd "$dest" && "${private_apt[@]}" source "$package") >>"$state/apt.log" 2>&1; then
    tail -n 5 "$state/apt.log" >&2
    echo "error: cannot get the Debian source package $package (whole log: $state/apt.log)" >&2
    exit 1
  fi
}

private_apt_root() {
  local state="$1" arch="$2" root="$3"
  shift 3
  private_apt_setup "$state" deb "$arch"
  if ! "${private_apt[@]}" install --download-only --no-install-recommends -y "$@" \
       >>"$state/apt.log" 2>&1; then
    tail -n 5 "$state/apt.log" >&2
    echo "error: cannot download $* for $arch (whole log: $state/apt.log)" >&2
    exit 1
  fi
  mkdir -p "$root"
  local deb
  for deb in "$state"/cache/archives/*.deb; do
    dpkg-deb -x "$deb" "$root"
  done
  # Links such as lib/libfoo.so -> /lib/aarch64-linux-gnu/libfoo.so.1 would point into the
  # machine's own root; point them inside this one instead.
  local root_abs link target
  root_abs="$(cd "$root" && pwd)"
  while IFS= read -r -d '' link; do
    target="$(readlink "$link")"
    case "$target" in
      /*) ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root_abs$target")" "$link" ;;
    esac
  done < <(find "$root_abs" -type l -print0)
}
