// The button pictures of "figuras" are loaded by the program-wide routine.
#pragma once

#include "core/xRotinasGrade.h"
