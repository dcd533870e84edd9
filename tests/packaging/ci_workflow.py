#!/usr/bin/python3
"""The hosted CI workflow is valid YAML (yamllint) and has the shape its service reads: triggers,
jobs that each name a runner and steps, each step one action or one command, actions pinned to
a version, and jobs that wait only for jobs that exist.
    ci_workflow.py WORKFLOW.yml"""
import subprocess
import sys

import yaml

path = sys.argv[1]
lint = subprocess.run(
    ["yamllint", "-s", "-d", "{extends: default, rules: {line-length: {max: 120}, truthy: {check-keys: false}, document-start: disable}}", path])
problems = [] if lint.returncode == 0 else ["yamllint found problems"]

with open(path, encoding="utf-8") as file:
    workflow = yaml.safe_load(file)
# YAML 1.1 reads the key "on" as true.
triggers = workflow.get("on", workflow.get(True))
if not triggers:
    problems.append("no triggers ('on')")
jobs = workflow.get("jobs") or {}
if not jobs:
    problems.append("no jobs")
for name, job in jobs.items():
    if "runs-on" not in job:
        problems.append(f"job {name}: no runs-on")
    for needed in job.get("needs", []):
        if needed not in jobs:
            problems.append(f"job {name}: needs unknown job {needed}")
    steps = job.get("steps") or []
    if not steps:
        problems.append(f"job {name}: no steps")
    for number, step in enumerate(steps, 1):
        kinds = [kind for kind in ("uses", "run") if kind in step]
        if len(kinds) != 1:
            problems.append(f"job {name}, step {number}: needs exactly one of uses and run")
        elif kinds == ["uses"] and "@" not in step["uses"]:
            problems.append(f"job {name}, step {number}: {step['uses']} is not pinned to a version")

for problem in problems:
    print(problem)
if not problems:
    print(f"the workflow's {len(jobs)} jobs are well formed")
sys.exit(1 if problems else 0)
