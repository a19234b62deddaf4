// The picture a visitor waits for first on a published page: the first
// slide of the first slideshow that has one. The page preloads it and keeps
// its box, so that it competes with no other picture and moves nothing when
// it arrives.
#pragma once

#include <platform/platform.h>

#include "host/extension_interface.h"
#include "host/named_file.h"
#include "host/picture_size.h"

#include <functional>

#include <optional>
#include <string>

struct FirstPicture {
  std::string elementId;              // the slideshow that shows it
  CString address;                    // as its markup names it, "$ID$" still in place
  std::optional<PictureSize> size;    // from the file's header; none for a web address or an unreadable file
};

// The address of the first slide's picture in a slideshow's markup, or
// nothing when it has no slide.
std::optional<CString> FirstSlideAddress(const CString& html);

// For a slideshow whose page code is `html`: the address its first slide
// names, and the size of the object's first asset, the file that address
// is copied from, read from its file as `opened` gives it (the publication's
// checked sources) or, when that gives none, by its name. Nothing when the
// slideshow has no slide.
std::optional<FirstPicture> FindFirstPicture(
    const std::string& elementId, const CString& html, IQuillsiteExtension& object,
    const std::function<const NamedFile*(const std::string& nativePath)>& opened = nullptr);
