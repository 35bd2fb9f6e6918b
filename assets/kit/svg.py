"""Small SVG builders. A drawing is a string or any nesting of lists of drawings; None draws nothing.

Keyword arguments become attributes, with "_" read as "-".
"""
import math
from xml.sax.saxutils import escape

from kit import palette

FONT = "Quicksand"


def flatten(drawing):
    if not drawing:
        return ""
    return drawing if isinstance(drawing, str) else "".join(flatten(part) for part in drawing)


def element(tag, content=None, **attributes):
    pairs = "".join(f' {name.replace("_", "-")}="{value}"' for name, value in attributes.items() if value is not None)
    return f"<{tag}{pairs}>{flatten(content)}</{tag}>"


def document(size, drawing):
    return element("svg", drawing, xmlns="http://www.w3.org/2000/svg", width=size[0], height=size[1],
                   stroke_linecap="round", stroke_linejoin="round")


def cell(x, size, drawing):
    """One frame of a sheet, cut off at its edges."""
    return element("svg", drawing, x=x, width=size[0], height=size[1])


def group(*parts, **attributes):
    return element("g", parts, **attributes)


def at(x, y, *parts, scale=1, rotate=0, flip=False, **attributes):
    """Draws the parts with their origin at (x, y); `rotate` is in degrees."""
    return group(*parts, transform=f"translate({x} {y}) rotate({rotate}) scale({-scale if flip else scale} {scale})",
                 **attributes)


def rect(x, y, width, height, fill, radius=0, **attributes):
    return element("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill, **attributes)


def circle(x, y, radius, fill, **attributes):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ellipse(x, y, radius_x, radius_y, fill, **attributes):
    return element("ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, fill=fill, **attributes)


def path(data, fill, **attributes):
    return element("path", d=data, fill=fill, **attributes)


def line(data, colour, width, **attributes):
    return path(data, "none", stroke=colour, stroke_width=width, **attributes)


def text(x, y, words, size, fill, **attributes):
    """Bold text centred on x, with its baseline at y."""
    return element("text", escape(words), x=x, y=y, font_family=FONT, font_weight="bold", font_size=size, fill=fill,
                   text_anchor="middle", **attributes)


def outlined(colour, width):
    return {"stroke": colour, "stroke_width": width}


def blurred(radius, *parts, **attributes):
    blur = element("filter", element("feGaussianBlur", stdDeviation=radius), id=f"blur{radius}",
                   x="-100%", y="-100%", width="300%", height="300%")
    return [blur, group(*parts, filter=f"url(#blur{radius})", **attributes)]


def shadow(x, y, radius_x, radius_y):
    """The soft spot under something that stands on the floor."""
    return blurred(4, ellipse(x, y, radius_x, radius_y, palette.INK), opacity=0.22)


def star(x, y, radius, fill, points=5, inner=0.5, **attributes):
    corners = []
    for index in range(2 * points):
        reach = radius * (inner if index % 2 else 1)
        angle = math.pi * index / points
        corners.append(f"{x + reach * math.sin(angle):.1f},{y - reach * math.cos(angle):.1f}")
    return element("polygon", points=" ".join(corners), fill=fill, **attributes)


def heart(x, y, radius, fill, **attributes):
    corners = [(0, 0.95), (-1.5, -0.05), (-0.85, -1.35), (0, -0.5), (0.85, -1.35), (1.5, -0.05), (0, 0.95)]
    start, *curve = [f"{x + radius * dx:.1f} {y + radius * dy:.1f}" for dx, dy in corners]
    return path(f"M{start}C{' '.join(curve)}Z", fill, **attributes)
