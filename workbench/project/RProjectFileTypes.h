// The file types of the project kinds, as the open dialog lists them.
#pragma once

class RFileTypeCollection;

// One type per kind that has a file type of its own, in the dialog's order.
void AddProjectFileTypes(RFileTypeCollection& types);
