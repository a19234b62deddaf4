/*
 * Encodes the pixels with libvips into memory, builds an EXIF block with libexif, and splices that
 * block into the finished JPEG straight after its first two bytes. The small Add helpers turn
 * text, numbers and degrees into raw bytes that one function copies into an entry of the chosen
 * directory. Tags and preview must be in place before the block is serialised, because the segment
 * is a copy of that result. The output file is opened last, so an encoding or EXIF failure leaves
 * a file already at the path as it was.
 */
#include "tools/camera_jpeg.h"

#include <libexif/exif-data.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Values are packed into bytes before libexif sees them, so the helpers and the EXIF data must use
// this same order; otherwise a short of 6 would read back as 1536.
constexpr ExifByteOrder kOrder = EXIF_BYTE_ORDER_INTEL;

void AddEntry(ExifData* exif, ExifIfd ifd, int tag, ExifFormat format, const void* bytes, unsigned components,
              unsigned size) {
  ExifEntry* entry = exif_entry_new();
  exif_content_add_entry(exif->ifd[ifd], entry);
  entry->tag = static_cast<ExifTag>(tag);
  entry->format = format;
  entry->components = components;
  entry->size = size;
  // The entry takes over this buffer and libexif releases it with free, hence malloc and not new.
  entry->data = static_cast<unsigned char*>(std::malloc(size));
  std::memcpy(entry->data, bytes, size);
  // The directory holds its own reference after the add, so this drops just the local one.
  exif_entry_unref(entry);
}

void AddText(ExifData* exif, ExifIfd ifd, int tag, const std::string& text) {
  // An EXIF ASCII count includes the closing NUL: "LX-7" is stored as 5 components in 5 bytes.
  AddEntry(exif, ifd, tag, EXIF_FORMAT_ASCII, text.c_str(), static_cast<unsigned>(text.size() + 1),
           static_cast<unsigned>(text.size() + 1));
}

void AddShort(ExifData* exif, ExifIfd ifd, int tag, int value) {
  unsigned char bytes[2];
  exif_set_short(bytes, kOrder, static_cast<ExifShort>(value));
  AddEntry(exif, ifd, tag, EXIF_FORMAT_SHORT, bytes, 1, 2);
}

void AddDegrees(ExifData* exif, int tag, ExifLong degrees, ExifLong minutes, ExifLong hundredthSeconds) {
  // EXIF holds an angle as three fractions. Seconds come in hundredths, so 2400 becomes 2400/100,
  // that is 24 seconds.
  const ExifRational parts[3] = {{degrees, 1}, {minutes, 1}, {hundredthSeconds, 100}};
  unsigned char bytes[24];
  // Each rational takes 8 bytes, numerator then denominator, so the three start at 0, 8 and 16 of
  // the 24.
  for (int i = 0; i < 3; ++i) exif_set_rational(bytes + 8 * i, kOrder, parts[i]);
  AddEntry(exif, EXIF_IFD_GPS, tag, EXIF_FORMAT_RATIONAL, bytes, 3, 24);
}

void AppendSegment(std::vector<unsigned char>& out, const void* payload, size_t size) {
  // The length field counts its own two bytes but not the FF E1 marker, and goes high byte first:
  // a payload of 1000 gives 1002, written 03 EA. The caller must keep size at 65533 or less, or
  // the upper bits are lost.
  const size_t length = size + 2;
  out.insert(out.end(), {0xFF, 0xE1, static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)});
  const auto* bytes = static_cast<const unsigned char*>(payload);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

