#!/usr/bin/env python3
"""Turns a flow (docs/screenshots/*/*.flow) into an input script for the app.

A flow is an input script whose times are delays ("+1.5" waits 1.5 s after
the line before), with three more commands that follow the content as it
stands, so the screenshots survive a new picture or a rewritten dialogue:

  +T dialogue episode E          taps through episode E's start dialogue, which
                                 opens T seconds after the line before
  +T dialogue stage E-S open     taps through the stage's opening (or close) lines
  +T spots E-S [STEP] [which]    taps the stage's spots in the upper picture,
                                 STEP seconds apart (0.5); which: all (the
                                 default), evidence, others

A dialogue line gets a tap once it has typed out (its text's length in the
language at the typing speed, plus the portrait's entrance). Spots come from
the app's own trace of the stage (`stage: spot N at world X Y`). LANG in any
line becomes the language code.

  scripts/flow-script.py FLOW LANG APP > script.txt
"""
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
STORY = ROOT / "content" / "story"
CHARS_PER_SECOND = 32  # the dialogue's typing speed
LINE_OVERHEAD = 1.5  # the portrait's entrance, the line's start, a margin
DIALOGUE_TAP = "tap canvas 320 300"


def texts(lang):
    out = {}
    for raw in (STORY / "text" / f"{lang}.txt").read_text(encoding="utf-8").splitlines():
        if raw.startswith("#") or "=" not in raw:
            continue
        key, value = raw.split("=", 1)
        out[key.strip()] = value.strip().replace("\\n", "\n")
    return out


def dialogue_keys(args):
    """The text keys of a dialogue named as in the flow."""
    structure = ET.parse(STORY / "structure.xml").getroot()
    if args[0] == "episode" and len(args) == 2:
        episode = structure.find(f"episode[@num='{int(args[1])}']")
        block = episode.find("opening") if episode is not None else None
    elif args[0] == "stage" and len(args) == 3 and args[2] in ("open", "close"):
        e, s = (int(n) for n in args[1].split("-"))
        stage = structure.find(f"episode[@num='{e}']/stage[@num='{s}']")
        block = stage.find("opening" if args[2] == "open" else "closing") if stage is not None else None
    else:
        raise SystemExit(f"flow: dialogue wants 'episode E' or 'stage E-S open|close', not {' '.join(args)}")
    if block is None:
        raise SystemExit(f"flow: no such dialogue: {' '.join(args)}")
    return [line.get("text") for line in block.findall("line")]


def spots(app, stage):
    """The stage's spots: (x, y, is_evidence), world units at zoom 1."""
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([app, "--offscreen", "--trace", "--stage", stage, "--frames", "600",
                              "--data-dir", data], capture_output=True, text=True, cwd=data)
    found = [(float(m[1]), float(m[2]), bool(m[3]))
             for m in re.finditer(r"stage: spot \d+ at world (\S+) (\S+)( evidence)?", run.stdout)]
    if not found:
        raise SystemExit(f"flow: the app traced no spots for stage {stage}:\n{run.stderr}")
    return found


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    flow, lang, app = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    words = texts(lang)
    t = 0.0
    out = []
    for number, raw in enumerate(flow.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip().replace("LANG", lang)
        if not line:
            continue
        delay, command, *args = line.split()
        if not delay.startswith("+"):
            raise SystemExit(f"{flow}:{number}: a flow's times are delays (+seconds)")
        t += float(delay[1:])
        if command == "dialogue":
            # Each tap once its line has typed out; the last one ends the dialogue.
            for key in dialogue_keys(args):
                t += LINE_OVERHEAD + len(words.get(key, "")) / CHARS_PER_SECOND
                out.append(f"{t:.2f} {DIALOGUE_TAP}")
        elif command == "spots":
            step = float(args[1]) if len(args) > 1 else 0.5
            which = args[2] if len(args) > 2 else "all"
            chosen = [s for s in spots(app, args[0])
                      if which == "all" or (which == "evidence") == s[2]]
            for k, (x, y, _) in enumerate(chosen):
                out.append(f"{t + k * step:.2f} tap world {x:.3f} {y:.3f}")
            t += step * max(len(chosen) - 1, 0)
        else:
            out.append(f"{t:.2f} {command} {' '.join(args)}".rstrip())
    print("\n".join(out))


if __name__ == "__main__":
    main()
