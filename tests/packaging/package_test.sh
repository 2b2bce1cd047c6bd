#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root with dpkg -x
# and checks it the way a user meets it: the files where the menu entry looks for them, a
# valid entry, the program ending at once without a register, and the launcher preparing
# the data directory and keeping the program's window up, on the offscreen platform and
# with a scratch HOME whose path has spaces in it.
#
# usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR SCRATCH_DIR
set -euo pipefail
cpack=$1 build=$2 source=$3 scratch=$4

failures=0
launcher_args=()
expected_argument=
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect() { local what=$1; shift; "$@" || fail "$what"; }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed (scripts/deps.sh)" >&2; exit 1; }; }
need dpkg-deb
need desktop-file-validate
need appstreamcli

rm -rf -- "$scratch"
mkdir -p -- "$scratch"
root=$scratch/root
shipped=$root/usr/share/numora
default_register=$build/data/Valutor.dta

# The package is made from the tree as built: with the Makefile generator cpack would first
# build its preinstall target, that is every target of the tree, inside this test. Naming
# the Ninja generator, which has no preinstall step, leaves just the install into the
# package. (ctest runs after the build, so the program and the register are there.)
build_package() {
  if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" \
      -D CPACK_CMAKE_GENERATOR=Ninja >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack did not build the package" >&2
    exit 1
  fi
  local debs=("$scratch"/out/*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: expected one .deb, got: ${debs[*]}" >&2
    exit 1
  fi
  deb=${debs[0]}
}

check_metadata() {
  local field
  expect "package name" [ "$(dpkg-deb -f "$deb" Package)" = numora ]
  expect "maintainer on example.com" grep -q '@example\.com>$' <<<"$(dpkg-deb -f "$deb" Maintainer)"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  # Qt's Swedish catalogue comes from qt6-translations-l10n; the program's own is in it.
  for field in libqt6widgets6 libqt6printsupport6 libqt6network6 libqt6svg6 fonts-liberation2 qt6-translations-l10n; do
    expect "Depends names $field (got: $depends)" grep -q "\b$field\b" <<<"$depends"
  done
}

# The value of a key in the [Desktop Entry] group.
entry_value() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$entry"
}

check_entry() {
  entry=$root/usr/share/applications/numora.desktop
  [ -f "$entry" ] || { echo "FAIL: no $entry" >&2; exit 1; }
  expect "desktop-file-validate passes" desktop-file-validate "$entry"
  local exec_cmd try_exec icon categories keywords word
  exec_cmd=$(entry_value Exec)
  try_exec=$(entry_value TryExec)
  icon=$(entry_value Icon)
  categories=$(entry_value Categories)
  keywords=$(entry_value Keywords)
  # A bare command name is looked up in PATH, which holds /usr/bin.
  exec_cmd=${exec_cmd%% *}
  case $exec_cmd in /*) ;; *) exec_cmd=/usr/bin/$exec_cmd ;; esac
  launcher=$root$exec_cmd
  expect "Exec $exec_cmd is an executable in the package" [ -x "$launcher" ]
  case $try_exec in /*) ;; *) try_exec=/usr/bin/$try_exec ;; esac
  expect "TryExec $try_exec is an executable in the package" [ -x "$root$try_exec" ]
  local svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
  expect "Icon $icon is an SVG in hicolor/scalable/apps" grep -q '<svg' "$svg"
  expect "categories Office and Finance ($categories)" grep -q '^Office;Finance;$' <<<"$categories"
  for word in kalkylator räknare moms valuta ränta leasing annuitet calculator VAT currency interest; do
    expect "keyword $word" grep -qi "\(^\|;\)$word;" <<<"$keywords"
  done
  expect "a Swedish name" [ -n "$(entry_value Name)" ]
  expect "the entry opens tape files" [ "$(entry_value MimeType)" = "application/x-numora-remsa;" ]
  expect "Exec passes the file (%f)" grep -q ' %f$' <<<"$(entry_value Exec)"
  expect "a Swedish comment" grep -q 'ränta' <<<"$(entry_value Comment)"
}

# What a software centre shows: the metainfo file names the desktop entry and passes the
# validator (offline: the screenshots' addresses are not fetched here).
# The tape file type: a saved tape is known by its name and by its first bytes.
check_mime_type() {
  local xml=$root/usr/share/mime/packages/numora.xml db=$scratch/mime
  [ -f "$xml" ] || { fail "no $xml"; return; }
  mkdir -p "$db/packages"
  cp "$xml" "$db/packages/"
  expect "update-mime-database reads numora.xml" update-mime-database "$db"
  expect "*.remsa is a tape file" grep -q '^application/x-numora-remsa:\*\.remsa$' "$db/globs"
  expect "its first bytes say so too" grep -q 'numora-remsa ' "$db/magic"
  expect "the metainfo names the type" grep -q '<mediatype>application/x-numora-remsa</mediatype>' \
    "$root/usr/share/metainfo/com.example.numora.metainfo.xml"
}

check_metainfo() {
  local metainfo=$root/usr/share/metainfo/com.example.numora.metainfo.xml
  [ -f "$metainfo" ] || { fail "no $metainfo"; return; }
  expect "appstreamcli validate passes" appstreamcli validate --no-net --pedantic "$metainfo"
  expect "it launches numora.desktop" grep -q '<launchable type="desktop-id">numora.desktop</launchable>' "$metainfo"
  expect "a Swedish summary" grep -q '<summary xml:lang="sv">' "$metainfo"
  expect "screenshots" grep -q '<screenshot type="default">' "$metainfo"
}

# The pictures the manual shows: every <img src> of the HTML file $1, one a line.
image_sources() {
  tr '\n' ' ' <"$1" | grep -o '<img[^>]*>' | sed -n 's/.*[[:space:]]src="\([^"]*\)".*/\1/p'
}

is_png() { [ -f "$1" ] && [ "$(head -c 4 -- "$1" | tail -c 3)" = PNG ]; }

# Every picture the manual $1 shows is a file of its own directory: a plain name, no path
# and no address, that is there and is a PNG.
expect_pictures_beside() {
  local manual=$1 what=$2 src count=0
  while IFS= read -r src; do
    count=$((count + 1))
    case $src in
      */* | *:* | "") fail "$what: <img src=\"$src\"> is not a file name beside the manual"; continue ;;
    esac
    expect "$what: $src, shown by the manual, is a PNG beside it" is_png "$(dirname "$manual")/$src"
  done < <(image_sources "$manual")
  expect "$what: the manual shows pictures" [ "$count" -gt 0 ]
}

check_files() {
  expect "the program is /usr/bin/numora" [ -x "$root/usr/bin/numora" ]
  # The program carries its own Swedish catalogue (UTF-16 in the embedded .qm).
  expect "the program carries its Swedish catalogue" grep -q "Anpassa till bredd" <(strings -e b "$root/usr/bin/numora")
  expect "the default register is the built one" cmp -s "$shipped/Valutor.dta" "$default_register"
  expect "the manual is shipped" cmp -s "$shipped/numora.html" "$source/data/manual/numora.html"
  # The manual is one page with its pictures beside it: no scripts, nothing fetched.
  expect "the manual has no scripts" [ -z "$(grep -il '<script' "$shipped/numora.html")" ]
  expect "the manual links no style sheet" [ -z "$(grep -il '<link' "$shipped/numora.html")" ]
  local picture name
  pictures=()
  for picture in "$source"/data/manual/numora-*.png; do
    [ -f "$picture" ] || continue
    name=${picture##*/}
    pictures+=("$name")
    expect "the picture $name is shipped" cmp -s "$shipped/$name" "$picture"
  done
  [ ${#pictures[@]} -gt 0 ] || { echo "FAIL: no numora-*.png beside the manual in data/manual" >&2; exit 1; }
  expect_pictures_beside "$shipped/numora.html" "shipped"
  local man=$root/usr/share/man/man1
  expect "the man page is gzip" gzip -t "$man/numora.1.gz"
  expect "the man page is numora(1)" grep -q '^\.TH NUMORA 1' <(gzip -dc "$man/numora.1.gz")
  expect "numora-start has its man page" gzip -t "$man/numora-start.1.gz"
}

now_ms() { date +%s%3N; }

# By hand in a directory without a register the program ends at once and creates nothing.
# How long that takes on this machine tells how long a started program needs to get as
# far as that check, so a program still running well after it has its window up.
check_ends_without_register() {
  local empty=$scratch/empty status=0 start
  mkdir -p "$empty"
  start=$(now_ms)
  (cd "$empty" && QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/numora") \
    >>"$scratch/launcher.log" 2>&1 || status=$?
  startup_ms=$(($(now_ms) - start))
  expect "without a register the program ends at once with 0 (got $status)" [ "$status" -eq 0 ]
  expect "the program created nothing in its directory" [ -z "$(ls -A "$empty")" ]
  settle_ms=$((startup_ms * 2 > 3000 ? startup_ms * 2 : 3000))
}

# Starts the launcher as the menu would, from another directory, with a clean environment
# plus the given assignments. Sets $pid.
start_launcher() {
  mkdir -p "$scratch/elsewhere"
  (cd "$scratch/elsewhere" &&
    exec env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@" "$launcher" "${launcher_args[@]}") \
    >>"$scratch/launcher.log" 2>&1 &
  pid=$!
}

# The launcher must have become the program, running in the data directory, and still be
# running once the start-up check is long past.
expect_window_up() {
  local dir=$1 what=$2
  sleep "$((settle_ms / 1000)).$(printf '%03d' $((settle_ms % 1000)))"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    fail "$what: the program is not running after ${settle_ms} ms (see $scratch/launcher.log)"
    return
  fi
  expect "$what: the launcher became the program" [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$root/usr/bin/numora")" ]
  expect "$what: the program runs in $dir" [ "$(readlink "/proc/$pid/cwd")" = "$(readlink -f "$dir")" ]
  if [ ${#launcher_args[@]} -gt 0 ]; then
    local args
    args=$(tr '\0' '\n' <"/proc/$pid/cmdline" | tail -n +2)
    expect "$what: the program was given $expected_argument (got: $args)" [ "$args" = "$expected_argument" ]
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

expect_prepared() {
  local dir=$1 register=$2 what=$3
  expect "$what: $register in the data directory" cmp -s "$dir/Valutor.dta" "$register"
  expect "$what: RPD/" [ -d "$dir/RPD" ]
  expect "$what: Export/" [ -d "$dir/Export" ]
  expect "$what: the manual" cmp -s "$dir/numora.html" "$shipped/numora.html"
  local name
  for name in "${pictures[@]}"; do
    expect "$what: the picture $name" cmp -s "$dir/$name" "$shipped/$name"
    expect "$what: the picture $name is a file of its own" [ ! -L "$dir/$name" ]
  done
  expect_pictures_beside "$dir/numora.html" "$what"
}

# A register the user changed: the shipped one with other VAT rates and one more currency.
make_changed_register() {
  sed -e 's/^vat1 .*/vat1 12.5/' -e 's/^slot CAD .*/slot SEK 1.00 Sverige/' \
    "$source/data/valutor.txt" >"$scratch/changed.txt"
  "$build/make_register" "$scratch/changed.txt" "$scratch/changed.dta"
  changed_register=$scratch/changed.dta
  cmp -s "$changed_register" "$default_register" && { echo "FAIL: the changed register is the default" >&2; exit 1; }
  return 0
}

check_first_and_second_start() {
  local home="$scratch/home of a user"
  local dir="$home/.local/share/numora"
  mkdir -p "$home"
  start_launcher HOME="$home"
  expect_window_up "$dir" "first start"
  expect_prepared "$dir" "$default_register" "first start"

  cp "$changed_register" "$dir/Valutor.dta"
  echo "an older manual" >"$dir/numora.html"
  echo "an older picture" >"$dir/${pictures[0]}"
  rm -f -- "$dir/${pictures[-1]}"
  echo "a PDF of the user's" >"$dir/Export/Remsa.pdf"
  start_launcher HOME="$home"
  expect_window_up "$dir" "second start"
  expect_prepared "$dir" "$changed_register" "second start keeps the user's register"
  expect "second start keeps the user's exports" grep -q "of the user's" "$dir/Export/Remsa.pdf"
}

# A tape file opened from the file manager: the launcher hands the program its full path,
# since the program itself runs in the data directory.
check_tape_file_argument() {
  local home=$scratch/home4
  mkdir -p "$home" "$scratch/elsewhere"
  printf 'numora-remsa 1\nkey 1 enter 5\nend 1\n' >"$scratch/elsewhere/mars.remsa"
  launcher_args=(mars.remsa)
  expected_argument=$scratch/elsewhere/mars.remsa
  start_launcher HOME="$home"
  expect_window_up "$home/.local/share/numora" "a tape file named"
  launcher_args=()
}

check_xdg_data_home() {
  local home=$scratch/home2 xdg="$scratch/xdg data"
  mkdir -p "$home"
  start_launcher HOME="$home" XDG_DATA_HOME="$xdg"
  expect_window_up "$xdg/numora" "XDG_DATA_HOME"
  expect_prepared "$xdg/numora" "$default_register" "XDG_DATA_HOME"
  expect "XDG_DATA_HOME: nothing under HOME" [ ! -e "$home/.local" ]

  # XDG base directories must be absolute paths; anything else is ignored.
  start_launcher HOME="$home" XDG_DATA_HOME=relative
  expect_window_up "$home/.local/share/numora" "relative XDG_DATA_HOME"
  expect_prepared "$home/.local/share/numora" "$default_register" "relative XDG_DATA_HOME"
  expect "relative XDG_DATA_HOME: nothing made in the working directory" [ ! -e "$scratch/elsewhere/relative" ]
}

# Links in the data directory lead nowhere the launcher writes: a dangling link where the
# register belongs is refused rather than followed, and a linked manual is replaced, its
# target left alone.
check_links_not_followed() {
  local home=$scratch/home3 outside=$scratch/outside status=0
  local dir=$home/.local/share/numora
  mkdir -p "$dir" "$outside"
  ln -s "$outside/register" "$dir/Valutor.dta"
  (cd "$scratch/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen \
    timeout 20 "$launcher") >>"$scratch/launcher.log" 2>&1 || status=$?
  expect "a dangling register link: the launcher fails (got $status)" [ "$status" -eq 1 ]
  expect "a dangling register link: its target is not created" [ ! -e "$outside/register" ]

  rm "$dir/Valutor.dta"
  cp "$changed_register" "$dir/Valutor.dta"
  echo "the user's own page" >"$outside/page.html"
  ln -sfn "$outside/page.html" "$dir/numora.html"
  echo "the user's own picture" >"$outside/picture.png"
  ln -sfn "$outside/picture.png" "$dir/${pictures[0]}"
  # A link to the shipped picture itself holds the same bytes, and is replaced all the same.
  ln -sfn "$shipped/${pictures[-1]}" "$dir/${pictures[-1]}"
  start_launcher HOME="$home"
  expect_window_up "$dir" "a linked manual"
  expect "a linked manual: its target is untouched" grep -q "user's own page" "$outside/page.html"
  expect "a linked manual: replaced by the shipped one" [ ! -L "$dir/numora.html" ]
  expect "a linked picture: its target is untouched" grep -q "user's own picture" "$outside/picture.png"
  expect_prepared "$dir" "$changed_register" "a linked manual"
}

build_package
check_metadata
dpkg -x "$deb" "$root"
check_entry
check_metainfo
check_mime_type
check_files
make_changed_register
check_ends_without_register
check_first_and_second_start
check_tape_file_argument
check_xdg_data_home
check_links_not_followed

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb"): all checks passed"
