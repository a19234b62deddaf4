/*
 * Drives a DesignSession directly, with no window and no real file, since the path is just text to
 * it. The tests make changes and then check what a window would rely on: the title, the selection,
 * the revision, and what Undo and Redo bring back. Most start from the same page of two objects.
 */
#include "host/design/design_session.h"

#include <gtest/gtest.h>

namespace {

// The default record is a known value, so a test can set the same bytes again and expect no step.
ProjectObject Object(const std::string& id, RECT rect, std::vector<BYTE> record = {1, 2, 3}) {
  ProjectObject object;
  object.elementId = id;
  object.rect = rect;
  object.record = std::move(record);
  return object;
}

DesignSession TwoObjects() {
  ProjectDocument doc;
  doc.objects.push_back(Object("Lumireel1", RECT{0, 0, 480, 360}));
  doc.objects.push_back(Object("Lumireel2", RECT{500, 0, 980, 360}));
  return DesignSession("/home/u/site/p.qsp", doc);
}

TEST(DesignSession, TheTitleNamesTheFileAndShowsUnsavedChanges) {
  DesignSession session = TwoObjects();
  EXPECT_EQ(session.Title(), "Quillsite - p.qsp");
  ASSERT_TRUE(session.SetRect(0, RECT{10, 0, 490, 360}));
  EXPECT_EQ(session.Title(), "Quillsite - p.qsp*");
  session.Undo();
  EXPECT_EQ(session.Title(), "Quillsite - p.qsp") << "undone back to the file is no change";
  session.Redo();
  session.MarkSaved("/home/u/site/q.qsp");
  EXPECT_EQ(session.Title(), "Quillsite - q.qsp");
  // The bytes saved last have the object's left edge at 10. Undo takes it back to 0, so the opened
  // state itself now counts as changed.
  session.Undo();
  EXPECT_TRUE(session.Changed()) << "the saved file holds the moved object";
}

TEST(DesignSession, UndoAndRedoWalkEveryKindOfChangeBackToTheOpenedState) {
  DesignSession session = TwoObjects();
  // Kept as bytes, so the comparison at the end covers the whole document, not just chosen fields.
  const std::vector<BYTE> opened = session.Document().ToBytes();
  session.Place(Object(session.NextElementId(), RECT{0, 400, 480, 760}));
  EXPECT_EQ(session.Document().objects.back().elementId, "Lumireel3");
  EXPECT_EQ(session.Selected(), 2);
  ASSERT_TRUE(session.SetRect(2, RECT{0, 400, 600, 800}));
  ASSERT_TRUE(session.SetRecord(1, {9, 9}));
  session.Delete(0);
  EXPECT_EQ(session.Selected(), -1);
  ASSERT_EQ(session.Document().objects.size(), 2u);
  EXPECT_EQ(session.Document().objects[0].elementId, "Lumireel2");

  int undone = 0;
  while (session.Undo()) ++undone;
  // One step each for the placing, the new rectangle, the new record and the deletion.
  EXPECT_EQ(undone, 4);
  EXPECT_EQ(session.Document().ToBytes(), opened);
  EXPECT_FALSE(session.Undo());

  // Two redos bring back the placing and the resize, so the page has three objects and the third
  // ends at 600. Deleting that one leaves two and discards the two steps not yet redone.
  ASSERT_TRUE(session.Redo());
  ASSERT_TRUE(session.Redo());
  EXPECT_EQ(session.Document().objects[2].rect.right, 600);
  // A new change drops what could have been redone.
  session.Delete(2);
  EXPECT_FALSE(session.CanRedo());
  EXPECT_EQ(session.Document().objects.size(), 2u);
}

TEST(DesignSession, ChangesThatChangeNothingAreNoStep) {
  DesignSession session = TwoObjects();
  const std::uint64_t revision = session.Revision();
  // The same rectangle and record that TwoObjects gave the first object.
  EXPECT_FALSE(session.SetRect(0, RECT{0, 0, 480, 360}));
  EXPECT_FALSE(session.SetRecord(0, {1, 2, 3}));
  EXPECT_FALSE(session.CanUndo());
  EXPECT_EQ(session.Revision(), revision);
  session.Select(1);
  EXPECT_EQ(session.Selected(), 1);
  EXPECT_FALSE(session.CanUndo()) << "selecting is not a change";
  session.Select(7);
  EXPECT_EQ(session.Selected(), -1);
  // Select turns a bad index into no selection, but a change to a missing object throws.
  EXPECT_THROW(session.SetRect(5, RECT{}), std::out_of_range);
}

TEST(DesignSession, NewElementIdsSkipThoseTaken) {
  ProjectDocument doc;
  doc.objects.push_back(Object("Lumireel2", RECT{0, 0, 10, 10}));
  DesignSession session("p.qsp", doc);
  EXPECT_EQ(session.FileName(), "p.qsp");
  // The search starts at Lumireel2, the count plus one, and finds it taken. The object number
  // below depends on the count alone and stays 2.
  EXPECT_EQ(session.NextElementId(), "Lumireel3");
  EXPECT_EQ(session.NextObjectNumber(), 2);
}

}  // namespace
