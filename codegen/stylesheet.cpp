// The slideshow's style rules, every selector scoped by "#$ID$": slides hidden
// until the script shows one, arrows over the picture, the pagination label in
// the top corner, the caption bar, and a row of equally wide thumbnails.
#include "codegen/formatters.h"
#include "extension/extension.h"

namespace {

// Appends one finished line. The rules appear in the order of the calls, and the tests find
// settings by line number, so an added or moved line shifts what they expect.
void Line(CString& css, LPCWSTR text) {
  css += text;
  css += u"\r\n";
}

// Puts a setting between two fixed parts. The unit and the semicolon belong to the last part: "
// left: ", 5 and "%;" give "   left: 5%;".
void Line(CString& css, LPCWSTR before, const CString& value, LPCWSTR after) {
  css += before;
  css += value;
  css += after;
  css += u"\r\n";
}

// Any value other than 0 and 2, including 1 and numbers out of range such as -1 or 7, gives
// "center", so the rule always has a valid keyword.
LPCWSTR AlignmentWord(int align) {
  switch (align) {
    case 0: return u"left";
    case 2: return u"right";
    default: return u"center";
  }
}

}  // namespace

// Reads the settings as they are at the moment of the call, so a breakpoint loaded before it
// decides the sizes. Settings change values within lines, never the number of lines.
CString CQuillsiteExtension::GetCSS() {
  // The thumbnails share the full width evenly: 3 images give 33.3333 and 8 give 12.5, with at
  // most four decimals.
  const INT_PTR count = m_arrImages.GetSize();
  // No images: no width value at all rather than a division by zero.
  const CString thumbnailWidth =
      count == 0 ? CString() : FloatToString(100.0f / static_cast<float>(count), 4);

  CString css;
  Line(css, u"#$ID$ *");
  Line(css, u"{");
  Line(css, u"   box-sizing: border-box;");
  Line(css, u"}");
  Line(css, u"#$ID$");
  Line(css, u"{");
  Line(css, u"   font-family: \"", m_strFontFamily, u"\";");
  Line(css, u"   font-size: ", PointsToPixels(m_nCaptionFontSize), u"px;");
  Line(css, u"   position: relative;");
  Line(css, u"}");
  Line(css, u"#$ID$ .slide");
  Line(css, u"{");
  Line(css, u"   display: none;");
  // Zero text size removes the gap that a browser leaves under an inline picture. The pagination
  // label lies inside the slide and stays visible because its own rule sets a size again.
  Line(css, u"   font-size: 0;");
  Line(css, u"}");
  Line(css, u"#$ID$ .slide img");
  Line(css, u"{");
  Line(css, u"   width: 100%;");
  Line(css, u"}");
  Line(css, u"#$ID$ .prev,");
  Line(css, u"#$ID$ .next");
  Line(css, u"{");
  Line(css, u"   color: ", ColorToHex(m_clrNavigation), u";");
  Line(css, u"   cursor: pointer;");
  // This size is already in pixels, unlike the caption and pagination sizes, which go through
  // PointsToPixels.
  Line(css, u"   font-size: ", IntToString(m_nNavSize), u"px;");
  Line(css, u"   font-weight: bold;");
  Line(css, u"   left: ", IntToString(m_nNavOffsetX), u"%;");
  Line(css, u"   opacity: 0.7;");
  Line(css, u"   position: absolute;");
  Line(css, u"   text-decoration: none;");
  Line(css, u"   top: ", IntToString(m_nNavOffsetY), u"%;");
  // Moves the arrow up by half its own height, so that "top" gives the position of its middle.
  Line(css, u"   transform: translateY(-50%);");
  Line(css, u"   user-select: none;");
  Line(css, u"   width: auto;");
  Line(css, u"}");
  Line(css, u"#$ID$ .next ");
  Line(css, u"{");
  // Cancels the left offset of the shared rule above. Both selectors weigh the same, so this rule
  // has to come later to win; the same offset then counts from the right edge.
  Line(css, u"   left: auto;");
  Line(css, u"   right: ", IntToString(m_nNavOffsetX), u"%;");
  Line(css, u"}");
  Line(css, u"#$ID$ .prev:hover,");
  Line(css, u"#$ID$ .next:hover ");
  Line(css, u"{");
  Line(css, u"   opacity: 1;");
  Line(css, u"}");
  Line(css, u"#$ID$ .pagination");
  Line(css, u"{");
  Line(css, u"   color: ", ColorToHex(m_clrPagination), u";");
  Line(css, u"   font-size: ", PointsToPixels(m_nPaginationFontSize), u"px;");
  Line(css, u"   padding: ", IntToString(m_nPaginationPadding), u"px;");
  Line(css, u"   position: absolute;");
  Line(css, u"   top: 0;");
  Line(css, u"}");
  Line(css, u"#$ID$ .caption");
  Line(css, u"{");
  Line(css, u"   background-color: ", ColorToHex(m_clrCaptionBack), u";");
  Line(css, u"   color: ", ColorToHex(m_clrCaptionText), u";");
  Line(css, u"   margin: 0;");
  Line(css, u"   padding: ", IntToString(m_nCaptionPadding), u"px;");
  Line(css, u"   text-align: ", AlignmentWord(m_nCaptionAlign), u";");
  Line(css, u"}");
  Line(css, u"#$ID$ .title");
  Line(css, u"{");
  Line(css, u"   margin: 0;");
  Line(css, u"   padding: 0;");
  Line(css, u"}");
  // The thumbnails float, and without this clearing element their row would have no height.
  Line(css, u"#$ID$ .thumbnails:after");
  Line(css, u"{");
  Line(css, u"   clear: both;");
  Line(css, u"   content: \"\";");
  Line(css, u"   display: table;");
  Line(css, u"}");
  Line(css, u"#$ID$ .thumbnail");
  Line(css, u"{");
  Line(css, u"   float: left;");
  // Without images this reads "width: %;", which a browser ignores, and there is no thumbnail it
  // could apply to.
  Line(css, u"   width: ", thumbnailWidth, u"%;");
  Line(css, u"}");
  Line(css, u"#$ID$ .thumbnail img");
  Line(css, u"{");
  Line(css, u"   cursor: pointer;");
  Line(css, u"   width: 100%;");
  Line(css, u"}");
  Line(css, u"#$ID$ .image ");
  Line(css, u"{");
  Line(css, u"   opacity: 0.6;");
  Line(css, u"}");
  // Has to follow the .image rule: .active weighs the same, so the later opacity wins for the
  // thumbnail the script marks.
  Line(css, u"#$ID$ .active,");
  Line(css, u"#$ID$ .image:hover ");
  Line(css, u"{");
  Line(css, u"   opacity: 1;");
  Line(css, u"}");
  return css;
}

void CQuillsiteExtension::IncludeFonts(CStringArray& fonts) {
  AddUniqueString(fonts, m_strFontFamily);
}
