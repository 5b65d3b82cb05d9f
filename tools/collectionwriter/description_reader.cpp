/*
 * Turns a line-based description text into a Collection. ReadDescription trims each line and
 * splits it into a statement word and the rest; a LineReader made for that line parses the rest,
 * so an error can carry the line number. Malformed input ends in Fail, whose DescriptionError
 * leaves ReadDescription, so no half-read collection comes back. Pictures are drawn while their
 * item is read, but default picture file names wait until the end, because the collection id and
 * the storage mode may come after the items.
 */
#include "description_reader.h"

#include <cstdlib>
#include <limits>
#include <sstream>

#include "RMBCString.h"
#include "collection_writer.h"
#include "sample_graphics.h"

namespace collection_tool {

namespace {

// Both sizes are 4:3, so a subject drawn at each of them keeps its proportions.
constexpr int kPictureWidth = 240, kPictureHeight = 180;
constexpr int kThumbnailWidth = 96, kThumbnailHeight = 72;

// The carriage return counts as blank, so a text with CRLF line ends reads the same where getline
// leaves the \r on the line.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Stored names, keywords and file names pass through here. The names given to picture and graphic
// are looked up as written.
std::string Ansi(const std::string& utf8) { return RMBCString::FromUtf8(utf8).GetStdString(); }

class LineReader {
 public:
  explicit LineReader(int line) : fLine(line) {}

  // Being noreturn lets Kind end in this call without returning a value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw DescriptionError("line " + std::to_string(fLine) + ": " + what);
  }

  uint32_t Number(const std::string& text, uint32_t maximum) const {
    char* end = nullptr;
    // Base 0 takes decimal, 0x hexadecimal and, after a leading zero, octal: 010 is 8, while 08
    // stops at the 8 and fails.
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    // Empty text needs its own test, since strtoull would give 0 with end at the terminator. A
    // number too large for strtoull comes back as ULLONG_MAX, which is above any 32-bit maximum,
    // as is the wrapped value of -1.
    if (text.empty() || *end != '\0' || value > maximum)
      Fail("not a number up to " + std::to_string(maximum) + ": " + text);
    return static_cast<uint32_t>(value);
  }
  // Callers with signed fields cast the result, so such a field gets -1 from 65535; the text -1 is
  // refused.
  uint16_t Short(const std::string& text) const { return static_cast<uint16_t>(Number(text, 0xFFFF)); }

  std::vector<uint8_t> Thumbnail(const std::string& text) const {
    if (text.size() != 7 || text[0] != '#') Fail("a thumbnail is a colour #rrggbb: " + text);
    // The 0x prefix makes Number read the six digits as hexadecimal. For #ff8800 the narrowing
    // casts below keep the low byte of each shift: 255, 136, 0.
    const uint32_t rgb = Number("0x" + text.substr(1), 0xFFFFFF);
    return MakeThumbnail(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
  }

  // The picture and its thumbnail, drawn from what they show.
  void Picture(const std::string& subject, Item& item) const {
    item.picture = DrawPicture(subject, kPictureWidth, kPictureHeight);
    if (item.picture.empty()) Fail("no collection picture is called " + subject);
    // Replaces a thumbnail set earlier in the line, so a thumbnail key has effect beside a picture
    // key only when it comes later.
    item.thumbnail = DrawPicture(subject, kThumbnailWidth, kThumbnailHeight);
  }

  // Takes the sample's data and its monochrome flag but not its id or type; those come from the
  // item's own keys.
  void Graphic(const std::string& name, Item& item) const {
    const graphic_tool::SampleGraphic* sample = graphic_tool::FindSampleGraphic(name);
    if (!sample) Fail("no sample graphic is called " + name);
    item.graphic = sample->data;
    item.graphicMonochrome = sample->monochrome;
  }

  // "key=value; key=value" into pairs.
  std::vector<std::pair<std::string, std::string>> Fields(const std::string& text) const {
    // A list rather than a map keeps order and duplicates: ReadItem applies the pairs in turn, so
    // a repeated name replaces the earlier one, while repeated keywords add up.
    std::vector<std::pair<std::string, std::string>> fields;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ';')) {
      part = Trim(part);
      // Lets a statement end in a semicolon or hold two in a row.
      if (part.empty()) continue;
      // The first equals sign splits, so a value may contain more of them: name=a=b gives a=b. A
      // semicolon cannot be part of a value.
      const size_t equals = part.find('=');
      if (equals == std::string::npos) Fail("expected key=value: " + part);
      fields.emplace_back(Trim(part.substr(0, equals)), Trim(part.substr(equals + 1)));
    }
    return fields;
  }

