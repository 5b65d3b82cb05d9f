// The links of a document's selected text: whether there are any, the run of one
// link, and their colour.
#pragma once

class RSolidColor;
class RTextDocument;
class RURL;

bool SelectionHasLink(RTextDocument& document);
// Widens the selection to the run around it that carries the same link; that link,
// or null (the selection unchanged) when the text there has none.
RURL* SelectLinkRun(RTextDocument& document);
// Every linked run of the selection takes the colour; not undoable.
void RecolourSelectionLinks(RTextDocument& document, const RSolidColor& colour);
