// The recovery copy written when the program must end: tried place by place
// until one takes it.
#include "app/recovery_file.h"

#include "app/file_names.h"
#include "files/kdx_file.h"
#include "platform/paths.h"

std::vector<std::string> RecoveryFilePlaces(const std::string& file_name) {
  std::vector<std::string> places;
  const std::string name = file_name.empty() ? std::string("KORDEX-RECOVERED.KDX")
                                             : NameAndExt(file_name) + ".recovered.KDX";
  if (!file_name.empty()) places.push_back(file_name + ".recovered.KDX");
  for (const std::string& dir : {platform::ConfigDirectory(), platform::StateDirectory(),
                                 platform::PrivateTempDirectory()}) {
    if (!dir.empty()) places.push_back(dir + name);
  }
  // Without any home directory or /tmp, the working directory is all there is.
  if (places.empty()) places.push_back(CurrentDir() + name);
  return places;
}

std::string RecoveryFilePath(const std::string& file_name) {
  return RecoveryFilePlaces(file_name).front();
}

RecoveryResult SaveRecoveryCopy(TabDocument& doc, const std::string& file_name) {
  RecoveryResult result;
  const bool modified = doc.Modified;
  for (const std::string& place : RecoveryFilePlaces(file_name)) {
    const SaveResult saved = SaveDocumentFile(doc, place);
    if (result.path.empty()) {
      result.path = place;
      result.message = saved.message;
    }
    if (saved.saved) {
      result.saved = true;
      result.path = place;
      result.message = {};
      break;
    }
  }
  doc.Modified = modified;
  return result;
}