  Item ReadItem(const std::string& text) const {
    Item item;
    for (const auto& [key, value] : Fields(text)) {
      if (key == "name")
        item.name = Ansi(value);
      else if (key == "id")
        item.id = Number(value, UINT32_MAX);
      else if (key == "category")
        item.category = Short(value);
      else if (key == "category2")
        item.secondCategory = Short(value);
      else if (key == "type")
        item.graphicType = Short(value);
      else if (key == "subject")
        item.subject = Short(value);
      else if (key == "kind")
        item.graphicKind = static_cast<int16_t>(Short(value));
      else if (key == "class")
        item.backdropClass = static_cast<uint8_t>(Number(value, 0xFF));
      else if (key == "backdrop")
        item.backdropKind = Short(value);
      else if (key == "filter")
        item.filterValue = Short(value);
      else if (key == "project")
        item.projectType = Short(value);
      else if (key == "filter2")
        item.secondFilter = Short(value);
      else if (key == "theme")
        item.theme = Short(value);
      else if (key == "theme2")
        item.secondTheme = Short(value);
      else if (key == "kit")
        item.kitId = static_cast<int16_t>(Short(value));
      else if (key == "thumbnail")
        item.thumbnail = Thumbnail(value);
      else if (key == "graphic")
        Graphic(value, item);
      else if (key == "picture")
        Picture(value, item);
      else if (key == "file")
        item.pictureFile = Ansi(value);
      else if (key == "keywords") {
        // An empty place between commas counts as a keyword: gatto,,felino adds three. The limit
        // below is on the item's total.
        std::stringstream words(value);
        std::string word;
        while (std::getline(words, word, ',')) item.keywords.push_back(Ansi(Trim(word)));
        if (item.keywords.size() > 7) Fail("at most seven keywords");
      } else {
        Fail("unknown item key: " + key);
      }
    }
    // Checked after the loop, because the keys may come in any order.
    if (item.name.empty()) Fail("an item needs a name");
    return item;
  }

  // No key is required here; those left out keep the defaults of KitEntry.
  KitEntry ReadKit(const std::string& text) const {
    KitEntry kit;
    for (const auto& [key, value] : Fields(text)) {
      if (key == "kit")
        kit.kitId = Number(value, UINT32_MAX);
      else if (key == "member")
        kit.memberId = Short(value);
      else if (key == "name")
        kit.name = Ansi(value);
      else
        Fail("unknown kit key: " + key);
    }
    return kit;
  }

  EKind Kind(const std::string& text) const {
    static const std::pair<const char*, EKind> kKinds[] = {
        {"art", EKind::kArt},           {"backdrop", EKind::kBackdrop}, {"readymade", EKind::kReadymade},
        {"line", EKind::kLine},         {"border", EKind::kBorder},     {"edgemask", EKind::kEdgeMask},
        {"fullmask", EKind::kFullMask}, {"frame", EKind::kFrame}};
    // The match is exact, so Art is refused where art is taken.
    for (const auto& [name, kind] : kKinds) {
      if (text == name) return kind;
    }
    Fail("unknown collection type: " + text);
  }

 private:
  int fLine;
};

}  // namespace

Collection ReadDescription(std::istream& in) {
  Collection collection;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    // A # opens a comment only as the first visible character; later in a line it is data, as in
    // thumbnail=#ff8800.
    if (line.empty() || line[0] == '#') continue;
    const LineReader reader(number);
    const size_t space = line.find_first_of(" \t");
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
    if (word == "collection") {
      collection.id = reader.Number(rest, UINT32_MAX);
    } else if (word == "type") {
      collection.kind = reader.Kind(rest);
    } else if (word == "date") {
      collection.date = rest;
    } else if (word == "mode") {
      collection.storageMode = reader.Short(rest);
    } else if (word == "category") {
      std::istringstream fields(rest);
      std::string tag, id, order;
      // Fields left out stay empty: without an order number, Short gets empty text and fails. The
      // name is the remainder of the line, so it may contain spaces.
      fields >> tag >> id >> order;
      std::string name;
      std::getline(fields, name);
      if (tag.size() != 4) reader.Fail("a category table is a four-character chunk id: " + tag);
      collection.categories[tag].records.push_back({reader.Short(id), reader.Short(order), Ansi(Trim(name))});
    } else if (word == "item") {
      collection.items.push_back(reader.ReadItem(rest));
    } else if (word == "kit") {
      collection.kits.push_back(reader.ReadKit(rest));
    } else {
      reader.Fail("unknown statement: " + word);
    }
  }
  // Pictures kept beside the collection go, unless named, to a folder of its own.
  if (StoresPicturesByReference(collection)) {
    // The name is made of the two ids: item 1 of collection 1001 goes to Immagini\1001\1.bmp. Item
    // ids must therefore differ for the files to differ.
    for (Item& item : collection.items)
      if (!item.picture.empty() && item.pictureFile.empty())
        item.pictureFile = "Immagini\\" + std::to_string(collection.id) + "\\" + std::to_string(item.id) + ".bmp";
  }
  return collection;
}

}  // namespace collection_tool
