#!/usr/bin/env python3
"""The guide and the README show the lesson's pictures and no others.

    pictures.py GUIDE_FOLDER [README]

Every picture a page of GUIDE_FOLDER or the README shows is one the lesson
(lesson.py) takes and lies in GUIDE_FOLDER; every picture in GUIDE_FOLDER is
one the lesson takes and a page shows. Run on the source tree and on the
installed guide.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lesson import LESSON_PICTURES  # noqa: E402


def main():
    guide = sys.argv[1]
    pages = [os.path.join(guide, p) for p in sorted(os.listdir(guide)) if p.endswith(".html")]
    shown = {}
    for page in pages:
        for src in re.findall(r'<img[^>]*\bsrc="([^"]+)"', open(page, encoding="utf-8").read()):
            shown.setdefault(src, os.path.basename(page))
    for readme in sys.argv[2:]:
        for src in re.findall(r'!\[[^\]]*\]\(([^)]+)\)', open(readme, encoding="utf-8").read()):
            if not src.startswith("docs/guide/"):
                sys.exit(f"FAIL: README shows {src}, not a picture of the guide's folder")
            shown.setdefault(src[len("docs/guide/"):], "README")
    faults = []
    lesson = {name + ".png" for name in LESSON_PICTURES}
    for src, page in sorted(shown.items()):
        if src not in lesson:
            faults.append(f"{page} shows {src}, which the lesson does not take")
        elif not os.path.isfile(os.path.join(guide, src)):
            faults.append(f"{page} shows {src}, which is not in {guide}")
    for name in sorted(os.listdir(guide)):
        if name.endswith(".png") and name not in shown:
            faults.append(f"{name} lies in {guide} but no page shows it")
    if not pages:
        faults.append(f"no pages in {guide}")
    if faults:
        sys.exit("FAIL: " + "; ".join(faults))
    print(f"{len(shown)} pictures shown, every one taken by the lesson")


if __name__ == "__main__":
    main()
