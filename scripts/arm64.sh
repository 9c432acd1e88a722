#!/usr/bin/env bash
# Cross-builds the game and its tests for arm64 (the phones' CPU) with Debian's cross compiler,
# against a sysroot of Debian's arm64 packages kept in build/arm64, runs the whole suite under
# qemu-user, and prints the warnings, the tests passed, the stripped binary's size and the size of
# a package: the arm64 .tar.gz plus the shared libraries the game links.
#
# The host's packages and dpkg architectures are left alone: the arm64 packages are resolved and
# fetched through an apt configuration of this script's own and only unpacked. A second run
# reuses the sysroot; delete build/arm64/sysroot to fetch it anew.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/arm64
sysroot=$out/sysroot
apt_dir=$out/apt
build=$out/build
cpus=${QZ_CPUS:-2-12}
jobs=${QZ_JOBS:-3}
start=$(date +%s)

fail() {
  echo "arm64.sh: $*" >&2
  exit 1
}
on_cpus() { taskset -c "$cpus" "$@"; }

# Tests that cannot run under qemu-user, by ctest name, each with its reason.
excluded=(
)

echo "== host tools"
scripts/deps.sh g++-aarch64-linux-gnu qemu-user ||
  fail "could not install the host packages (scripts/deps.sh g++-aarch64-linux-gnu qemu-user)"
for tool in aarch64-linux-gnu-g++ aarch64-linux-gnu-strip aarch64-linux-gnu-readelf qemu-aarch64 \
  dpkg-deb apt-get taskset; do
  command -v "$tool" >/dev/null || fail "$tool is missing after installing the host packages"
done

# The -dev libraries the host build uses, plus the C and C++ runtimes the cross compiler links.
mapfile -t wanted < <(scripts/deps.sh --list | grep -- '-dev$')
wanted+=(libc6-dev libstdc++-12-dev)

apt_arm64() { APT_CONFIG=$apt_dir/apt.conf apt-get -q "$@"; }

write_apt_config() {
  mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,etc/apt.conf.d,etc/preferences.d}
  mkdir -p "$apt_dir"/etc/sources.list.d "$apt_dir/debs"
  : >"$apt_dir/status"  # nothing installed: the resolver lists the whole closure
  local sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  local found=0
  for s in "${sources[@]}"; do
    [ -f "$s" ] || continue
    cp "$s" "$apt_dir/etc/sources.list.d/$(basename "$s")"
    found=1
  done
  [ "$found" = 1 ] || fail "no apt sources in /etc/apt to fetch the arm64 packages from"
  cat >"$apt_dir/apt.conf" <<EOF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "false";
APT::Sandbox::User "root";
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "$apt_dir/status";
Dir::Cache "$apt_dir/cache";
Dir::Etc "$apt_dir/etc";
Dir::Etc::main "$apt_dir/apt.conf";
Dir::Etc::sourcelist "$apt_dir/etc/sources.list";
Dir::Etc::sourceparts "$apt_dir/etc/sources.list.d";
Dir::Etc::parts "$apt_dir/etc/apt.conf.d";
Dir::Etc::preferencesparts "$apt_dir/etc/preferences.d";
Dir::Etc::trusted "/etc/apt/trusted.gpg";
Dir::Etc::trustedparts "/etc/apt/trusted.gpg.d";
Acquire::Languages "none";
Acquire::Check-Valid-Until "false";
EOF
}

