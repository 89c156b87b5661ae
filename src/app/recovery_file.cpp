// The recovery copy written at a termination request.
#include "app/recovery_file.h"

#include "app/file_names.h"
#include "files/kdx_file.h"
#include "platform/paths.h"

std::string RecoveryFilePath(const std::string& file_name) {
  if (!file_name.empty()) return file_name + ".recovered.KDX";
  std::string dir = platform::ConfigDirectory();
  if (dir.empty()) dir = CurrentDir();
  return dir + "KORDEX-RECOVERED.KDX";
}

RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name) {
  RecoveryResult result;
  result.path = RecoveryFilePath(file_name);
  const SaveResult saved = SaveDocumentFile(doc, result.path);
  result.saved = saved.saved;
  if (!saved.saved) result.message = saved.message;
  return result;
}
