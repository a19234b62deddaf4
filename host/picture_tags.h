// Which of a picture's metadata leaves with it to the web. Everything that
// can tell where it was taken or by which camera and owner goes: the EXIF
// tags (GPS position, make, model, serial numbers, owner name, maker notes,
// the embedded preview), XMP and IPTC blocks, text comments. What stays is the
// colour profile and the photographer's copyright and artist tags. Names are
// the metadata field names libvips gives a loaded picture.
#pragma once

#include <string>

// A field the prepared picture does not carry.
bool IsRemovedField(const std::string& field);

// A removed field that says something about the picture, its place, camera or
// owner; the others are the fixed EXIF entries libvips writes into every
// EXIF block itself (resolution, version, colour space, pixel dimensions,
// orientation), whose removal alone changes nothing.
bool IsTellingField(const std::string& field);

// Copyright and artist: kept whenever the picture has them.
bool IsKeptTag(const std::string& field);
