// The module's objects behind the page the design window shows: one live
// object a placed slideshow, loaded from its record (Serialize), given its
// rectangle (Move) and the chosen breakpoint's values (LoadBreakpointData),
// as the builder keeps them while a page is open. The window draws them,
// asks their minimum size and runs their property sheets through here.
#pragma once

#include "host/module_loader.h"
#include "host/project_document.h"

#include <optional>
#include <string>
#include <vector>

class LiveObjects {
 public:
  explicit LiveObjects(const LoadedModule& module) : m_module(module) {}

  // Loads every object of the document anew, at the breakpoint (-1 for the
  // default). Throws CommandError (status 2) for a record that cannot be read.
  void Load(const ProjectDocument& doc, LONG breakpoint, const std::string& projectPath);
  // Gives every object the breakpoint's values.
  void SelectBreakpoint(LONG breakpoint);
  LONG Breakpoint() const { return m_breakpoint; }
  size_t Count() const { return m_objects.size(); }

  // The object paints itself into its rectangle of the page.
  void Draw(size_t index, HDC dc, const RECT& rect) const;
  void Move(size_t index, const RECT& rect) const;
  SIZE MinimumSize(size_t index) const;
  // The minimum size of a new object, asked of a fresh one.
  SIZE NewObjectMinimumSize() const;
  // A new slideshow's record, as the module writes it for a fresh object
  // with the number `id` (SetID).
  std::vector<BYTE> NewRecord(int id) const;

  // Runs the object's property sheet with `owner` as its owner, for the
  // current breakpoint. The record to store when something changed (with
  // the default breakpoint's values in the per-breakpoint settings, as the
  // document keeps them), nothing when it did not.
  std::optional<std::vector<BYTE>> Properties(size_t index, HWND owner) const;

 private:
  const LoadedModule& m_module;
  std::vector<LoadedModule::ObjectPtr> m_objects;
  LONG m_breakpoint = -1;
};
