/*
 * Reads a table of headline designs, one per line, into Design records. ReadDesigns skips blank
 * and comment lines and hands the others to ReadDesign, which splits a line at '|' into 14 columns
 * and gives each to a small reader for its part of the design. Those readers split further at ':'
 * and ',', and a lone '-' in an optional column leaves that part at its defaults. Any malformed
 * value throws, and ReadDesigns adds the line number before passing the error on.
 */
#include "design_table.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "RHeadlineGraphic.h"

namespace readymade {

namespace {

// Both ends of each range are valid ids, giving 68 horizontal and 24 vertical ones. Ids between
// the ranges, such as 14268, are rejected.
constexpr uint16_t kFirstHorizontal = 14200, kLastHorizontal = 14267;
constexpr uint16_t kFirstVertical = 14300, kLastVertical = 14323;
constexpr double kPi = 3.14159265358979323846;

// Text made up only of blanks gives an empty string. The '\r' in the set removes the line ending
// left by files with CRLF lines.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty parts are kept, so columns hold their positions, and each part is trimmed.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(Trim(part));
  // getline yields no empty part after a final separator, so it is added here: "a|b|" gives three
  // parts, the last one empty. Without this, a row with an empty last column would come up one
  // short.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

int32_t Integer(const std::string& text) {
  size_t used = 0;
  const long value = std::stol(text, &used);
  // stol stops at the first character it can't use, so comparing the used length rejects text such
  // as 12x. Empty text already throws inside stol.
  if (used != text.size()) throw std::invalid_argument(text);
  return static_cast<int32_t>(value);
}

float Real(const std::string& text) {
  size_t used = 0;
  const float value = std::stof(text, &used);
  if (used != text.size()) throw std::invalid_argument(text);
  return value;
}

// Needs exactly '#' and six more characters. Each cast keeps the low byte of the shifted value, so
// #1A2B3C gives 0x1A, 0x2B and 0x3C.
RSolidColor Solid(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') throw std::invalid_argument(text);
  const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
  return RSolidColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

// #RRGGBB, or colours joined by '>' with the gradient's angle in degrees after '@'.
RColor Colour(const std::string& text) {
  const size_t at = text.find('@');
  // Without '@' the whole text must be one solid colour, so a list joined by '>' but lacking an
  // angle fails in Solid.
  if (at == std::string::npos) return RColor(Solid(text));
  std::vector<RSolidColor> colours;
  for (const std::string& part : Split(text.substr(0, at), '>')) colours.push_back(Solid(part));
  if (colours.size() < 2) throw std::invalid_argument(text);
  // The table gives degrees and RColor gets radians: #FF0000>#0000FF@90 becomes two colours at
  // about 1.5708.
  const float angle = static_cast<float>(Real(text.substr(at + 1)) * kPi / 180.0);
  return RColor(colours.data(), static_cast<int>(colours.size()), angle);
}

// Letters may come in any order, so BI and IB both set bold and italic.
void ReadStyle(const std::string& text, YHeadlineFaceData& face) {
  if (text == "-") return;
  for (char c : text) {
    if (c == 'B') face.bold = true;
    else if (c == 'I') face.italic = true;
    else if (c == 'U') face.underline = true;
    else throw std::invalid_argument(text);
  }
}

// The text is a kind, followed by ':' and a value for the kinds that need one. If such a kind has
// no value, the empty string makes Integer or Real throw.
void ReadShape(const std::string& text, YHeadlineShapeData& shape) {
  const size_t colon = text.find(':');
  const std::string kind = text.substr(0, colon);
  const std::string value = colon == std::string::npos ? "" : text.substr(colon + 1);
  if (kind == "plain") {
    shape.shapeType = kNonDistortShape;
  } else if (kind == "distort") {
    shape.shapeType = kNonDistortShape;
    // Shares its shape type with "plain"; this flag alone tells the two apart.
    shape.distort = true;
  } else if (kind == "warp") {
    shape.shapeType = kWarpShape;
    shape.shapeId = Integer(value);
  } else if (kind == "path") {
    shape.shapeType = kFollowPathShape;
    shape.shapeId = Integer(value);
  } else if (kind == "shear") {
    shape.shapeType = kShearShape;
    shape.shearAngle = Integer(value);
  } else if (kind == "rotate") {
    // Takes the angle first and the rotation second, so rotate:20,-10 sets 20 and -10.
    const std::vector<std::string> parts = Split(value, ',');
    if (parts.size() != 2) throw std::invalid_argument(text);
    shape.shapeType = kAlternateShearRotateShape;
    shape.shearAngle = Integer(parts[0]);
    shape.shearRotation = Integer(parts[1]);
  } else if (kind == "alternate") {
    shape.shapeType = kAlternateShearShearShape;
    shape.shearAngle = Integer(value);
  } else if (kind == "wave") {
    shape.shapeType = kAlternateBaselineShape;
    shape.alternationAmount = Real(value);
  } else {
    throw std::invalid_argument(text);
  }
}

// Style and weight are required, and up to three colours may follow. They are read by position, so
// a highlight colour can be given only after the stroke and shadow colours.
void ReadOutline(const std::string& text, YHeadlineOutlineData& outline) {
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() < 2 || parts.size() > 5) throw std::invalid_argument(text);
  outline.outlineStyle = Integer(parts[0]);
  outline.lineWeight = Integer(parts[1]);
  if (parts.size() > 2) outline.strokeColor = Solid(parts[2]);
  if (parts.size() > 3) outline.shadowColor = Solid(parts[3]);
  if (parts.size() > 4) outline.highlightColor = Solid(parts[4]);
}

void ReadEffect(const std::string& text, YHeadlineEffectsData& effects) {
  if (text == "-") return;
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 5) throw std::invalid_argument(text);
  effects.effect = Integer(parts[0]);
  effects.stageCount = Integer(parts[1]);
  effects.effectDepth = Real(parts[2]);
  // The point uses a comma inside its part, which keeps it whole when the column is split at ':'.
  const std::vector<std::string> point = Split(parts[3], ',');
  if (point.size() != 2) throw std::invalid_argument(text);
  effects.effectVanishingPoint = RIntPoint(Integer(point[0]), Integer(point[1]));
  effects.effectColor = Colour(parts[4]);
  // The blend flag follows from the colour just read: a gradient turns it on, a solid colour turns
  // it off.
  effects.effectBlend = effects.effectColor.GetColorType() == RColor::kGradient;
}

void ReadBehind(const std::string& text, YHeadlineBehindData& behind) {
  if (text == "-") return;
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 2) throw std::invalid_argument(text);
  behind.behindEffect = Integer(parts[0]);
  behind.behindColor = Colour(parts[1]);
}

