#!/usr/bin/python3
# launch_desktop.py FILE.desktop PIDFILE: starts the entry as a desktop does, through GLib's
# launcher (the one GNOME, Xfce and their file managers use: the Exec line unquoted, %k the
# entry's own path), and writes the pid of the started process to PIDFILE. (The program keeps
# this process's output, so a reader of that would wait for the program to end.)
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

entry = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
if entry is None:
    sys.exit("not a launchable desktop entry: " + sys.argv[1])
pids = []
entry.launch_uris_as_manager([], None, GLib.SpawnFlags.SEARCH_PATH, None, None,
                             lambda _info, pid, _data: pids.append(pid), None)
with open(sys.argv[2], "w") as pidfile:
    print(pids[0], file=pidfile)
