// Where picture choosers open: the folder the user last browsed for pictures (the
// profile entry "ImagePath" of "Preferences"), else the desktop's pictures folder.
#pragma once

#include "mfc/CString.h"

CString GetPictureFolder();
