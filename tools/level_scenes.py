#!/usr/bin/env python3
"""Prints the scene name ("<section name>_<n>") of every level of the section list, in play order.

    python3 tools/level_scenes.py [content/LevelConfig/sectionConfig.txt]
"""
import json
import sys

path = sys.argv[1] if len(sys.argv) > 1 else "content/LevelConfig/sectionConfig.txt"
for line in open(path):
    if line.strip():
        section = json.loads(line)
        for n in section["sceneName"]:
            print(section["name"] + "_" + str(n))
