// The print settings a project owns, as the project sees them. The printing side
// provides the kinds by category and registers the factory; without it a project has
// no print settings and everything that would touch them passes them by.
#pragma once

#include <cstdint>
#include <string>

class RArchive;
class RMergeData;
class RPrinter;

class RProjectPrintPrefs {
 public:
  virtual ~RProjectPrintPrefs() = default;
  virtual void SetPrinter(RPrinter* printer) = 0;
  virtual void OnPrinterChanged(RPrinter* printer, int32_t reason) = 0;
  virtual void SetFeedPosition(int32_t position) = 0;
  // The envelope feed position; 0 for settings that have none.
  virtual int32_t GetFeedPosition() const { return 0; }
  // Every setting but the printer, the dialog and the merge data.
  virtual void CopySettingsFrom(const RProjectPrintPrefs& other) = 0;
  // Every field of `other`, printer and merge data too, keeping this one's own
  // dialog; ClearDialog forgets the dialog. Settings without these have only their
  // settings to copy.
  virtual void CopyWholeFrom(const RProjectPrintPrefs& other) { CopySettingsFrom(other); }
  virtual void ClearDialog() {}
  virtual void Write(RArchive& archive) const = 0;
  virtual void Read(RArchive& archive) = 0;
  // Cut guides or crop marks are printed.
  virtual bool HasGuides() const { return false; }
  // The list the stored choice of entries is read into.
  virtual void SetMergeData(RMergeData*) {}
  // The list file the stored settings name that could not be read by the last Read;
  // empty when none.
  virtual std::string GetUnreadListFile() const { return {}; }

  // The settings of a project of that category and type; null for none.
  using YFactory = RProjectPrintPrefs* (*)(int32_t category, int32_t projectType);
  static void SetFactory(YFactory factory);
  static RProjectPrintPrefs* Create(int32_t category, int32_t projectType);
};