// Accepts just the two exact words, so a misspelling throws instead of counting as off.
bool OnOff(const std::string& text) {
  if (text != "on" && text != "off") throw std::invalid_argument(text);
  return text == "on";
}

void ReadShadow(const std::string& text, RSoftShadowSettings& shadow) {
  if (text == "-") return;
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 6) throw std::invalid_argument(text);
  shadow.fOn = OnOff(parts[0]);
  shadow.fDistance = Real(parts[1]);
  // The angle is stored as written, without the conversion to radians that Colour makes for
  // gradients.
  shadow.fAngle = Real(parts[2]);
  shadow.fOpacity = Real(parts[3]);
  shadow.fColor = Solid(parts[4]);
  shadow.fSoftness = Real(parts[5]);
}

void ReadGlow(const std::string& text, RSoftGlowSettings& glow) {
  if (text == "-") return;
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 4) throw std::invalid_argument(text);
  glow.fOn = OnOff(parts[0]);
  glow.fOpacity = Real(parts[1]);
  glow.fColor = Solid(parts[2]);
  glow.fThickness = Real(parts[3]);
}

Design ReadDesign(const std::string& line) {
  const std::vector<std::string> columns = Split(line, '|');
  // The headline text is the last column, so a '|' inside it would make a fifteenth part and the
  // row would be refused.
  if (columns.size() != 14) throw std::invalid_argument("14 columns wanted");
  Design design;
  const int32_t id = Integer(columns[0]);
  design.name = columns[1];
  YHeadlineData& data = design.data;
  data.face.orientation = Integer(columns[2]);
  const bool vertical = id >= kFirstVertical && id <= kLastVertical;
  if (!vertical && (id < kFirstHorizontal || id > kLastHorizontal)) throw std::invalid_argument("id out of range");
  // Orientations of 4 and above belong to the vertical ids and lower ones to the horizontal ids.
  // Id 14300 with orientation 4 passes, while 14200 with 4 throws.
  if (vertical != (data.face.orientation >= 4)) throw std::invalid_argument("orientation does not match the id");
  // Narrowing comes after the range check, as 79736 would otherwise wrap round to the valid id
  // 14200.
  design.id = static_cast<uint16_t>(id);
  data.face.fontName = columns[3].c_str();
  ReadStyle(columns[4], data.face);
  data.face.justification = Integer(columns[5]);
  ReadShape(columns[6], data.shape);
  data.outline.fillColor = Colour(columns[7]);
  ReadOutline(columns[8], data.outline);
  ReadEffect(columns[9], data.effects);
  ReadBehind(columns[10], data.behind);
  ReadShadow(columns[11], design.shadow);
  ReadGlow(columns[12], design.glow);
  data.text = columns[13].c_str();
  // Every design gets this same number; the row's own id is kept in design.id.
  data.readyMadeNumber = 65535;
  return design;
}

}  // namespace

// Returns a string literal, so the caller has nothing to free.
const char* Design::ResourceType() const { return IsVertical() ? "VERT_HEADLINE" : "HEADLINE"; }

std::vector<Design> ReadDesigns(std::istream& table) {
  std::vector<Design> designs;
  std::string line;
  for (int number = 1; std::getline(table, line); ++number) {
    // Lines are trimmed before the test, so an indented '#' also starts a comment. A design row
    // begins with its id, so its colours can't be mistaken for one.
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    try {
      designs.push_back(ReadDesign(line));
    } catch (const std::exception& error) {
      throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
    }
  }
  return designs;
}

}  // namespace readymade
