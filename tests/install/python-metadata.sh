#!/usr/bin/env bash
# The Python package installed in folder $1 is known to Python's tools as version $2, the
# project's: importlib.metadata and pip read its metadata, and its RECORD lists its files.
set -u
. "$(dirname "$0")/lib.sh"
check_python_metadata "$1" "$2"
finish
