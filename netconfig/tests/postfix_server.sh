#!/bin/sh
# A private Postfix instance on 127.0.0.1 for the SMTP client tests: its own
# configuration and queue in FOLDER, strict about line ends, discarding what it
# accepts; its master stops by itself after SECONDS.
#   postfix_server.sh start FOLDER PORT SECONDS
#   postfix_server.sh stop FOLDER
set -eu

action=$1
folder=$2

if [ "$action" = stop ]; then
  postfix -c "$folder" stop >/dev/null 2>&1 || true
  exit 0
fi

port=$3
seconds=$4
# The mail owner must reach the folders.
chmod 755 "$folder"
mkdir -p "$folder/queue" "$folder/data"
chown postfix "$folder/data"
cat > "$folder/main.cf" <<EOF
compatibility_level = 3.6
queue_directory = $folder/queue
data_directory = $folder/data
command_directory = /usr/sbin
daemon_directory = /usr/lib/postfix/sbin
meta_directory = /etc/postfix
shlib_directory = /usr/lib/postfix
mail_owner = postfix
setgid_group = postdrop
maillog_file_prefixes = $folder
maillog_file = $folder/maillog
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
myhostname = localhost.localdomain
mydestination =
mynetworks = 127.0.0.0/8
smtpd_forbid_bare_newline = reject
smtpd_forbid_bare_newline_exclusions =
default_transport = discard
relay_transport = discard
max_idle = 5s
EOF
cat > "$folder/master.cf" <<EOF
127.0.0.1:$port inet n - n - - smtpd
cleanup unix n - n - 0 cleanup
qmgr unix n - n 300 1 qmgr
rewrite unix - - n - - trivial-rewrite
bounce unix - - n - 0 bounce
defer unix - - n - 0 bounce
trace unix - - n - 0 bounce
verify unix - - n - 1 verify
proxymap unix - - n - - proxymap
discard unix - - n - - discard
error unix - - n - - error
retry unix - - n - - error
anvil unix - - n - 1 anvil
scache unix - - n - 1 scache
postlog unix-dgram n - n - 1 postlogd
EOF
# The check makes the queue folders; -w returns once the master is up.
postfix -c "$folder" check
exec /usr/lib/postfix/sbin/master -c "$folder" -e "$seconds" -w
