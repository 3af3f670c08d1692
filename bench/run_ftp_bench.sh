#!/usr/bin/env bash
# Runs ftp_bench against a vsftpd of its own: started here in the foreground on 127.0.0.1 (anonymous login,
# uploads into /up, files in tmpfs so that the server is not the limit) and stopped when the script ends.
# Needs root (vsftpd changes into its folder with chroot) and bench/setup.sh.  Usage: run_ftp_bench.sh [BUILD_DIR] [ARGS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-$(pwd)/build-bench}"
shift || true
if [ ! -x "$build/bench/ftp_bench" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURIANDO_BENCH=ON -DKURIANDO_TESTS=OFF >/dev/null
  cmake --build "$build" --target ftp_bench --parallel 6
fi

memory=$(mktemp -d /dev/shm/kuriando-ftp-bench.XXXXXX)
disk=$(mktemp -d "${TMPDIR:-/var/tmp}/kuriando-ftp-bench.XXXXXX")
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$memory" "$disk"
}
trap cleanup EXIT

mkdir -p "$memory/root/up" "$memory/client"
chmod 755 "$memory" "$memory/root"
chown ftp "$memory/root/up"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$memory/vsftpd.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=YES
local_enable=NO
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
no_anon_password=YES
anon_root=$memory/root
anon_umask=022
pasv_enable=YES
pasv_address=127.0.0.1
seccomp_sandbox=NO
secure_chroot_dir=/var/run/vsftpd/empty
xferlog_enable=NO
dirmessage_enable=NO
CONF
mkdir -p /var/run/vsftpd/empty
/usr/sbin/vsftpd "$memory/vsftpd.conf" &
server_pid=$!
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2).close()" 2>/dev/null && break
  sleep 0.1
done

${FTP_BENCH_WRAP:-} "$build/bench/ftp_bench" --port "$port" --server-root "$memory/root/up" --memory-dir "$memory/client" \
  --disk-dir "$disk" "$@"
