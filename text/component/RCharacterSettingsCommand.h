// The character settings dialog on a text view's selection (commands 11050 and 11051).
#pragma once

class RCharacterSettings;
class RTextView;

// Shows the selected text (string 15008 without one) in the dialog with the sizes of
// the top-level document; true when OK changed the record.
bool EditCharacterSettings(RTextView& view, RCharacterSettings& settings);
