#!/usr/bin/env python3
"""Checks that a translation is complete and up to date with the sources:
    tscheck.py LUPDATE SOURCE_DIR TS...
For each .ts, lupdate reads the program's sources into a copy of it in a
temporary folder (the tree is left alone), and the check fails when a text
of the program has no finished translation there, when the .ts holds a
text the program no longer has, or when a translation lacks a %1 of its
source. The texts are listed, so that the one who adds them sees which."""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The folders whose sources hold the texts the programs show.
SOURCE_FOLDERS = ["app", "frame", "plate", "jobfile", "machine", "simulator", "editions"]


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            found[(name, source)] = translation
    return found


def placeholders(text):
    import re
    return sorted(set(re.findall(r"%[0-9]+", text or "")))


def check(lupdate, source_dir, ts):
    problems = []
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, os.path.basename(ts))
        shutil.copyfile(ts, copy)
        run = subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                              "-extensions", "cpp,h",
                              # words("context", "pattern") of app/words.h
                              "-tr-function-alias", "translate+=words,QT_TRANSLATE_NOOP+=PERCIVA_WORDS_NOOP"]
                             + [os.path.join(source_dir, f) for f in SOURCE_FOLDERS]
                             + ["-ts", copy], capture_output=True, text=True)
        if run.returncode != 0:
            return [f"lupdate failed: {run.stderr.strip()}"]
        fresh = messages(copy)
    kept = messages(ts)
    for key, translation in fresh.items():
        context, source = key
        where = f"{context}: {source!r}"
        kind = translation.get("type") if translation is not None else "missing"
        if key not in kept:
            problems.append(f"no entry for {where}")
        elif kind in ("unfinished", "vanished", "obsolete", "missing") or not (translation.text or "").strip():
            problems.append(f"not translated ({kind or 'empty'}): {where}")
        elif placeholders(source) != placeholders(translation.text):
            problems.append(f"the translation lacks the placeholders of {where}: {translation.text!r}")
    for key in kept:
        if key not in fresh:
            problems.append(f"the program no longer has {key[0]}: {key[1]!r} (run the update_translations target)")
    return problems


def main():
    lupdate, source_dir, *tss = sys.argv[1:]
    failed = False
    for ts in tss:
        problems = check(lupdate, source_dir, ts)
        for p in problems:
            print(f"{os.path.basename(ts)}: {p}")
        if problems:
            failed = True
        else:
            print(f"{os.path.basename(ts)}: every text translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
