/*
 * Picks out of a slideshow's markup the picture its page shows first, and measures it.
 * FindFirstPicture takes the address from FirstSlideAddress; only when there is one, and the
 * object holds an asset, does it go on to the size.
 */
#include "host/first_picture.h"

#include "host/host_paths.h"

std::optional<CString> FirstSlideAddress(const CString& html) {
  // Slides come before the thumbnails, whose pictures carry a class first.
  static const char16_t kSlidePicture[] = u"<img src=\"";
  const int start = html.Find(kSlidePicture);
  if (start == -1) return std::nullopt;
  // std::size counts the closing NUL, hence the 1 taken off: 11 - 1 = 10 characters to step over,
  // so `from` is the first character of the address.
  const int from = start + static_cast<int>(std::size(kSlidePicture)) - 1;
  const int end = html.Find(u'"', from);
  if (end == -1) return std::nullopt;
  return html.Mid(from, end - from);
}

std::optional<FirstPicture> FindFirstPicture(const std::string& elementId, const CString& html,
                                             IQuillsiteExtension& object,
                                             const std::function<const NamedFile*(const std::string&)>& opened) {
  std::optional<CString> address = FirstSlideAddress(html);
  if (!address || object.GetAssetCount() < 1) return std::nullopt;
  FirstPicture picture;
  picture.elementId = elementId;
  picture.address = *address;
  const CString file = object.GetAssetFileName(0);
  if (!LooksLikeWebAddress(file.ToUtf8())) {
    const std::string path = ToNativePath(file);
    const NamedFile* source = opened ? opened(path) : nullptr;
    // The size stays unset for a web address, which has no file to read here.
    picture.size = source != nullptr ? ReadPictureSize(*source) : ReadPictureSize(path);
  }
  return picture;
}
