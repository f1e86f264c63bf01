#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop reads
# there: the programs, the help file where the editor finds it, the desktop
# entry, the layout file type, the icons and the AppStream metadata; then
# starts the installed command-line tool.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
id=org.example.plakorin.Plakorin
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/plakorin bin/plakorin-cli; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
share=$prefix/share
for f in plakorin/plakorin.hlp plakorin/plakorin-layout.schema.json plakorin/styles/styles.json plakorin/styles/flat-blue.plk applications/$id.desktop metainfo/$id.metainfo.xml \
         mime/packages/$id.xml icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$share/$f" ] || fail "share/$f is missing or empty"
done
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || fail "no ${size}x${size} icon"
  # The PNG header holds the width and height as big-endian numbers at 16 and 20.
  w=$(( $(od -An -tu1 -j18 -N1 "$png") * 256 + $(od -An -tu1 -j19 -N1 "$png") ))
  h=$(( $(od -An -tu1 -j22 -N1 "$png") * 256 + $(od -An -tu1 -j23 -N1 "$png") ))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

desktop-file-validate "$share/applications/$id.desktop"
grep -qx 'Exec=plakorin %f' "$share/applications/$id.desktop" || fail "Exec does not pass the file"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
xmllint --noout "$share/mime/packages/$id.xml" "$share/icons/hicolor/scalable/apps/$id.svg"

# The file type, as a desktop's MIME database sees it.
update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database rejected the file type"
for name in shop.PL4 shop.pl4; do
  grep -q "application/x-plakorin-layout:\*\.${name#shop.}$" "$share/mime/globs" ||
    grep -q "application/x-plakorin-layout:\*\.${name#shop.}:" "$share/mime/globs" ||
    fail "no glob *.${name#shop.} for application/x-plakorin-layout"
done
grep -q "application/x-plakorin-document+json:\*\.plk" "$share/mime/globs" ||
  fail "no glob *.plk for application/x-plakorin-document+json"
grep -q '^MimeType=.*application/x-plakorin-document+json;' "$share/applications/$id.desktop" ||
  fail "the desktop entry does not open layout documents"

# The installed command-line tool runs from its new place.
"$prefix/bin/plakorin-cli" --help | grep -q 'Usage: plakorin-cli' || fail "plakorin-cli --help"
work=$prefix/work
mkdir "$work"
"$prefix/bin/plakorin-cli" new "$work/b.PL4"
"$prefix/bin/plakorin-cli" render "$work/b.PL4" -o "$work/b.png"
# The installed styles, found from the tool's new place.
[ "$("$prefix/bin/plakorin-cli" styles | wc -l)" -ge 16 ] || fail "plakorin-cli styles lists fewer than 16 styles"
"$prefix/bin/plakorin-cli" new "$work/s.plk" --style "Flat Blue" || fail "new --style from the installed styles"
[ "$(head -c 8 "$work/b.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "render wrote no PNG"
# A layout document written by the installed tool passes the installed schema.
"$prefix/bin/plakorin-cli" set "$work/b.PL4" default.Text1=Buy -o "$work/b.plk"
"$prefix/bin/plakorin-cli" render "$work/b.plk" -o "$work/c.png"
python3 -c 'import json, sys, jsonschema
jsonschema.validate(json.load(open(sys.argv[2])), json.load(open(sys.argv[1])),
                    cls=jsonschema.Draft202012Validator)' \
  "$share/plakorin/plakorin-layout.schema.json" "$work/b.plk" || fail "the document does not pass the schema"
echo "install_test: ok"