bool WriteCameraJpeg(VipsImage* pixels, const CameraTags& tags, int quality, const std::string& path,
                     std::string& error) {
  void* jpeg = nullptr;
  size_t jpegSize = 0;
  // strip keeps libvips from writing metadata of its own, so the segments added below don't
  // compete with a second EXIF block.
  if (vips_jpegsave_buffer(pixels, &jpeg, &jpegSize, "Q", quality, "strip", TRUE, nullptr) != 0) {
    error = vips_error_buffer();
    vips_error_clear();
    return false;
  }
  std::unique_ptr<void, decltype(&g_free)> jpegBytes(jpeg, &g_free);

  std::unique_ptr<ExifData, decltype(&exif_data_unref)> exif(exif_data_new(), &exif_data_unref);
  // Only the tags written here, none that the library would add.
  exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_set_byte_order(exif.get(), kOrder);
  // Upright is what readers assume without the tag, so 1 writes none. The pixels are not turned
  // here; the caller passes them as they are to be stored.
  if (tags.orientation != 1) AddShort(exif.get(), EXIF_IFD_0, EXIF_TAG_ORIENTATION, tags.orientation);
  if (tags.camera) {
    AddText(exif.get(), EXIF_IFD_0, EXIF_TAG_MAKE, kCameraMake);
    AddText(exif.get(), EXIF_IFD_0, EXIF_TAG_MODEL, "LX-7");
    AddText(exif.get(), EXIF_IFD_EXIF, 0xA431, kCameraSerial);  // BodySerialNumber
    AddText(exif.get(), EXIF_IFD_EXIF, 0xA430, kCameraOwner);   // CameraOwnerName
    static const char note[] = "LUMICAM NOTE: shutter count 18311, lens serial 99-1234";
    AddEntry(exif.get(), EXIF_IFD_EXIF, EXIF_TAG_MAKER_NOTE, EXIF_FORMAT_UNDEFINED, note, sizeof note, sizeof note);
  }
  if (tags.gps) {
    AddText(exif.get(), EXIF_IFD_GPS, EXIF_TAG_GPS_LATITUDE_REF, "N");
    // 48 degrees 51 minutes 24 seconds is the 48,51.4 of the XMP text below, and 17 minutes 40
    // seconds is its 17.667; change both places together.
    AddDegrees(exif.get(), EXIF_TAG_GPS_LATITUDE, 48, 51, 2400);
    AddText(exif.get(), EXIF_IFD_GPS, EXIF_TAG_GPS_LONGITUDE_REF, "E");
    AddDegrees(exif.get(), EXIF_TAG_GPS_LONGITUDE, 2, 17, 4000);
  }
  if (!tags.artist.empty()) AddText(exif.get(), EXIF_IFD_0, EXIF_TAG_ARTIST, tags.artist);
  if (!tags.copyright.empty()) AddText(exif.get(), EXIF_IFD_0, EXIF_TAG_COPYRIGHT, tags.copyright);
  std::vector<unsigned char> preview;
  if (tags.preview) {
    VipsImage* small = nullptr;
    void* data = nullptr;
    size_t size = 0;
    // One factor scales both sides, so 4032x3024 becomes 160x120. A preview that fails here is
    // left out and the photo is still written.
    if (vips_resize(pixels, &small, 160.0 / vips_image_get_width(pixels), nullptr) == 0) {
      vips_jpegsave_buffer(small, &data, &size, "Q", 60, "strip", TRUE, nullptr);
      g_object_unref(small);
    }
    if (data != nullptr) {
      preview.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
      g_free(data);
    }
    // The preview lives in the EXIF block, which holds at most 64 kB.
    if (!preview.empty() && preview.size() < 60000) {
      // exif_data_unref frees this buffer along with the EXIF data, so it gets a malloc copy of
      // its own.
      exif->data = static_cast<unsigned char*>(std::malloc(preview.size()));
      std::memcpy(exif->data, preview.data(), preview.size());
      exif->size = static_cast<unsigned>(preview.size());
    }
  }
  unsigned char* block = nullptr;
  unsigned int blockSize = 0;
  exif_data_save_data(exif.get(), &block, &blockSize);
  std::unique_ptr<unsigned char, decltype(&std::free)> blockBytes(block, &std::free);
  // The segment length is 16 bits and includes itself, so the largest block that fits is 65533
  // bytes.
  if (block == nullptr || blockSize + 2 > 0xFFFF) {
    error = "the EXIF block cannot be made";
    return false;
  }

  // The start-of-image marker, the camera's segments, then the rest as libvips wrote it.
  const auto* bytes = static_cast<const unsigned char*>(jpegBytes.get());
  std::vector<unsigned char> out(bytes, bytes + 2);
  // The saved block already begins with the "Exif" identifier that an APP1 payload needs, so it
  // goes in unchanged.
  AppendSegment(out, block, blockSize);
  if (tags.xmp) {
    // The NUL ends the identifier that marks the segment as XMP. It is appended as a char because
    // one inside the literal would cut the string short there.
    const std::string xmp = std::string("http://ns.adobe.com/xap/1.0/") + '\0' +
                            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/"
                            "22-rdf-syntax-ns#\"><rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
                            "exif:GPSLatitude=\"48,51.4N\" exif:GPSLongitude=\"2,17.667E\"/></rdf:RDF></x:xmpmeta>";
    AppendSegment(out, xmp.data(), xmp.size());
  }
  out.insert(out.end(), bytes + 2, bytes + jpegSize);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // fclose flushes what is still buffered, so a full disk may show up only here. It comes first in
  // the condition so that the file is closed after a short write too.
  if (std::fclose(file) != 0 || !written) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}
