#!/usr/bin/env python3
"""Builds the template catalogue QZTPL.dat from the Avery sheet descriptions of glabels.

The catalogue is one list in the value encoding of the label files: a list-begin byte, then
18 values per stock (name, label height and width, labels across and down, top and left margin,
horizontal and vertical pitch, page width and height, the two gutters, printer type, paper code,
label shape, product type, art name), then the end-of-list byte. Lengths are in inches.

Usage: make_template_catalogue.py [TEMPLATE_FOLDER] [OUTPUT]
    TEMPLATE_FOLDER  default /usr/share/libglabels-3.0/templates (Debian package glabels-data)
    OUTPUT           default data/QZTPL.dat beside this tool's folder

Stocks the layout record cannot express are left out and counted on standard error.
"""

import collections
import glob
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

# ---- The value encoding --------------------------------------------------------------------

TAG_NULL, TAG_LIST, TAG_INT8, TAG_INT16, TAG_INT32, TAG_EXTENDED, TAG_STRING = 0, 1, 2, 3, 4, 5, 6
TAG_LSTRING = 12


def extended(value):
    """The 10 bytes of an 80-bit extended number holding the double `value` exactly."""
    bits = struct.unpack("<Q", struct.pack("<d", value))[0]
    sign = (bits >> 63) << 15
    exponent = (bits >> 52) & 0x7FF
    fraction = bits & ((1 << 52) - 1)
    if exponent == 0 and fraction == 0:
        return struct.pack("<QH", 0, sign)
    if exponent == 0 or exponent == 0x7FF:
        raise ValueError("no subnormal or infinite lengths in a catalogue: %r" % value)
    mantissa = (1 << 63) | (fraction << 11)
    return struct.pack("<QH", mantissa, sign | (exponent - 1023 + 16383))


def encode_float(value):
    return bytes([TAG_EXTENDED]) + extended(value)


def encode_integer(value):
    if -128 <= value <= 127:
        return struct.pack("<Bb", TAG_INT8, value)
    if -32768 <= value <= 32767:
        return struct.pack("<Bh", TAG_INT16, value)
    return struct.pack("<Bi", TAG_INT32, value)


def encode_string(text):
    data = text.encode("latin-1")
    if len(data) < 256:
        return bytes([TAG_STRING, len(data)]) + data
    return struct.pack("<Bi", TAG_LSTRING, len(data)) + data


# Field lengths of the layout record's strings.
NAME_LENGTH, PRINTER_LENGTH, PAPER_LENGTH, SHAPE_LENGTH, PRODUCT_LENGTH, ART_LENGTH = 60, 2, 5, 2, 25, 12


def encode_record(r):
    return b"".join([
        encode_string(r["Name"][:NAME_LENGTH]),
        encode_float(r["LabelHeight"]), encode_float(r["LabelWidth"]),
        encode_integer(r["NumberAcross"]), encode_integer(r["NumberDown"]),
        encode_float(r["TopMargin"]), encode_float(r["LeftMargin"]),
        encode_float(r["HorizontalPitch"]), encode_float(r["VerticalPitch"]),
        encode_float(r["PageWidth"]), encode_float(r["PageHeight"]),
        encode_float(0.0), encode_float(0.0),  # gutters: every stock here is one regular grid
        encode_string(r["PrinterType"][:PRINTER_LENGTH]),
        encode_string(r["PaperSize"][:PAPER_LENGTH]),
        encode_string(r["LabelShape"][:SHAPE_LENGTH]),
        encode_string(r["ProductType"][:PRODUCT_LENGTH]),
        encode_string(r["ArtName"][:ART_LENGTH]),
    ])


def encode_catalogue(records):
    return bytes([TAG_LIST]) + b"".join(encode_record(r) for r in records) + bytes([TAG_NULL])


# ---- Reading the glabels descriptions ------------------------------------------------------

# glabels lengths carry a unit; a bare number is in points.
UNITS_PER_INCH = {"pt": 72.0, "in": 1.0, "mm": 25.4, "cm": 2.54, "pc": 6.0}


def inches(text):
    match = re.fullmatch(r"\s*([-+]?(?:\d+\.?\d*|\.\d+))\s*([a-z]*)\s*", text or "0")
    if not match:
        raise ValueError("not a length: %r" % text)
    return float(match.group(1)) / UNITS_PER_INCH[match.group(2) or "pt"]


def tidy(length):
    # A hundred-thousandth of an inch is far below what a printer places; it keeps binary
    # fractions such as 0.15625 exact and turns 1.333333333 into 1.33333.
    return round(length, 5)


# Sheet sizes of the paper codes, portrait and landscape, in inches.
PAPER_CODES = [("LTR", 8.5, 11.0), ("LTRL", 11.0, 8.5),
               ("A4", 210 / 25.4, 297 / 25.4), ("A4L", 297 / 25.4, 210 / 25.4),
               ("A5", 148 / 25.4, 210 / 25.4)]
