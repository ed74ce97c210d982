// The tint of the inpatient lists' headers and footers: the company record's report colour.
#pragma once

#include <QColor>

namespace impresso_internacao {

// CORRELATORIO of the current company, a Windows colour number (red in the low byte, then
// green and blue); invalid when it holds none.
QColor CorDoRelatorio();

}  // namespace impresso_internacao
