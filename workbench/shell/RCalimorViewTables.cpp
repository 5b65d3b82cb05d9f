// The main view's tables: which component type a command inserts, the undo and menu
// texts of each type, and the debug commands' project types and paper sizes.
#include <iterator>

#include "CommandIds.h"
#include "RCalimorView.h"
#include "StringIds.h"

namespace {

// Translates command ids and component type names into the values the view's other commands work
// with. Each lookup is a linear search through a constant table, and a miss gives a fixed
// fallback. The type name links the tables: a command yields a type, and the type then yields its
// undo texts, menu text and graphic type. The debug tables go straight from a command to a number.
// Type names are compared as exact strings, so a spelling must agree in each table that uses it.
struct CommandType {
  YCommandID command;
  const char* type;
};

// Several commands may lead to one type, as 8371, 8388 and 8959 all do to "SquareGraphic". Each
// command id appears once, so the order of rows doesn't matter.
constexpr CommandType kCommandTypes[] = {
    {8371, "SquareGraphic"},  {8372, "RowGraphic"},     {8373, "ColumnGraphic"}, {8374, "Zyl Photo"},
    {8388, "SquareGraphic"},  {8395, "Zyl Photo"},      {8384, "HorizontalLine"}, {8959, "SquareGraphic"},
    {8960, "RowGraphic"},     {8961, "ColumnGraphic"},  {8962, "Zyl Photo"},     {8963, "MiniBorder"},
    {8964, "HorizontalLine"}, {8965, "VerticalLine"},   {40288, "Headline"},     {8351, "Headline"},
    {8352, "Text"},           {8386, "Image"},          {8369, "Return Address"},
};

constexpr char kDefaultType[] = "SquareGraphic";

// A menuText of 0 means the type has no edit text, and the edit-object menu item is then disabled.
// The two undo ids have no such special value.
struct TypeStrings {
  const char* type;
  YStringID editUndo;
  YStringID newUndo;
  YStringID menuText;
};

constexpr YStringID kDefaultNewUndo = kStrDefaultNewUndo;
constexpr YStringID kDefaultEditUndo = kStrDefaultEditUndo;

constexpr TypeStrings kTypeStrings[] = {
    {"Yearly Calendar", 10258, 10208, 0},
    {"Monthly Calendar", 10258, 10208, 0},
    {"Weekly Calendar", 10258, 10208, 0},
    {"Daily Calendar", 10258, 10208, 0},
    {"SquareGraphic", 13000, 5700, 19512},
    {"RowGraphic", 13000, 5700, 19512},
    {"ColumnGraphic", 13000, 5700, 19512},
    {"Zyl Photo", 5802, 5702, 19512},
    {"Backdrop", 5816, 5716, 19512},
    {"Border", 5810, 5710, 19513},
    {"MiniBorder", 5812, 5712, 19513},
    {"HorizontalLine", 5814, 5714, 19514},
    {"VerticalLine", 5814, 5714, 19514},
    {"Group", 10258, 10208, 0},
    {"Headline", 14000, 5706, 19517},
    {"SpecialHeadline", 14000, 5706, 19517},
    {"VerticalHeadline", 14000, 5706, 19517},
    {"VerticalSpecialHeadline", 14000, 5706, 19517},
    {"Image", 5808, 5708, 19519},
    {"Text", 10258, 5704, 19520},
    {"Photo Frame", 5834, 5732, 19532},
};

// Null means the type has no row, and each caller picks its own substitute. "Return Address" can
// be inserted but isn't listed, so it gets the default undo texts.
const TypeStrings* FindTypeStrings(const RMBCString& componentType) {
  for (const TypeStrings& row : kTypeStrings) {
    if (componentType == row.type) return &row;
  }
  return nullptr;
}

// Runs of the debug project commands: commands first..last give the project types
// from `type` upward.
struct DebugTypeRun {
  YCommandID first;
  YCommandID last;
  int32_t type;
};

// Together the runs cover 40138 to 40282 without a gap or an overlap, so their order has no effect
// on the result. Runs are needed because the types don't rise evenly with the commands: 40159 is
// 26, while 40160 starts at 98.
constexpr DebugTypeRun kDebugTypeRuns[] = {
    {40140, 40141, 0},   {40138, 40138, 2},   {40142, 40150, 3},   {40139, 40139, 12},  {40151, 40156, 13},
    {40259, 40260, 19},  {40157, 40158, 21},  {40261, 40263, 23},  {40159, 40159, 26},  {40160, 40162, 98},
    {40229, 40229, 101}, {40163, 40209, 27},  {40210, 40218, 84},  {40220, 40221, 94},  {40222, 40222, 97},
    {40223, 40223, 74},  {40224, 40228, 76},  {40230, 40230, 106}, {40231, 40233, 133}, {40264, 40264, 107},
    {40234, 40258, 108}, {40265, 40270, 144}, {40219, 40219, 83},  {40281, 40281, 150}, {40271, 40273, 152},
    {40274, 40274, 82},  {40282, 40282, 151}, {40276, 40277, 157}, {40275, 40275, 156}, {40278, 40279, 159},
    {40280, 40280, 162},
};

// Letter, A4, B5, Legal, Tabloid, A3.
constexpr int32_t kDebugPapers[] = {0, 2, 3, 1, 4, 5};

}  // namespace

RMBCString RCalimorView::FindComponentTypeForCommand(YCommandID command) {
  for (const CommandType& row : kCommandTypes) {
    if (row.command == command) return RMBCString(row.type);
  }
  return RMBCString(kDefaultType);
}

YStringID RCalimorView::GetNewUndoStringId(const RMBCString& componentType) {
  const TypeStrings* row = FindTypeStrings(componentType);
  return row != nullptr ? row->newUndo : kDefaultNewUndo;
}

YStringID RCalimorView::GetEditUndoStringId(const RMBCString& componentType) {
  const TypeStrings* row = FindTypeStrings(componentType);
  return row != nullptr ? row->editUndo : kDefaultEditUndo;
}

YStringID RCalimorView::GetEditMenuTextId(const RMBCString& componentType) {
  const TypeStrings* row = FindTypeStrings(componentType);
  return row != nullptr ? row->menuText : 0;
}

int32_t RCalimorView::FindDebugProjectType(YCommandID command) {
  for (const DebugTypeRun& run : kDebugTypeRuns) {
    // Both ends of a run are included. Command 40145 lies in the run from 40142 to 40150 with type
    // 3, so the result is 3 + 3 = 6.
    if (command >= run.first && command <= run.last) return run.type + static_cast<int32_t>(command - run.first);
  }
  // Zero is also the type of command 40140, so a caller can't tell a miss from that command.
  return 0;
}

int32_t RCalimorView::FindDebugPaperSize(YCommandID command) {
  const YCommandID index = command - kCmdDebugPaperTypeFirst;
  // The lower bound is tested as well as the index, because a command before the first would make
  // the difference meaningless. The fourth command, index 3, gives paper 1; index 6 is past the
  // table and gives -1.
  return command >= kCmdDebugPaperTypeFirst && index < std::size(kDebugPapers) ? kDebugPapers[index] : -1;
}

namespace shell {

// "Zyl Photo" and "Image" share 2. Other types, "Border" for instance, give 0, the same value
// OnInsertArt passes to the art chooser.
int32_t GetGraphicTypeForComponentType(const RMBCString& componentType) {
  if (componentType == "SquareGraphic") return 1;
  if (componentType == "RowGraphic") return 4;
  if (componentType == "ColumnGraphic") return 5;
  if (componentType == "Zyl Photo" || componentType == "Image") return 2;
  return 0;
}

}  // namespace shell