make_sysroot() {
  write_apt_config
  echo "reading the arm64 package lists"
  apt_arm64 update >"$out/apt-update.log" 2>&1 ||
    fail "apt-get update for arm64 failed (see $out/apt-update.log)"
  apt_arm64 -s install "${wanted[@]}" >"$out/apt-resolve.log" 2>&1 ||
    fail "the arm64 packages ${wanted[*]} cannot be resolved (see $out/apt-resolve.log)"
  mapfile -t closure < <(awk '/^Inst /{ print $2 "=" substr($3, 2) }' "$out/apt-resolve.log")
  [ ${#closure[@]} -gt 0 ] || fail "apt resolved no arm64 package (see $out/apt-resolve.log)"
  echo "fetching ${#closure[@]} arm64 packages"
  rm -f "$apt_dir"/debs/*.deb
  (cd "$apt_dir/debs" && apt_arm64 download "${closure[@]}") >"$out/apt-download.log" 2>&1 ||
    fail "apt-get download of the arm64 packages failed (see $out/apt-download.log)"
  local fresh=$sysroot.partial
  rm -rf "$fresh"
  mkdir -p "$fresh"
  for deb in "$apt_dir"/debs/*.deb; do
    dpkg-deb -x "$deb" "$fresh" || fail "cannot unpack $deb"
  done
  # Absolute links would point into the host; make them point inside the sysroot.
  find "$fresh" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$fresh$(readlink "$link")")" "$link"
  done
  printf '%s\n' "${wanted[@]}" >"$fresh/.quizzlo-packages"
  rm -rf "$sysroot"
  mv "$fresh" "$sysroot"
}

echo "== arm64 sysroot ($sysroot)"
mkdir -p "$out"
if [ -f "$sysroot/.quizzlo-packages" ] &&
  [ "$(cat "$sysroot/.quizzlo-packages")" = "$(printf '%s\n' "${wanted[@]}")" ]; then
  echo "reusing it"
else
  make_sysroot
fi
[ -f "$sysroot/usr/include/SDL2/SDL.h" ] || fail "the sysroot has no SDL2 headers"

echo "== build (warnings in $out/build.log)"
export QZ_ARM64_SYSROOT=$sysroot CCACHE_BASEDIR=$root
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64.cmake" \
  -DCMAKE_BUILD_TYPE=Release >"$out/configure.log" 2>&1 ||
  fail "configuring the arm64 build failed (see $out/configure.log)"
# A clean build every run, so that the warning count covers every file (ccache keeps it quick).
on_cpus cmake --build "$build" --clean-first -j"$jobs" >"$out/build.log" 2>&1 ||
  fail "the arm64 build failed (see $out/build.log)"
warnings=$(grep -c 'warning:' "$out/build.log" || true)
built=$(date +%s)

echo "== tests under qemu-user (log in $out/ctest.log)"
ctest_args=(--test-dir "$build" -j"$jobs" --output-on-failure)
if [ ${#excluded[@]} -gt 0 ]; then
  ctest_args+=(-E "^($(IFS='|'; echo "${excluded[*]}"))\$")
fi
tests_ok=1
on_cpus ctest "${ctest_args[@]}" >"$out/ctest.log" 2>&1 || tests_ok=0
summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$out/ctest.log" || true)
[ -n "$summary" ] || fail "ctest printed no summary (see $out/ctest.log)"
failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
tested=$(date +%s)

echo "== sizes"
aarch64-linux-gnu-strip -o "$out/quizzlo.stripped" "$build/quizzlo"
stripped=$(stat -c %s "$out/quizzlo.stripped")
rm -f "$build"/quizzlo-*.tar.gz
(cd "$build" && cpack -G TGZ -D CPACK_PACKAGE_FILE_NAME=quizzlo-1.0.0-Linux-arm64) \
  >"$out/cpack.log" 2>&1 || fail "cpack failed (see $out/cpack.log)"
tgz=$build/quizzlo-1.0.0-Linux-arm64.tar.gz
[ -f "$tgz" ] || fail "cpack made no $tgz (see $out/cpack.log)"
tgz_size=$(stat -c %s "$tgz")

# The shared libraries the game links, found in the sysroot as the arm64 loader would. The C
# and C++ runtimes are the system's, on a phone as here, and are not counted.
runtime_re='^(libc|libm|libstdc\+\+|libgcc_s|ld-linux-aarch64|libpthread|libdl|librt)\.so'
needed() { aarch64-linux-gnu-readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
find_lib() {  # library, the file that needs it: its run path first, then the loader's folders
  local runpath dirs d
  runpath=$(aarch64-linux-gnu-readelf -d "$2" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]/\1/p')
  IFS=: read -ra dirs <<<"${runpath//\$ORIGIN/$(dirname "${2#"$sysroot"}")}"
  for d in "${dirs[@]}" /lib/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu; do
    [ -e "$sysroot$d/$1" ] && { realpath "$sysroot$d/$1"; return; }
  done
  fail "$2 links $1, which is not in the sysroot"
}
mapfile -t direct < <(needed "$build/quizzlo" | grep -Ev "$runtime_re" | sort)
declare -A seen=()
queue=()
for lib in "${direct[@]}"; do queue+=("$lib|$build/quizzlo"); done
while [ ${#queue[@]} -gt 0 ]; do
  lib=${queue[0]%%|*}
  parent=${queue[0]#*|}
  queue=("${queue[@]:1}")
  [ -n "${seen[$lib]:-}" ] && continue
  seen[$lib]=$(find_lib "$lib" "$parent")
  while read -r more; do
    [ -n "$more" ] && queue+=("$more|${seen[$lib]}")
  done < <(needed "${seen[$lib]}" | grep -Ev "$runtime_re")
done
files_of() { for l in "$@"; do echo "${seen[$l]}"; done; }
gz_size() { tar -cf - --transform 's,.*/,,' "$@" 2>/dev/null | gzip -9 | wc -c; }
mapfile -t direct_files < <(files_of "${direct[@]}")
mapfile -t all_files < <(files_of "${!seen[@]}")
direct_size=$(gz_size "${direct_files[@]}")
all_size=$(gz_size "${all_files[@]}")
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }

echo
echo "arm64 run of $(git rev-parse --short HEAD): $(( $(date +%s) - start )) s in all," \
  "$((built - start)) s to build, $((tested - built)) s of tests"
echo "warnings: $warnings"
echo "tests passed: $((total - failed))/$total"
echo "excluded under qemu-user: ${excluded[*]:-none}"
echo "stripped binary: $stripped bytes ($(mb "$stripped"))"
echo "tar.gz: $tgz_size bytes ($(mb "$tgz_size")), $(basename "$tgz")"
echo "libraries the game links (${#direct[@]}, gzipped): $direct_size bytes ($(mb "$direct_size")):" \
  "${direct[*]}"
echo "package proxy (tar.gz + those libraries): $(mb $((tgz_size + direct_size))) (goal under 5 MB)"
echo "with everything they load in turn (${#seen[@]} libraries, gzipped): $(mb "$all_size");" \
  "package proxy then $(mb $((tgz_size + all_size)))"
[ "$warnings" = 0 ] || fail "$warnings warnings (see $out/build.log)"
[ "$tests_ok" = 1 ] || fail "$failed of $total tests failed (see $out/ctest.log)"
