/*
 * Declares an empty type without includes, so recepcao makes no use of precos.
 */
#pragma once

struct Recepcao {};
