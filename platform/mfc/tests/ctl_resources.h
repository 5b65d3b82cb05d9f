// Ids of the control and menu resources of the class-library tests.
#pragma once

#define IDB_LOOK_UP 201
#define IDB_LOOK_DOWN 202
#define IDB_LOOK_FOCUS 203
#define IDB_LOOK_DISABLED 204

#define IDR_TEST_POPUP 300
#define ID_TEST_OPEN 401
#define ID_TEST_SAVE 402
#define ID_TEST_GRID 403
#define ID_TEST_RULER 404
#define ID_TEST_UNHANDLED 405
#define ID_TEST_ZOOM_IN 411
