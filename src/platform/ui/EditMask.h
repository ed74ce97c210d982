// The edit masks of the boxes: the stored masks' form, kept with the text formats.
#pragma once

#include "platform/util/EditMask.h"

namespace ui {
using util::EditMask;
}  // namespace ui