NAMED_SHEETS = {"US-Letter": (8.5, 11.0), "A4": (210 / 25.4, 297 / 25.4), "A5": (148 / 25.4, 210 / 25.4)}


def paper_code(width, height):
    for code, w, h in PAPER_CODES:
        if abs(width - w) < 0.01 and abs(height - h) < 0.01:
            return code
    return None


ART_NAMES = {"AV12295", "AV12297", "AV2180", "AV4160", "AV4161", "AV4168", "AV4169", "AV4266",
             "AV5097", "AV5196", "AV5198", "AV5305", "AV5385", "AV5386", "AV5391", "AV5766",
             "AV5776", "AV5824", "AV5895", "AV5896", "AV8166", "AVWSD5", "AVWSD8", "AVWSI13",
             "AVWSI15"}


def printer_type(part):
    """The printer family of a stock number. Avery marks its ink-jet families by the number:
    European J-prefixed stocks, the US 8000 series and the 18000 and 28000 series. The
    European L prefix, the US 5000 and 15000 series and every other family (universal stocks
    for laser and ink-jet, such as the 3000, 6000 and 22000 series) count as laser stocks,
    because the field holds one kind only."""
    upper = part.upper()
    if upper.startswith("J"):
        return "IJ"
    digits = re.match(r"[A-Z-]*(\d+)", upper)
    number = digits.group(1) if digits else ""
    if (len(number) == 4 and number.startswith("8")) or (len(number) == 5 and number[:2] in ("18", "28")):
        return "IJ"
    return "LJ"


# (pattern of the glabels description, short kind for the name, product type). The product types
# hold the words the dialog's product filter looks for: ADDRESS, CARD, DISK, FILE, INDEX, MISC.
KINDS = [
    (r"return address", "Return Address", "ADDRESS/SHIPPING LABELS"),
    (r"mini address", "Mini Address", "ADDRESS/SHIPPING LABELS"),
    (r"address", "Address", "ADDRESS/SHIPPING LABELS"),
    (r"mailing", "Mailing", "ADDRESS/SHIPPING LABELS"),
    (r"shipping", "Shipping", "ADDRESS/SHIPPING LABELS"),
    (r"business card", "Business Cards", "BUSINESS CARDS"),
    (r"post ?card", "Postcards", "POSTCARDS"),
    (r"tent card", "Tent Cards", "TENT CARDS"),
    (r"index card", "Index Cards", "INDEX CARDS"),
    (r"divider", "Divider", "INDEX DIVIDER LABELS"),
    (r"diskette", "Diskette", "DISKETTE LABELS"),
    (r"cd/dvd labels \(spine", "CD/DVD Spine", "CD/DVD DISK LABELS"),
    (r"cd/dvd", "CD/DVD", "CD/DVD DISK LABELS"),
    (r"cd booklet", "CD Booklet", "MISC: CD BOOKLETS"),
    (r"cd inlet", "CD Inlet", "MISC: CD INLETS"),
    (r"file folder|filing", "File Folder", "FILE FOLDER LABELS"),
    (r"video tape face", "Video Tape Face", "MISC: VIDEO TAPE LABELS"),
    (r"video tape spine", "Video Tape Spine", "MISC: VIDEO TAPE LABELS"),
    (r"binder spine", "Binder Spine Insert", "MISC: BINDER INSERTS"),
    (r"name badge", "Name Badge", "MISC: NAME BADGES"),
    (r"small round", "Small Round", "MISC: ROUND LABELS"),
    (r"large round", "Large Round", "MISC: ROUND LABELS"),
    (r"round", "Round", "MISC: ROUND LABELS"),
    (r"square", "Square", "MISC: SQUARE LABELS"),
    (r"mini", "Mini", "MISC: MINI LABELS"),
    (r"identification|\bid\b", "ID", "MISC: ID LABELS"),
    (r"full sheet", "Full Sheet", "MISC: FULL SHEET LABELS"),
    (r"rectangular", "Rectangular", "MISC: RECTANGULAR LABELS"),
    (r"allround", "All-Purpose", "MISC: ALL-PURPOSE LABELS"),
]


def kind_of(description):
    for pattern, kind, product in KINDS:
        if re.search(pattern, description, re.IGNORECASE):
            return kind, product
    return None


class LeftOut(Exception):
    """A stock the layout record cannot express; the text says why."""


