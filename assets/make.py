#!/usr/bin/env python3
"""Runs one maker of assets/makers: writes its files into the game folder and its resource entries into a list.

Usage: make.py MAKER GAME_FOLDER LIST_FILE
"""
import importlib
import pathlib
import sys

ASSETS = pathlib.Path(__file__).resolve().parent


def write_dependencies(list_file, maker):
    """Tells the build what the maker read, so that it runs again only after a change to that."""
    modules = (pathlib.Path(getattr(module, "__file__", None) or "") for module in list(sys.modules.values()))
    sources = [path for path in modules if ASSETS in path.parents] + getattr(maker, "SOURCES", [])
    names = [str(path).replace(" ", "\\ ") for path in (list_file, *sources)]
    pathlib.Path(f"{list_file}.d").write_text(f"{names[0]}: {' '.join(names[1:])}\n")


def main(name, game_folder, list_file):
    sys.dont_write_bytecode = True
    output = importlib.import_module("kit.output").Output(pathlib.Path(game_folder))
    maker = importlib.import_module(f"makers.{name}")
    maker.make(output)
    output.finish(pathlib.Path(list_file))
    write_dependencies(list_file, maker)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
