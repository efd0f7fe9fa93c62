#!/usr/bin/python3
"""Holds the workbook writer's rooms to their arrows.

    check_rooms.py SOURCE_ROOT LINKS_FILE

LINKS_FILE has a line "ROOM: TARGET;TARGET;..." per room, the libraries each room's library
links. A room may link, and include from, only the rooms it is allowed to; no two units of the
package writer include each other, not even through others; and no room includes another in a
circle.
"""

import os
import re
import sys

ROOMS = ("lists", "xml", "zip", "model", "xlsx")
ALLOWED = {
    "lists": set(),
    "xml": {"lists"},
    "zip": {"lists"},
    "model": {"lists", "xml"},
    "xlsx": {"model", "xml", "zip", "lists"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"workbook/(\w+)/(\w+)\.h"', re.M)


def link_faults(links_file):
    faults = []
    with open(links_file, encoding="utf-8") as lines:
        for line in lines:
            room, _, targets = line.strip().partition(": ")
            linked = {t[len("workbook_"):] for t in targets.split(";") if t.startswith("workbook_")}
            faults += ["%s links workbook_%s" % (room, other) for other in sorted(linked - ALLOWED[room])]
    return faults


def unit_includes(source):
    """{(room, unit): {(room, unit), ...}} over the .h and .cpp files of every room."""
    graph = {}
    for room in ROOMS:
        folder = os.path.join(source, "workbook", room)
        for name in sorted(os.listdir(folder)):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as text:
                found = set(INCLUDE.findall(text.read()))
            graph.setdefault((room, stem), set()).update(found - {(room, stem)})
    return graph


def include_faults(graph):
    faults = []
    for (room, unit), targets in sorted(graph.items()):
        faults += ["%s/%s includes %s/%s" % (room, unit, other, name)
                   for other, name in sorted(targets) if other != room and other not in ALLOWED[room]]
    return faults


def reaches(graph, start, goal):
    seen, todo = set(), list(graph.get(start, ()))
    while todo:
        node = todo.pop()
        if node == goal:
            return True
        if node not in seen:
            seen.add(node)
            todo += graph.get(node, ())
    return False


def circle_faults(graph):
    writer = {node for node in graph if node[0] == "xlsx"}
    within = {node: {t for t in targets if t in writer} for node, targets in graph.items() if node in writer}
    return ["xlsx/%s and xlsx/%s include each other" % (a[1], b[1])
            for a in sorted(writer) for b in sorted(within[a]) if a < b and reaches(within, b, a)]


def main(source, links_file):
    graph = unit_includes(source)
    faults = link_faults(links_file) + include_faults(graph) + circle_faults(graph)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
