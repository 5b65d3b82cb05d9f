// Reads a collection's readable description (UTF-8 text, one statement a line):
//
//   # a comment; blank lines are skipped
//   collection 1001                       the collection id
//   type art                              art backdrop readymade line border edgemask fullmask frame
//   date 07042000                         the date text (month, day, year); none without it
//   mode 0                                the storage mode
//   category CTGR 100 1 Animali           table, category id, order number, name
//   item name=Gatto; id=1; category=101; keywords=gatto,felino; thumbnail=#ff8800
//   kit kit=7; member=2; name=Biglietto
//
// Item keys: name id category category2 type subject keywords kind class backdrop
// filter project filter2 theme theme2 kit thumbnail graphic (a sample graphic of
// tools/graphicwriter by name: the item holds that graphic instead of a picture)
// picture (a picture and its thumbnail drawn from a subject of tools/bitmapgen's
// collection_pictures.h: "picture=frame darkred") file (in modes 8 and 9, the picture's
// file name below the collection's root, "Cornici\oro.bmp"; without one the picture goes
// to "Immagini\<collection id>\<item id>.bmp").
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

#include "collection_description.h"

namespace collection_tool {

// Thrown with "line N: what is wrong".
class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Collection ReadDescription(std::istream& in);

}  // namespace collection_tool
