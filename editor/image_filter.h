// The file types every file dialog of the property editor offers, in the
// class library's notation ("|" between names and patterns, "||" at the end):
// all web pictures, GIF, JPEG, PNG and all files. The JPEG patterns are
// "*jpeg" without a point, so they match any name ending in "jpeg".
#pragma once

#include <platform/platform.h>

inline constexpr const WCHAR* kImageFileFilter =
    u"All Web Images (*.gif,*.jpg,*.jpeg,*.png,*.webp)|*.gif;*.jpg;*.jpeg;*.png;*.webp;|GIF Images "
    u"(*.gif)|*.gif|JPG/JPEG Images (*.jpg,*jpeg)|*.jpg;*jpeg|PNG Images (*.png)|*.png|All Files (*.*)|*.*||";
