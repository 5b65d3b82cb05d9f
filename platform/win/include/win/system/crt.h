// The C runtime's file calls the system uses, on Linux paths in Windows-1252. They
// return 0 or -1 and set errno, as the C runtime does.
#pragma once

#include <stdint.h>
#include <sys/stat.h>  // the st_atime ... macros, which the members below rely on
#include <time.h>

#include "win/base.h"

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

#define _S_IFMT 0xF000
#define _S_IFDIR 0x4000
#define _S_IFCHR 0x2000
#define _S_IFREG 0x8000
#define _S_IREAD 0x0100
#define _S_IWRITE 0x0080
#define _S_IEXEC 0x0040

// st_mode holds the _S_ bits above; st_atime, st_mtime and st_ctime read the seconds.
// The size is 64-bit so that a large file never looks empty.
struct _stat {
  uint32_t st_dev;
  uint32_t st_ino;
  uint16_t st_mode;
  int16_t st_nlink;
  int16_t st_uid;
  int16_t st_gid;
  uint32_t st_rdev;
  int64_t st_size;
  struct timespec st_atim;
  struct timespec st_mtim;
  struct timespec st_ctim;
};

int _stat(const char* path, struct _stat* buffer);
int _mkdir(const char* path);
int _rmdir(const char* path);
int _unlink(const char* path);
// mode 0 existence, 2 write, 4 read, 6 both.
int _access(const char* path, int mode);

#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

struct _finddata_t {
  unsigned attrib;
  time_t time_create;
  time_t time_access;
  time_t time_write;
  uint32_t size;  // cut to 0xFFFFFFFF
  char name[260];
};

// The wildcards of FindFirstFileA. -1 with errno ENOENT when nothing matches.
intptr_t _findfirst(const char* pattern, struct _finddata_t* data);
int _findnext(intptr_t handle, struct _finddata_t* data);
int _findclose(intptr_t handle);

// Splits at the last '/' and the last '.' of the name; `drive` is always empty, since
// Linux paths have no drive letter. Each part is cut to its _MAX_ size; any may be NULL.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Joins the parts into `path` (_MAX_PATH characters), adding '/' and '.' as needed.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
