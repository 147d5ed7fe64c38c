#!/bin/sh
# isolate.sh ROOT PROGRAM [ARGUMENT...]
# Runs one test program in folders of its own, made fresh under ROOT (in the
# build folder): configuration, data, cache, state, runtime and temporary
# folders (TEMP for the protocol files, TMPDIR for everything else), a home
# and a working folder. Whatever the test, or a program it starts, writes
# there never reaches the user's options, working folder or the protocol
# files of a program the user is running.
set -eu
root=$1
shift
mkdir -p "$root"
run=$(mktemp -d "$root/run.XXXXXXXX")
for folder in config data cache state runtime temp tmp home work; do
  mkdir "$run/$folder"
done
chmod 700 "$run/runtime"
XDG_CONFIG_HOME=$run/config
XDG_DATA_HOME=$run/data
XDG_CACHE_HOME=$run/cache
XDG_STATE_HOME=$run/state
XDG_RUNTIME_DIR=$run/runtime
TEMP=$run/temp
TMPDIR=$run/tmp
HOME=$run/home
export XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR TEMP TMPDIR HOME
cd "$run/work"
exec "$@"
