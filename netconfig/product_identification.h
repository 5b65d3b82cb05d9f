// The product-identification file beside the library: section [Product
// Identification] with "company", "family", "product", "version", "product
// identification number" and, optionally, "file redirect" (another file, relative to
// this one's folder, that holds the section instead).
#pragma once

#include "win/base.h"

namespace netweave {

struct ProductIdentification {
  char company[256];
  char family[256];
  char product[256];
  char version[64];
  char identificationNumber[64];
};

// The file is named by string 3 of the library's resources ("proident.pi" when the
// string is missing) and lies in the folder of the library's own file. A missing file
// is reported to the user. 1 when any of the five keys was read non-empty, else 0.
int readProductIdentification(HINSTANCE instance, ProductIdentification& product);

}  // namespace netweave
