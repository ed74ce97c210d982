// The beds reach up into the admission, which reaches down into the beds: each include is
// allowed by its line, but the two lines use each other.
#pragma once

#include "admissao/Admissao.h"

struct Leitos {};
