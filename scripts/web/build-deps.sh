#!/usr/bin/env bash
# Installs the web toolchain (Debian's emscripten) and builds the C libraries the game links
# (SDL2, SDL2_image, SDL2_ttf, freetype, Box2D) for WebAssembly from Debian's source packages.
#
# emscripten's own ports download their sources at build time, which this machine cannot do,
# and they are pinned to older SDL releases; Debian's source packages carry intact emscripten
# back-ends, so we build those. The results go to a cache outside the clone, one folder per
# emscripten version and one stamp per source package version: a second run takes seconds.
#
# Prints the prefix of the built libraries on its last line (include/, lib/).
# Environment: UNDERCROFT_WEB_CACHE (default ~/.cache/undercroft-web), UNDERCROFT_WEB_JOBS.
set -euo pipefail

cache="${UNDERCROFT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/undercroft-web}"
jobs="${UNDERCROFT_WEB_JOBS:-$(nproc)}"
# Debian's emcc looks for its JavaScript modules (acorn) where Debian installs them; a node
# from elsewhere does not search there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

log() { echo "[web-deps] $*" >&2; }
# One run at a time (installing, building the cache); a second run waits, then finds it built.
mkdir -p "$cache"
exec 8>"$cache/.lock"
flock 8

run_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# ---- Toolchain -------------------------------------------------------------------------------
# dpkg-dev unpacks source packages; the header-only libraries (and OpenAL's headers, for the
# extension header that emscripten's OpenAL lacks) come from their Debian packages and are
# used from /usr/include as they are.
packages=(emscripten node-acorn dpkg-dev cmake ninja-build
  nlohmann-json3-dev libcereal-dev libcli11-dev libstb-dev libopenal-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  run_root apt-get update -qq
  run_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
command -v emcc >/dev/null || { log "error: emcc is not on PATH after installing emscripten"; exit 1; }
emver="$(emcc -dumpversion)"

# ---- Source packages -------------------------------------------------------------------------
# apt-get source needs deb-src entries. Where there are none, add a twin of each configured
# Debian source (same URIs, suites and keys) for this release's suites only, so third-party
# sources without source indexes cannot break apt-get update.
twin=/etc/apt/sources.list.d/undercroft-deb-src.sources
have_deb_src() { apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; }
add_deb_src_twin() {
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$codename" ] || { log "error: cannot tell the Debian release from /etc/os-release"; exit 1; }
  local out
  out="$(
    {
      # deb822 files: copy each stanza whose types include deb and whose suites are this release's.
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$twin" ] || continue
        awk -v RS= -v rel="$codename" '
          {
            types = ""; suites = ""; enabled = "yes"; body = ""
            n = split($0, lines, "\n")
            for (i = 1; i <= n; i++) {
              line = lines[i]
              if (line ~ /^[ \t]*#/) continue
              if (line ~ /^Types:/) { types = line; continue }
              if (line ~ /^Suites:/) suites = line
              if (line ~ /^Enabled:/) { enabled = tolower(line); sub(/^enabled:[ \t]*/, "", enabled) }
              body = body line "\n"
            }
            if (types !~ /(^|[ \t:])deb([ \t]|$)/ || enabled == "no") next
            ok = 0; m = split(suites, s, /[ \t]+/)
            for (j = 2; j <= m; j++) if (s[j] == rel || index(s[j], rel "-") == 1 || index(s[j], rel "/") == 1) ok = 1
            if (ok) printf "Types: deb-src\n%s\n", body
          }' "$f"
      done
      # One-line files: "deb [options] uri suite components" of this release.
      for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v rel="$codename" '
          /^[ \t]*deb[ \t]/ {
            line = $0; sub(/^[ \t]*deb/, "", line)
            opts = ""; if (match(line, /\[[^]]*\]/)) { opts = substr(line, RSTART, RLENGTH); line = substr(line, 1, RSTART - 1) substr(line, RSTART + RLENGTH) }
            split(line, w, /[ \t]+/)
            k = 1; while (w[k] == "") k++
            uri = w[k]; suite = w[k + 1]; comps = ""
            for (j = k + 2; w[j] != ""; j++) comps = comps (comps ? " " : "") w[j]
            if (suite != rel && index(suite, rel "-") != 1 && index(suite, rel "/") != 1) next
            signed = ""; if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10)
            printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uri, suite, comps
            if (signed) printf "Signed-By: %s\n", signed
            printf "\n"
          }' "$f"
      done
    }
  )"
  [ -n "$out" ] || { log "error: no Debian apt source for '$codename' to take a deb-src twin of"; exit 1; }
  log "adding $twin (deb-src twins of the configured sources)"
  printf '# Source indexes for the web build'"'"'s libraries (scripts/web/build-deps.sh).\n\n%s\n' "$out" |
    run_root tee "$twin" >/dev/null
  run_root apt-get update -qq
}
if ! have_deb_src; then
  [ -f "$twin" ] && run_root apt-get update -qq
  have_deb_src || add_deb_src_twin
  have_deb_src || { log "error: apt still has no source index for libsdl2"; exit 1; }
