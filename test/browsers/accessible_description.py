#!/usr/bin/env python3
"""Prints the description of a browser's text field, as the accessibility
tree gives it to a screen reader (AT-SPI, through pyatspi): that of the
first field named NAME in an application whose name holds APPLICATION.
Prints nothing, and fails, where there is no such field yet, or where the
browser is too busy to answer within a second. Tables and grids are not
searched: their cells are many, and hold no field.
  accessible_description.py APPLICATION NAME
"""
import sys

import pyatspi

FIELDS = {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT}
UNSEARCHED = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE}


def field(node, name):
    """The first field named name in node's tree, or None."""
    try:
        role = node.getRole()
        if role in FIELDS and node.name == name:
            return node
        if role in UNSEARCHED or role == getattr(pyatspi, 'ROLE_GRID', None):
            return None
        children = list(node)
    except Exception:  # an object gone while it was read: not the field
        return None
    for child in children:
        if child is not None:
            found = field(child, name)
            if found is not None:
                return found
    return None


def main():
    application, name = sys.argv[1:]
    # An application busy with other work (Orca, say, as a page loads)
    # answers late: it is passed over, not waited on, for a second.
    pyatspi.setTimeout(1000, 5000)
    for app in pyatspi.Registry.getDesktop(0):
        try:
            named = app is not None and application.lower() in (app.name or '').lower()
        except Exception:  # pylint: disable=broad-except
            continue
        if named:
            found = field(app, name)
            if found is not None:
                print(found.description)
                return 0
    return 1


if __name__ == '__main__':
    sys.exit(main())
