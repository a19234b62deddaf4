/*
 * Carries an object's state to and from bytes by running its own Serialize over an archive on a
 * memory file.
 */
#include "host/object_record.h"

#include "host/command.h"

void LoadRecord(IQuillsiteExtension& object, const std::vector<BYTE>& record) {
  CMemFile file(record.data(), static_cast<UINT>(record.size()));
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
  ar.Close();
}

void LoadObject(IQuillsiteExtension& object, const ProjectObject& stored, const std::string& projectPath) {
  try {
    LoadRecord(object, stored.record);
  } catch (CException* e) {
    const std::string why = e->GetErrorText().ToUtf8();
    // The handler must free an exception caught by pointer, so its text is copied first.
    e->Delete();
    throw CommandError{kExitUsage, "the slideshow record of '" + stored.elementId + "' cannot be read (" + why + ")",
                       projectPath};
  }
  object.Move(&stored.rect);
}

std::vector<BYTE> StoreObject(IQuillsiteExtension& object) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  object.Serialize(ar);
  // Closing flushes the archive's buffer; Data() before it could miss the end.
  ar.Close();
  return file.Data();
}
