#!/usr/bin/env bash
# Installs what only the benchmarks need (kept out of scripts/setup.sh so that the tests' set-up stays small).
# vsftpd is started by ftp_bench itself, in the foreground on 127.0.0.1; its system service is never used.
set -euo pipefail

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
packages=(vsftpd curl time libbenchmark-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's package enables the service; the benchmark runs its own copy, so a started one is stopped again.
if command -v systemctl >/dev/null 2>&1 && systemctl is-active --quiet vsftpd 2>/dev/null; then
  $sudo_cmd systemctl disable --now vsftpd
fi
