/*
 * Keeps the ready-made themes in one constant table, built on first use, and finds rows by
 * position, id or name. The ids are not in row order, so a position must not be used as an id or
 * the other way round.
 */
#include "RReadyMadeCategories.h"

#include <vector>

namespace {

const std::vector<RReadyMadeCategory>& Table() {
  static const std::vector<RReadyMadeCategory> table = {
      {0, "None"},           {1, "Achievement"},   {2, "Anniversary"},   {3, "Announcement"},
      {4, "Award"},          {5, "Best Wishes"},   {6, "Business"},      {7, "Birthday"},
      {31, "Character"},     {8, "Community"},     {9, "Congratulations"}, {26, "Contemporary"},
      {37, "Decorative"},    {32, "Diary Pages"},  {10, "Event"},        {27, "Fantasy"},
      {11, "Friendship"},    {12, "Get Well"},     {33, "Gift"},         {38, "Growth Chart"},
      {13, "Holiday"},       {14, "Home"},         {15, "Informative"},  {16, "Invitation"},
      {28, "Landscape"},     {34, "Letterhead"},   {35, "ID Name Cards"}, {29, "Nature"},
      {30, "Nostalgia"},     {17, "Occasion"},     {39, "Paper Fun"},    {25, "Photo"},
      {40, "Puzzles and Games"}, {18, "Redemption"}, {19, "Romantic"},   {20, "Sale"},
      {21, "School"},        {22, "Sentiment"},    {23, "Sympathy"},     {24, "Thank You"},
      {41, "Wearables"},     {36, "Wishes"},
  };
  return table;
}

}  // namespace

int32_t GetReadyMadeCategoryCount() { return static_cast<int32_t>(Table().size()); }

// Position 8 is "Character" with id 31, while id 8 is "Community" at position 9. A negative
// position or one past the end throws std::out_of_range.
const RReadyMadeCategory& GetReadyMadeCategoryAt(int32_t position) { return Table().at(static_cast<size_t>(position)); }

// The answer points into the static table, so it stays good while the program runs and must not be
// freed.
const RReadyMadeCategory* FindReadyMadeCategory(int32_t id) {
  for (const RReadyMadeCategory& row : Table())
    if (row.fId == id) return &row;
  return nullptr;
}

const RReadyMadeCategory* FindReadyMadeCategory(const RMBCString& name) {
  for (const RReadyMadeCategory& row : Table())
    if (row.fName.Compare(name) == 0) return &row;
  return nullptr;
}