def label_geometry(template):
    """Label width, height and shape code of the template's single label outline."""
    labels = [child for child in template if child.tag.startswith("Label-")]
    if len(labels) != 1:
        raise LeftOut("several label outlines on one sheet")
    label = labels[0]
    if label.tag == "Label-rectangle":
        shape = "RR" if inches(label.get("round", "0")) > 0 else "SR"
        return label, inches(label.get("width")), inches(label.get("height")), shape
    if label.tag == "Label-round":
        diameter = 2 * inches(label.get("radius"))
        return label, diameter, diameter, "EL"
    if label.tag == "Label-ellipse":
        return label, inches(label.get("width")), inches(label.get("height")), "EL"
    if label.tag == "Label-cd":
        diameter = 2 * inches(label.get("radius"))
        width = inches(label.get("width")) if label.get("width") else diameter
        height = inches(label.get("height")) if label.get("height") else diameter
        return label, width, height, "EL"
    raise LeftOut("label outline %s has no shape code" % label.tag)


def pitch(count, step, size):
    # With one label in a direction glabels leaves the pitch at 0; the record's convention is the
    # label size then.
    if count == 1 and step <= 0:
        return size
    # Some sheet descriptions round the pitch a fraction of a point below the label size; an
    # overlap of more than a point is no rounding and no regular grid.
    if step < size - 1 / 72:
        raise LeftOut("labels overlap, so they stand on no regular grid")
    return step


def make_record(part, template):
    description = template.get("_description") or template.get("description") or ""
    kind = kind_of(description)
    if kind is None:
        raise LeftOut("no product category for %r" % description)
    size = template.get("size")
    if size in NAMED_SHEETS:
        page_width, page_height = NAMED_SHEETS[size]
    else:
        page_width, page_height = inches(template.get("width")), inches(template.get("height"))
    paper = paper_code(page_width, page_height)
    if paper is None:
        raise LeftOut("sheet size is no paper code (Letter, A4 or A5)")
    label, width, height, shape = label_geometry(template)
    layouts = label.findall("Layout")
    if len(layouts) != 1:
        raise LeftOut("several layouts on one sheet")
    layout = layouts[0]
    across, down = int(layout.get("nx")), int(layout.get("ny"))
    if across * down > 501:
        raise LeftOut("more than 501 labels on a sheet")
    art = "AV" + part.upper()
    return {
        "Name": "Avery %s %s" % (part, kind[0]),
        "LabelHeight": tidy(height), "LabelWidth": tidy(width),
        "NumberAcross": across, "NumberDown": down,
        "TopMargin": tidy(inches(layout.get("y0"))), "LeftMargin": tidy(inches(layout.get("x0"))),
        "HorizontalPitch": tidy(pitch(across, inches(layout.get("dx")), width)),
        "VerticalPitch": tidy(pitch(down, inches(layout.get("dy")), height)),
        "PageWidth": tidy(page_width), "PageHeight": tidy(page_height),
        "PrinterType": printer_type(part), "PaperSize": paper, "LabelShape": shape,
        "ProductType": kind[1], "ArtName": art if art in ART_NAMES else "",
    }


def read_templates(folder):
    """The Avery templates in file order, with each equivalent stock resolved to its original."""
    originals, order = {}, []
    for path in sorted(glob.glob(os.path.join(folder, "avery-*-templates.xml"))):
        for template in ET.parse(path).getroot().iter("Template"):
            if template.get("brand") != "Avery":
                continue
            part = template.get("part")
            order.append((part, template))
            if not template.get("equiv"):
                originals[part] = template
    resolved = []
    for part, template in order:
        equiv = template.get("equiv")
        resolved.append((part, originals.get(equiv) if equiv else template, equiv))
    return resolved


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/libglabels-3.0/templates"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "data", "QZTPL.dat")
    records, left_out, names = [], collections.Counter(), set()
    for part, template, equiv in read_templates(folder):
        try:
            if template is None:
                raise LeftOut("equivalent of the unknown stock %s" % equiv)
            record = make_record(part, template)
            if record["Name"] in names:
                raise LeftOut("listed twice")
        except LeftOut as reason:
            left_out[str(reason)] += 1
            print("left out: Avery %s: %s" % (part, reason), file=sys.stderr)
            continue
        names.add(record["Name"])
        records.append(record)
    with open(output, "wb") as out:
        out.write(encode_catalogue(records))
    print("%d records written to %s" % (len(records), os.path.normpath(output)), file=sys.stderr)
    for reason, count in sorted(left_out.items()):
        print("%d left out: %s" % (count, reason), file=sys.stderr)
    by_printer = collections.Counter(r["PrinterType"] for r in records)
    by_paper = collections.Counter(r["PaperSize"] for r in records)
    by_product = collections.Counter(r["ProductType"] for r in records)
    print("printer types: %s" % dict(by_printer), file=sys.stderr)
    print("paper codes: %s" % dict(by_paper), file=sys.stderr)
    print("product types: %s" % dict(by_product), file=sys.stderr)
    print("with art: %s" % sorted(r["Name"] for r in records if r["ArtName"]), file=sys.stderr)


if __name__ == "__main__":
    main()
