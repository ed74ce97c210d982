// Lengths in RTF are twips; the editor's are pixels at 96 dpi.
#pragma once

namespace richtext {

constexpr double kTwipsPerPixel = 15.0;

// The widest a table cell can be: the largest page Word lays out (22 inches). A width
// beyond it is a damaged source, and the sums of such widths would overflow.
constexpr int kMaxCellTwips = 31680;

}  // namespace richtext
