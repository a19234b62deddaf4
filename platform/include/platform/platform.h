// The platform layer: everything the module and the host use of the class
// library and the system. See docs/platform.md for what it provides.
#pragma once

#include <platform/types.h>
#include <platform/cstring.h>
#include <platform/object.h>
#include <platform/exceptions.h>
#include <platform/collections.h>
#include <platform/file.h>
#include <platform/archive.h>
#include <platform/crt.h>
#include <platform/fileops.h>
#include <platform/module.h>
#include <platform/dialog_template.h>
#include <platform/geometry.h>
#include <platform/gdi.h>
#include <platform/devicecontext.h>
#include <platform/fonts.h>
#include <platform/sysinfo.h>
#include <platform/dc.h>
#include <platform/png.h>
