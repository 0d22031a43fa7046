#!/usr/bin/python3
"""Checks report documents (`--report --json`) against docs/report.schema.json.

    validate_report.py FILE...   each file
    validate_report.py -         standard input

Prints each document's problems and exits 1 when any has one; Debian's
python3-jsonschema does the checking.
"""
import json
import pathlib
import sys

import jsonschema

SCHEMA = pathlib.Path(__file__).resolve().parents[2] / "docs" / "report.schema.json"


def problems(text, name):
    try:
        document = json.loads(text)
    except ValueError as error:
        return [f"{name}: no JSON: {error}"]
    schema = json.loads(SCHEMA.read_text(encoding="utf-8"))
    validator = jsonschema.Draft202012Validator(schema)
    return [f"{name}: {'/'.join(map(str, error.absolute_path)) or '(document)'}: {error.message}"
            for error in validator.iter_errors(document)]


def main(arguments):
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = []
    for argument in arguments:
        if argument == "-":
            found += problems(sys.stdin.buffer.read().decode("utf-8"), "standard input")
        else:
            found += problems(pathlib.Path(argument).read_bytes().decode("utf-8"), argument)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
