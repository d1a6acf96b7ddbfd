"""An independent DXF reader and writer for the tests, on Debian's python3-ezdxf.

    ezdxf_drawings.py read FILE   prints the drawing's layers, polylines and circles as JSON
    ezdxf_drawings.py write DIR   writes the drawings the import tests read
"""
import json
import sys

import ezdxf


def read(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    polylines = []
    for e in msp:
        kind = e.dxftype()
        if kind == "POLYLINE":
            points = [[v.dxf.location.x, v.dxf.location.y] for v in e.vertices]
            polylines.append({"layer": e.dxf.layer, "closed": e.is_closed, "points": points})
        elif kind == "LWPOLYLINE":
            points = [[x, y] for x, y in e.get_points("xy")]
            polylines.append({"layer": e.dxf.layer, "closed": e.closed, "points": points})
    circles = [
        {"layer": c.dxf.layer, "x": c.dxf.center.x, "y": c.dxf.center.y, "r": c.dxf.radius}
        for c in msp.query("CIRCLE")
    ]
    layers = sorted(layer.dxf.name for layer in doc.layers)
    json.dump({"layers": layers, "polylines": polylines, "circles": circles}, sys.stdout)


RECT = [(0, 0), (400, 0), (400, 600), (0, 600)]
STEEL = [(150, 250), (250, 250), (250, 350), (150, 350)]
BARS = [(50, 50), (350, 50), (350, 550), (50, 550)]


def drawing(version, name, directory, build):
    doc = ezdxf.new(version)
    for layer in ("POLY", "STEEL", "REBAR"):
        doc.layers.add(layer)
    build(doc.modelspace(), version)
    doc.saveas(f"{directory}/{name}.dxf")


def outline(msp, version, points, layer):
    if version == "R12":
        msp.add_polyline2d(points, close=True, dxfattribs={"layer": layer})
    else:
        msp.add_lwpolyline(points, close=True, dxfattribs={"layer": layer})


def column(msp, version):
    outline(msp, version, RECT, "POLY")
    outline(msp, version, STEEL, "STEEL")
    for i, (x, y) in enumerate(BARS):
        msp.add_circle((x, y), 12.5 + i, dxfattribs={"layer": "REBAR" if i % 2 else "0"})
    msp.add_arc((200, 300), 40, 0, 90, dxfattribs={"layer": "0"})
    msp.add_line((0, -50), (400, -50))


def three_outlines(msp, version):
    outline(msp, version, RECT, "POLY")
    outline(msp, version, STEEL, "POLY")
    outline(msp, version, [(0, 0), (10, 0), (10, 20)], "POLY")


def steel_only(msp, version):
    outline(msp, version, STEEL, "STEEL")
    msp.add_circle((200, 300), 10, dxfattribs={"layer": "REBAR"})


def no_circles(msp, version):
    outline(msp, version, RECT, "POLY")


def one_centre(msp, version):
    outline(msp, version, RECT, "POLY")
    msp.add_circle((100, 100), 10, dxfattribs={"layer": "REBAR"})
    msp.add_circle((100, 100), 16, dxfattribs={"layer": "REBAR"})


def lower_case(msp, version):
    outline(msp, version, RECT, "poly")
    outline(msp, version, STEEL, "Steel")


def write(directory):
    for version in ("R12", "R2000", "R2018"):
        for name, build in (("column", column), ("three_outlines", three_outlines), ("steel_only", steel_only),
                            ("no_circles", no_circles), ("one_centre", one_centre), ("lower_case", lower_case)):
            drawing(version, f"{name}_{version}", directory, build)


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        write(sys.argv[2])
