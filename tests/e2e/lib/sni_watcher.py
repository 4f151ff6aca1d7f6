"""A StatusNotifierItem host of the test's own, on the session bus the test starts.

    sni_watcher.py watch ITEMS_FILE
        Owns org.kde.StatusNotifierWatcher with a host registered, so Qt puts its tray icon
        on the StatusNotifierItem path; the service name of every item that registers goes
        into ITEMS_FILE, one a line. Runs until it is ended.
    sni_watcher.py call SERVICE METHOD COUNT
        Calls METHOD (Activate, ContextMenu, SecondaryActivate) of the item SERVICE at
        (0, 0) COUNT times, all sent at once without waiting for a reply, as a host does for
        the clicks of a quick double-click, so the item gets them together however busy the
        machine; prints the milliseconds from the first call to the last reply.
"""

import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""


def watch(items_file):
    items = []
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        if method == "RegisterStatusNotifierItem":
            service = parameters.unpack()[0]
            # An item may name itself by its object path alone; the caller is then the service.
            if service.startswith("/"):
                service = sender
            items.append(service)
            with open(items_file, "a", encoding="utf-8") as out:
                out.write(service + "\n")
            connection.emit_signal(None, WATCHER_PATH, WATCHER, "StatusNotifierItemRegistered",
                                   GLib.Variant("(s)", (service,)))
        invocation.return_value(None)

    def on_get(connection, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        return GLib.Variant("i", 0)

    node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
    bus.register_object(WATCHER_PATH, node.interfaces[0], on_call, on_get, None)
    loop = GLib.MainLoop()
    Gio.bus_own_name_on_connection(bus, WATCHER, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: print("watcher owned", flush=True),
                                   lambda *_: loop.quit())
    loop.run()
    return 1


def call(service, method, count):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    loop = GLib.MainLoop()
    pending = [count]
    failed = []

    def on_reply(connection, result):
        try:
            connection.call_finish(result)
        except GLib.Error as error:
            failed.append(error.message)
        pending[0] -= 1
        if pending[0] == 0:
            loop.quit()

    start = time.monotonic()
    for _ in range(count):
        bus.call(service, ITEM_PATH, ITEM_INTERFACE, method, GLib.Variant("(ii)", (0, 0)),
                 None, Gio.DBusCallFlags.NONE, 5000, None, on_reply)
    bus.flush_sync(None)
    loop.run()
    print(round((time.monotonic() - start) * 1000))
    if failed:
        print("\n".join(failed), file=sys.stderr)
        return 1
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "watch":
        return watch(argv[2])
    if len(argv) == 5 and argv[1] == "call":
        return call(argv[2], argv[3], int(argv[4]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
