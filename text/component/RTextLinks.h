// The links of a document's selected text: whether there are any, and the run of one
// link.
#pragma once

class RTextDocument;
class RURL;

bool SelectionHasLink(RTextDocument& document);
// Widens the selection to the run around it that carries the same link; that link,
// or null (the selection unchanged) when the text there has none.
RURL* SelectLinkRun(RTextDocument& document);
