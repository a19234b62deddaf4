// The host's description of the site, kept parsed until the next call or the
// object's end. Nothing else in the module reads it.
#include "extension/extension.h"

void CQuillsiteExtension::SetSiteStructure(LPCWSTR xml) { m_xmlSiteStructure.Parse(xml); }
