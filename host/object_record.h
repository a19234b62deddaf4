// Moving a slideshow between the document and a live object of the module:
// the object reads its record through Serialize, as the builder loads a page,
// and writes it back the same way.
#pragma once

#include "host/extension_interface.h"
#include "host/project_document.h"

#include <string>
#include <vector>

// Loads a record into the object; failures are the archive's exceptions.
void LoadRecord(IQuillsiteExtension& object, const std::vector<BYTE>& record);

// Loads the stored record into the object and gives it its rectangle.
// Throws CommandError (status 2) naming the project and the object when the
// record cannot be read.
void LoadObject(IQuillsiteExtension& object, const ProjectObject& stored, const std::string& projectPath);

// The record the object writes for itself now.
std::vector<BYTE> StoreObject(IQuillsiteExtension& object);
