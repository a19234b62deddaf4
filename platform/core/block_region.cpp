/*
 * Opens a small-block region on construction and closes it on destruction.
 */
#include <platform/core/block_region.h>

#include "platform/core/small_blocks.h"

QsBlockRegion::QsBlockRegion() noexcept : m_pRegion(qs::SmallBlockOpenRegion()) {}

QsBlockRegion::~QsBlockRegion() { qs::SmallBlockCloseRegion(m_pRegion); }
