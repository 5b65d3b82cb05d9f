"""Reads an exported page with html.parser and decodes its pictures with djpeg.

Usage: read_html_export.py PAGE [html5lib]; with "html5lib" the page is read as a
browser reads it (the WHATWG parsing rules). Prints, in Windows-1252, one line per finding:
"title<TAB>text", "script" for any script element, "img<TAB>name<TAB>alt<TAB>w<TAB>h"
per picture in page order (w and h from djpeg; "outside" for a name that leaves the
page's folder). Exit status 1 when a picture does not decode.
"""
import html.parser
import os
import subprocess
import sys
import urllib.parse


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.in_title = False
        self.title = ""
        self.scripts = 0
        self.images = []

    def handle_starttag(self, tag, attrs):
        if tag == "title":
            self.in_title = True
        elif tag == "script":
            self.scripts += 1
        elif tag == "img":
            self.images.append(dict(attrs))

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def read_as_browsers(content):
    import html5lib

    tree = html5lib.parse(content, treebuilder="etree", namespaceHTMLElements=False)
    reader = Reader()
    reader.title = "".join("".join(title.itertext()) for title in tree.iter("title"))
    reader.scripts = len(list(tree.iter("script")))
    reader.images = [dict(image.attrib) for image in tree.iter("img")]
    return reader


page = sys.argv[1]
folder = os.path.dirname(os.path.abspath(page))
with open(page, encoding="cp1252") as f:
    content = f.read()
if len(sys.argv) > 2 and sys.argv[2] == "html5lib":
    reader = read_as_browsers(content)
else:
    reader = Reader()
    reader.feed(content)
    reader.close()
lines = ["title\t" + reader.title] + ["script"] * reader.scripts
status = 0
for image in reader.images:
    name = urllib.parse.unquote(image.get("src", ""), encoding="cp1252")
    path = os.path.abspath(os.path.join(folder, name))
    if os.path.dirname(path) != folder:
        lines.append("img\t" + name + "\toutside")
        status = 1
        continue
    decoded = subprocess.run(["djpeg", "-pnm", path], capture_output=True)
    if decoded.returncode != 0:
        lines.append("img\t" + name + "\tundecodable")
        status = 1
        continue
    fields = decoded.stdout.split(maxsplit=3)
    lines.append("\t".join(["img", name, image.get("alt", ""), fields[1].decode(), fields[2].decode()]))
sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("cp1252"))
sys.exit(status)
