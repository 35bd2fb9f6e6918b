"""Turns drawings and sounds into the game's files and keeps the resource list that names them."""
import concurrent.futures
import json
import re
import subprocess

from kit import atlas, svg, synth


def lua(value):
    if isinstance(value, dict):
        return "{" + ", ".join(f"{key} = {lua(item)}" for key, item in value.items()) + "}"
    if isinstance(value, list):
        return "{" + ", ".join(map(lua, value)) + "}"
    return json.dumps(value)


def strip(size, frames):
    """The size and the drawing of frames that lie side by side."""
    width, height = size
    return (width * len(frames), height), [svg.cell(index * width, size, frame) for index, frame in enumerate(frames)]


class Output:
    def __init__(self, folder):
        self.folder = folder
        self.entries = {}
        self.pool = concurrent.futures.ThreadPoolExecutor(4)
        self.jobs = []

    def path(self, name):
        """The full path of a file of the game; its folder exists afterwards."""
        path = self.folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        return path

    def resource(self, kind, resource_id, sections, file, **keys):
        if file in self.entries:
            raise ValueError(f"{file} is made twice")
        self.entries[file] = {"class": kind, "id": resource_id, "sections": sections, **keys}

    def png(self, file, size, drawing, zoom=1):
        """A picture file that is no resource, such as a splash screen."""
        command = ["rsvg-convert", "--zoom", str(zoom), "--output", self.path(file)]
        self._run(command, svg.document(size, drawing).encode())

    def image(self, resource_id, sections, size, *frames, **keys):
        """An image resource of one or more frames of `size`. Further keys go into its entry."""
        file = self._file("images", sections, resource_id, "png")
        self.png(file, *strip(size, frames))
        self.resource("Image", resource_id, sections, file, cols=len(frames), **keys)

    def animation(self, resource_id, sections, size, *frames):
        """Looks like `image` in less memory, which makes it quicker to load in the middle of a shift."""
        file = self._file("images", sections, resource_id, "png")
        self.resource("Image", resource_id, sections, file)
        self.jobs.append(self.pool.submit(self._pack, file, size, frames))

    def mask(self, resource_id, sections, size, level):
        """A grey mask; `level(x, y)` is 0..1."""
        file = self._file("masks", sections, resource_id, "png")
        rows = (bytes(round(255 * level(x + 0.5, y + 0.5)) for x in range(size[0])) for y in range(size[1]))
        self.path(file).write_bytes(atlas.png(size, atlas.GREY, rows))
        self.resource("Mask", resource_id, sections, file)

    def sound(self, resource_id, samples, sections="sound", volume=0.5):
        file = self._file("sounds", sections, resource_id, "ogg")
        self._encode(file, samples)
        self.resource("Sound", resource_id, sections, file, volume=volume, panning=0)

    def music(self, resource_id, samples, volume=0.35):
        file = f"music/{resource_id}.ogg"
        self._encode(file, samples)
        self.resource("Stream", resource_id, "music", file, volume=volume)

    def finish(self, list_file):
        for job in self.jobs:
            job.result()
        list_file.parent.mkdir(parents=True, exist_ok=True)
        list_file.write_text("".join(f"resourceList[{lua(file)}] = {lua(entry)}\n"
                                     for file, entry in self.entries.items()))

    @staticmethod
    def _file(folder, sections, resource_id, extension):
        return f"{folder}/{sections.split('|')[0]}/{re.sub(r'[^A-Za-z0-9_-]', '-', resource_id)}.{extension}"

    def _pack(self, file, size, frames):
        pixels = svg.document(*strip(size, frames)).encode()
        for command in (["rsvg-convert"], ["convert", "png:-", "-depth", "8", "rgba:-"]):
            pixels = subprocess.run(command, input=pixels, stdout=subprocess.PIPE, check=True).stdout
        picture, self.entries[file]["f"] = atlas.pack(pixels, size, len(frames))
        self.path(file).write_bytes(picture)

    def _encode(self, file, samples):
        command = ["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={synth.RATE}", "--quality=5",
                   "--serial=1", f"--output={self.path(file)}", "-"]
        self._run(command, synth.pcm(samples))

    def _run(self, command, data):
        self.jobs.append(self.pool.submit(subprocess.run, command, input=data, check=True))
