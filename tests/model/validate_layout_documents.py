#!/usr/bin/env python3
"""Validates layout documents against the installed schema with a real validator.

Usage: validate_layout_documents.py SCHEMA GOOD_FOLDER BAD_FOLDER
Every *.plk in GOOD_FOLDER must be valid and every one in BAD_FOLDER invalid.
Prints one line per failure and a summary; exit status 1 on any failure.
"""
import json
import pathlib
import sys

import jsonschema

schema_path, good, bad = sys.argv[1:4]
schema = json.loads(pathlib.Path(schema_path).read_text(encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

failures = 0
counts = {}
for folder, should_pass in ((good, True), (bad, False)):
    files = sorted(pathlib.Path(folder).glob("*.plk"))
    counts[should_pass] = len(files)
    for f in files:
        errors = list(validator.iter_errors(json.loads(f.read_text(encoding="utf-8"))))
        if should_pass and errors:
            failures += 1
            print(f"{f.name}: {errors[0].message}")
        elif not should_pass and not errors:
            failures += 1
            print(f"{f.name}: accepted, but the program refuses it")
print(f"{counts[True]} valid, {counts[False]} refused, {failures} failures")
sys.exit(1 if failures else 0)