fi

src_version() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n1
}

prefix="$cache/emscripten-$emver"
mkdir -p "$prefix/stamps" "$cache/src" "$cache/build"

# Unpacks a source package (once) and prints its folder.
fetch_source() {
  local pkg=$1 ver=$2 dir="$cache/src/$1_$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    log "apt-get source $pkg=$ver"
    (cd "$dir" && apt-get source -qq --only-source "$pkg=$ver" >/dev/null 2>"$dir/apt.log") ||
      { cat "$dir/apt.log" >&2; log "error: apt-get source $pkg=$ver failed"; exit 1; }
    touch "$dir/.unpacked"
  fi
  # The unpacked tree is the one folder next to the .dsc.
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# build_package <source package> <cmake options...>: configure, build and install into $prefix
# unless the stamp says this version was built with these options already.
build_package() {
  local pkg=$1; shift
  local ver; ver="$(src_version "$pkg")"
  [ -n "$ver" ] || { log "error: no source version for $pkg"; exit 1; }
  local want="$pkg $ver $*"
  local stamp="$prefix/stamps/$pkg"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    log "$pkg $ver: cached"
    return 0
  fi
  local src; src="$(fetch_source "$pkg" "$ver")"
  local bld="$cache/build/$pkg"
  rm -rf "$bld"
  local t0=$SECONDS
  log "$pkg $ver: configuring"
  # Each feature check starts emcc twice; its toolchain check adds a fifth to every start.
  EMCC_SKIP_SANITY_CHECK=1 emcmake cmake -S "$src" -B "$bld" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$bld.log" 2>&1 ||
    { tail -n 40 "$bld.log" >&2; log "error: configuring $pkg failed (log: $bld.log)"; exit 1; }
  log "$pkg $ver: building"
  { EMCC_SKIP_SANITY_CHECK=1 cmake --build "$bld" --parallel "$jobs" && cmake --install "$bld"; } >>"$bld.log" 2>&1 ||
    { tail -n 40 "$bld.log" >&2; log "error: building $pkg failed (log: $bld.log)"; exit 1; }
  echo "$want" >"$stamp"
  rm -rf "$bld"
  log "$pkg $ver: built in $((SECONDS - t0)) s"
}

# SDL2's configure step alone takes minutes (hundreds of feature checks, one emcc start each),
# so the libraries that do not need it are built alongside.
build_sdl2() {
  build_package libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}
build_freetype() {
  build_package freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_box2d() {
  build_package box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_image() {
  # PNG through the bundled stb_image; the game's art is PNG only.
  build_package libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BACKEND_IMAGEIO=OFF -DSDL2IMAGE_BACKEND_WIC=OFF
}
build_ttf() {
  build_package libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
}

pids=()
build_sdl2 & pids+=($!)
build_freetype & pids+=($!)
build_box2d & pids+=($!)
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ $fail = 0 ] || { log "error: a library failed to build"; exit 1; }
pids=()
build_image & pids+=($!)
build_ttf & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ $fail = 0 ] || { log "error: a library failed to build"; exit 1; }

echo "$prefix"
