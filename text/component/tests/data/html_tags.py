"""Prints the start tags, their attributes and the text of an HTML file, tab-separated, one per line.

Usage: html_tags.py PAGE [html5lib]. By default the page is read with html.parser; with
"html5lib" it is read as a browser reads it (the WHATWG parsing rules).
"""
import html.parser
import sys


class Collector(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        print("tag", tag, sep="\t")
        for name, value in attrs:
            print("attr", tag, name, value, sep="\t")

    def handle_data(self, data):
        print("text", data.replace("\n", " "), sep="\t")


def print_text(text):
    if text:
        print("text", text.replace("\n", " "), sep="\t")


def walk(element):
    tag = element.tag
    if isinstance(tag, str):
        print("tag", tag, sep="\t")
        for name, value in element.attrib.items():
            print("attr", tag, name, value, sep="\t")
        print_text(element.text)
    for child in element:
        walk(child)
        print_text(child.tail)


with open(sys.argv[1], encoding="cp1252") as page:
    content = page.read()
if len(sys.argv) > 2 and sys.argv[2] == "html5lib":
    import html5lib

    walk(html5lib.parse(content, treebuilder="etree", namespaceHTMLElements=False))
else:
    collector = Collector(convert_charrefs=True)
    collector.feed(content)
    collector.close()
