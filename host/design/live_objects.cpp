/*
 * Keeps one live module object for each object of the document, at the same index, and hands
 * drawing, moving and size requests on to it. Load must fill the list before the indexed calls,
 * since at() throws for an index past its end. A new object's size and record come from a fresh
 * object that never joins the list.
 */
#include "host/design/live_objects.h"

#include "host/object_record.h"

void LiveObjects::Load(const ProjectDocument& doc, LONG breakpoint, const std::string& projectPath) {
  // Filled aside and moved in last: when LoadObject throws on a record, the old objects and their
  // breakpoint stay as they were.
  std::vector<LoadedModule::ObjectPtr> objects;
  for (const ProjectObject& stored : doc.objects) {
    LoadedModule::ObjectPtr object = m_module.CreateObject();
    LoadObject(*object, stored, projectPath);
    object->LoadBreakpointData(breakpoint, 0);
    objects.push_back(std::move(object));
  }
  m_objects = std::move(objects);
  m_breakpoint = breakpoint;
}

void LiveObjects::SelectBreakpoint(LONG breakpoint) {
  for (const auto& object : m_objects) object->LoadBreakpointData(breakpoint, 0);
  m_breakpoint = breakpoint;
}

void LiveObjects::Draw(size_t index, HDC dc, const RECT& rect) const { m_objects.at(index)->Draw(dc, &rect); }

void LiveObjects::Move(size_t index, const RECT& rect) const { m_objects.at(index)->Move(&rect); }

SIZE LiveObjects::MinimumSize(size_t index) const {
  int width = 0, height = 0;
  m_objects.at(index)->GetMinimumSize(width, height);
  return SIZE{width, height};
}

SIZE LiveObjects::NewObjectMinimumSize() const {
  LoadedModule::ObjectPtr object = m_module.CreateObject();
  int width = 0, height = 0;
  object->GetMinimumSize(width, height);
  return SIZE{width, height};
}

std::vector<BYTE> LiveObjects::NewRecord(int id) const {
  LoadedModule::ObjectPtr object = m_module.CreateObject();
  object->SetID(id);
  return StoreObject(*object);
}

std::optional<std::vector<BYTE>> LiveObjects::Properties(size_t index, HWND owner) const {
  IQuillsiteExtension& object = *m_objects.at(index);
  const std::vector<BYTE> before = StoreObject(object);
  object.Properties(owner);
  // Compared while the object still holds the breakpoint `before` was taken at; switching first
  // could make an untouched object look changed.
  if (StoreObject(object) == before) return std::nullopt;
  // The document keeps the default breakpoint's values in the three
  // per-breakpoint settings; the chosen breakpoint's went into its entry.
  if (m_breakpoint != -1) object.LoadBreakpointData(-1, 0);
  std::vector<BYTE> record = StoreObject(object);
  // Puts the chosen breakpoint's values back, so the live object agrees with m_breakpoint again.
  if (m_breakpoint != -1) object.LoadBreakpointData(m_breakpoint, 0);
  return record;
}
