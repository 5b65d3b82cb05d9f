// What a save-as for export brings: the path the dialog starts from and the formats it
// offers (owned). With it the document is exported, not renamed.
#pragma once

#include "RFileFormatCollection.h"
#include "RMBCString.h"

struct RSaveAsHTMLData {
  RMBCString m_DefaultPath;
  RFileFormatCollection m_FileFormats;
};
