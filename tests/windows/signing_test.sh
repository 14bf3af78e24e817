#!/usr/bin/env bash
# Signs the Windows packages with a throwaway self-signed certificate, as scripts/windows/sign does
# when TOLVANE_SIGN_PFX is set, and checks with osslsigncode that the installer and the program in
# both packages carry an intact signature by that certificate (trusted here only because it is
# given as the authority), and that one changed byte breaks it.
# Usage: signing_test.sh WINDOWS_BUILD_DIR
set -euo pipefail
build="$1"
work="$(cd "$build" && pwd)/signing-test"
rm -rf "$work"
mkdir -p "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tolvane test signing" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>"$work/openssl.log"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" \
  -passout pass:throwaway
TOLVANE_SIGN_PFX="$work/cert.pfx" TOLVANE_SIGN_PASSWORD=throwaway \
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log"

installer="$(ls "$work"/package/*.exe)"
zip="$(ls "$work"/package/*.zip)"
7z x -y -o"$work/from-installer" "$installer" tolvane.exe >/dev/null
7z x -y -o"$work/from-zip" "$zip" tolvane.exe >/dev/null

failed=0
verify() {
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1
}
for file in "$installer" "$work/from-installer/tolvane.exe" "$work/from-zip/tolvane.exe"; do
  if verify "$file" && grep -q "^Signature verification: ok" "$work/verify.log"; then
    echo "signed and intact: $file"
  else
    cat "$work/verify.log"
    echo "FAILED: no intact signature on $file"
    failed=1
  fi
done

# One byte changed in the program's code: the signature no longer matches.
tampered="$work/tampered.exe"
cp "$work/from-zip/tolvane.exe" "$tampered"
printf '\xff' | dd of="$tampered" bs=1 seek=4096 conv=notrunc status=none
if verify "$tampered"; then
  cat "$work/verify.log"
  echo "FAILED: a changed program still verifies"
  failed=1
else
  echo "a changed byte breaks the signature, as it must"
fi
[ "$failed" -eq 0 ]
rm -rf "$work"
