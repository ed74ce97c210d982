// The connections of the connections data module in the form the main data module takes.
#pragma once

#include "data/xDados.h"

class TSGBD;

TDados::Conexoes ConexoesDoSGBD(const TSGBD& sgbd);
