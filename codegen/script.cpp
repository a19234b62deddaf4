// The slideshow's client-side behaviour: its own slide state and show
// function (names end in the element id), started by a load listener.
#include "codegen/formatters.h"
#include "extension/extension.h"

CString CQuillsiteExtension::GetHeaderHtml() {
  CString script;
  script += u"<script type=\"text/javascript\">\r\n";
  script += u"   var slideIndex_$ID$ = 1;\r\n";
  script += u"   var slideTimer_$ID$ = null;\r\n";
  script += u"   function showSlide_$ID$(index, onclick) \r\n";
  script += u"   {\r\n";
  // An empty slideshow has no slide or thumbnail to show, but its arrows
  // still call the function: it is defined and does nothing, and nothing
  // starts on load.
  if (m_arrImages.GetSize() == 0) {
    script += u"   }\r\n";
    script += u"</script>\r\n";
    return script;
  }
  script += u"      if (onclick) clearInterval(slideTimer_$ID$);\r\n";
  script += u"      let i;\r\n";
  script += u"      let element = document.getElementById('$ID$');\r\n";
  script += u"      let slides = element.querySelectorAll('.slide');\r\n";
  script += u"      let thumbs = element.querySelectorAll('.image');\r\n";
  script += u"      let title = element.querySelector('.title');\r\n";
  script += u"      if (index > slides.length) {slideIndex_$ID$ = 1}\r\n";
  script += u"      if (index < 1) {slideIndex_$ID$ = slides.length}\r\n";
  script += u"      for (i = 0; i < slides.length; i++) \r\n";
  script += u"      {\r\n";
  script += u"         slides[i].style.display = 'none';\r\n";
  script += u"      }\r\n";
  script += u"      for (i = 0; i < thumbs.length; i++)\r\n";
  script += u"      {\r\n";
  script += u"         thumbs[i].className = thumbs[i].className.replace(' active', '');\r\n";
  script += u"      }\r\n";
  script += u"      slides[slideIndex_$ID$-1].style.display = 'block';\r\n";
  script += u"      thumbs[slideIndex_$ID$-1].className += ' active';\r\n";
  script += u"      title.innerHTML = thumbs[slideIndex_$ID$-1].alt;\r\n";
  script += u"   }\r\n";
  script += u"document.addEventListener('DOMContentLoaded', function(event)\r\n";
  script += u"{\r\n";
  script += u"   showSlide_$ID$(slideIndex_$ID$, false);\r\n";
  // Only a positive interval starts the timer: the editor stores what is
  // typed, and a negative one would make the browser fire as fast as it can.
  if (m_nInterval > 0) {
    script += u"   slideTimer_$ID$ = setInterval(function () {showSlide_$ID$(++slideIndex_$ID$, false)}, ";
    script += IntToString(m_nInterval);
    script += u");\r\n";
  }
  script += u"});\r\n";
  script += u"</script>\r\n";
  return script;
}

// Start-up lives in the header script's own load listener.
CString CQuillsiteExtension::GetDocumentReadyScript() { return CString(); }
