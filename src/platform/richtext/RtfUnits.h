// Lengths in RTF are twips; the editor's are pixels at 96 dpi.
#pragma once

namespace richtext {

constexpr double kTwipsPerPixel = 15.0;

}  // namespace richtext
