"""The particle effects, from assets/effects.toml."""
import pathlib
import subprocess
import sys

ASSETS = pathlib.Path(__file__).resolve().parent.parent
GENERATOR = ASSETS.parent / "tools/particles/make_particles.py"
DESCRIPTION = ASSETS / "effects.toml"
SOURCES = [DESCRIPTION, *GENERATOR.parent.glob("*.py")]


def make(output):
    file = "particles/effects.pyro"
    subprocess.run([sys.executable, "-B", GENERATOR, DESCRIPTION, output.path(file)], check=True)
    output.resource("Pyro", "effects", "particles", file)
    # The spotlight knows the same file by this name. The slash keeps the two entries apart.
    output.resource("Pyro", "particles/effects", "particles", "/" + file)
