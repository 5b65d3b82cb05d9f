"""Prints the start tags, their attributes and the text of an HTML file, tab-separated, one per line."""
import html.parser
import sys


class Collector(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        print("tag", tag, sep="\t")
        for name, value in attrs:
            print("attr", tag, name, value, sep="\t")

    def handle_data(self, data):
        print("text", data.replace("\n", " "), sep="\t")


collector = Collector(convert_charrefs=True)
with open(sys.argv[1], encoding="cp1252") as page:
    collector.feed(page.read())
collector.close()
