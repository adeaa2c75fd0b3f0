#!/usr/bin/env bash
# Installs the build BUILD into a scratch prefix and checks what a user gets.
# Usage: check_install.sh BUILD SOURCE
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }
sample=$build/samples/unifont96.vtb

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(cd "$prefix" && dirname "$(find . -name vtfont.pc)")
libdir=${libdir%/pkgconfig}
libdir=${libdir#./}
for file in bin/vtzoom bin/vtb2vtm bin/vtfont \
  share/man/man1/vtzoom.1 share/man/man1/vtb2vtm.1 share/man/man1/vtfont.1 share/man/man5/vtb.5 \
  include/vtfont/fontlib/font.h include/vtfont/graphics/gfx.h include/vtfont/vbuf/vbuf.h \
  include/vtfont/pc/adapter.h include/vtfont/base/byte_sink.h \
  "$libdir/cmake/vtfont/vtfont-config.cmake" "$libdir/pkgconfig/vtfont.pc" \
  "$libdir/libvtfont-fontlib.a" "$libdir/libvtfont-base.a" \
  share/bash-completion/completions/vtfont share/bash-completion/completions/vtzoom; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
unwanted=$(find "$prefix" -name '*test*' -o -name '*fuzz*' -o -name '*bench*' -o -name 'libvtfont-runtime*' \
  -o -name 'glyph_record.h' -o -name 'glyph_cell.h')
[ -z "$unwanted" ] || fail "installed but not for users: $unwanted"
# Every installed header stands on the installed ones alone.
for header in "$prefix"/include/vtfont/*/*.h; do
  g++ -std=c++20 -fsyntax-only -I "$prefix/include/vtfont" -x c++ "$header" ||
    fail "${header#"$prefix"/} does not compile on its own"
done

for page in "$prefix"/share/man/man*/*; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The installed tools, run from the prefix.
(cd "$work" && "$prefix/bin/vtb2vtm" "$sample" out.vtm >/dev/null &&
  "$prefix/bin/vtzoom" "$sample" out.vtb 150 >/dev/null &&
  "$prefix/bin/vtfont" info OUT.VTM OUT.VTB >/dev/null) || fail "the installed tools do not run"
[ "$("$prefix/bin/vtfont" --version)" = "vtfont 1.0" ] || fail "vtfont --version"
[ "$("$prefix/bin/vtzoom" --version)" = "VTZOOM  Version 1.0" ] || fail "vtzoom --version"

# A program of the user's own: through the CMake package, then pkg-config.
cmake -S "$source/tests/install/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  >/dev/null || fail "find_package(vtfont) failed"
cmake --build "$work/consumer" >/dev/null || fail "the consumer does not build"
# Both with pc_reset() first and without, which the first library call does.
for reset in --pc-reset ""; do
  "$work/consumer/consumer" ${reset:+"$reset"} "$sample" Hi >"$work/hi.txt" ||
    fail "the consumer ${reset:-without --pc-reset} failed"
  diff "$source/tests/install/expected-hi.txt" "$work/hi.txt" ||
    fail "the consumer ${reset:-without --pc-reset} drew otherwise"
done
# shellcheck disable=SC2046
g++ -std=c++20 "$source/tests/install/consumer/main.cpp" -o "$work/pkg-consumer" \
  $(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs vtfont) ||
  fail "the consumer does not build through pkg-config"
for reset in --pc-reset ""; do
  "$work/pkg-consumer" ${reset:+"$reset"} "$sample" Hi | diff "$source/tests/install/expected-hi.txt" - ||
    fail "the pkg-config consumer ${reset:-without --pc-reset} drew otherwise"
done

# The Debian package: what it holds, and its tools run from a plain unpacking.
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack -G DEB failed"
deb=$(ls "$work"/deb/vtfont_*.deb)
contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/vtfont ./usr/bin/vtzoom ./usr/bin/vtb2vtm ./usr/share/man/man1/vtfont.1 \
  ./usr/share/man/man5/vtb.5 ./usr/include/vtfont/fontlib/font.h; do
  grep -q " $file\$" <<<"$contents" || fail "$deb holds no $file"
done
dpkg-deb --field "$deb" Depends | grep -q libc6 || fail "$deb names no dependencies"
# FreeType, libpng and zlib are loaded at run time, so the package names them.
for library in libfreetype6 libpng16-16 zlib1g; do
  dpkg-deb --field "$deb" Depends | grep -q "$library" || fail "$deb does not depend on $library"
done
# SDL2 is loaded only for a window, so the package recommends it.
dpkg-deb --field "$deb" Recommends | grep -q libsdl2-2.0-0 || fail "$deb does not recommend SDL2"
dpkg -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/vtfont" --version)" = "vtfont 1.0" ] || fail "the packaged vtfont does not run"
(cd "$work" && "$work/root/usr/bin/vtb2vtm" "$sample" deb.vtm >/dev/null) ||
  fail "the packaged vtb2vtm does not run"
echo "installation checked: $prefix, $(basename "$deb")"
