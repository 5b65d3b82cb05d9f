// What a project is built from: its type, orientation, paper size and a full
// project-type record. The stored form (project-params-format.md) heads every project
// file and makes up the project-type list file and the label definition files.
#pragma once

#include <cstdint>

#include "RProjInfo.h"

class RArchive;

class RProjectParams {
 public:
  // Type 0, tall, Letter, with the project-type list's record of type 0.
  RProjectParams();
  RProjectParams(EProjType type, int32_t orientation, int32_t paperSize, const RProjInfo& info);
  virtual ~RProjectParams() = default;
  RProjectParams(const RProjectParams&) = default;
  RProjectParams& operator=(const RProjectParams&) = default;

  // The type equals the record's, type 0 to 254, orientation 0 or 1, paper size 0 to
  // 6, and the record is valid.
  bool IsValid() const;

  // Writes the stored form, the running program's version in place of the record's.
  void Write(RArchive& archive);
  // Reads the stored form and then checks it: a record that is not valid throws
  // kErrDamagedFile, so that nothing built from outside input skips the limits. A
  // short read passes the framework's exception on; either way the fields may be
  // partly filled.
  void Read(RArchive& archive);

  EProjType fProjectType = 0;
  int32_t fOrientation = 0;
  int32_t fPaperSize = 0;
  RProjInfo fProjInfo;
};
