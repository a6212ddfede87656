#!/usr/bin/env bash
# The autoplay bot boots a fresh store through the consent dialog and the privacy gate into the menu.
set -u
out=$("$1" --headless --autoplay --minutes 0.25 --store :memory: --seed 5 2>&1)
rc=$?
[ "$rc" = 0 ] || { echo "FAIL: exit $rc"; echo "$out"; exit 1; }
for want in "pressed /Consent/Dialog/YesBtn" "pressed /PrivacyGate/Panel/ContinueBtn" "autoplay: scene MM" \
            "finished in scene MM"; do
  grep -qF "$want" <<<"$out" || { echo "FAIL: missing '$want'"; echo "$out"; exit 1; }
done
echo "1 passed, 0 failed"
