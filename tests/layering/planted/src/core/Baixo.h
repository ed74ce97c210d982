// A core header that reaches up into the data module: the check must refuse it.
#pragma once

#include "data/Alto.h"
