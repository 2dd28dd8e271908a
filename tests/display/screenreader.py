#!/usr/bin/python3
"""A small screen reader for the display tests: it listens on the AT-SPI bus as Orca does
and writes, one line each, what a reader would speak, tab-separated:

  focus   ROLE  NAME  LABELLED-BY  TEXT     an object got the keyboard focus
  insert  NAME  TEXT                         text was typed or put into an object
  delete  NAME  TEXT                         text was taken out of an object
  value   NAME  TEXT                         the answer to "read NAME" on standard input
  node    ROLE  NAME                         the answer to "tree": every object of every
  end                                        application, depth first, then "end"
  focused ROLE  NAME  LABELLED-BY  TEXT     the answer to "focused": the object that has
                                             the focus now (empty fields when none has)

LABELLED-BY holds the names of the labels, joined by "|"; TEXT is the object's text (its
text interface, else its value). "ready" is the first line, once the listeners are in
place. Lines on standard input: "read NAME" looks the object up by its name in every
application on the bus; "tree" lists the objects; "focused" asks for the focus."""

import sys

import pyatspi
from gi.repository import GLib


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    try:
        return str(obj.queryValue().currentValue)
    except NotImplementedError:
        return ""


def labels_of(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return "|".join(names)


def say(*fields):
    print("\t".join(clean(str(f)) for f in fields), flush=True)


def on_focus(event):
    if not event.detail1:
        return
    obj = event.source
    say("focus", obj.getRoleName(), obj.name, labels_of(obj), text_of(obj))


def on_text(event):
    kind = "insert" if event.type.endswith("insert") else "delete"
    say(kind, event.source.name, event.any_data)


def find(obj, name, depth=0):
    if obj is None or depth > 30:
        return None
    if obj.name == name and obj.getRole() != pyatspi.ROLE_LABEL:
        return obj
    for i in range(obj.childCount):
        found = find(obj.getChildAtIndex(i), name, depth + 1)
        if found is not None:
            return found
    return None


def walk(obj, depth=0):
    if obj is None or depth > 60:
        return
    say("node", obj.getRoleName(), obj.name)
    for i in range(obj.childCount):
        walk(obj.getChildAtIndex(i), depth + 1)


def focused(obj, depth=0):
    if obj is None or depth > 60:
        return None
    if obj.getState().contains(pyatspi.STATE_FOCUSED):
        return obj
    for i in range(obj.childCount):
        found = focused(obj.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None


def on_input(source, condition):
    line = sys.stdin.readline()
    if not line:
        pyatspi.Registry.stop()
        return False
    command, _, argument = line.rstrip("\n").partition(" ")
    if command == "read":
        found = find(pyatspi.Registry.getDesktop(0), argument)
        say("value", argument, text_of(found) if found is not None else "(none)")
    elif command == "focused":
        # In the active window, as a reader takes it; another window may keep a focused
        # object of its own.
        desktop = pyatspi.Registry.getDesktop(0)
        obj = None
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            for j in range(app.childCount if app is not None else 0):
                window = app.getChildAtIndex(j)
                if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
                    obj = obj or focused(window)
        if obj is None:
            say("focused", "", "", "", "")
        else:
            say("focused", obj.getRoleName(), obj.name, labels_of(obj), text_of(obj))
    elif command == "tree":
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            walk(desktop.getChildAtIndex(i))
        say("end")
    return True


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_text, "object:text-changed:insert",
                                       "object:text-changed:delete")
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
say("ready")
pyatspi.Registry.start()
