// Resource ids of the remover, shared by Sweepor.rc and the code.
#pragma once

#define IDS_INF_MISSING 5
#define IDS_REMOVER_CAPTION 6
