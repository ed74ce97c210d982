/*
 * Includes the beds header, which includes this one back, closing a cycle.
 */
#pragma once

#include "leitos/Leitos.h"

struct Admissao {};
