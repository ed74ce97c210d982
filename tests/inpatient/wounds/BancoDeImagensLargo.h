// While alive, the forms embed an image bank that asks for the room the real one asks for
// (its fixed list panel beside its pages), so that a form's fit at a 1366x768 screen is
// checked with the bank as wide as it is in the program.
#pragma once

#include "data/xBancoImagensQuadro.h"

namespace woundstest {

class BancoDeImagensLargo {
public:
    BancoDeImagensLargo()
    {
        FabricaBancoImagensQuadro() = [](QWidget* pai) {
            auto* banco = new BancoImagensQuadro(pai);
            banco->setMinimumSize(704, 226);
            return banco;
        };
    }
    ~BancoDeImagensLargo() { FabricaBancoImagensQuadro() = nullptr; }
    BancoDeImagensLargo(const BancoDeImagensLargo&) = delete;
    BancoDeImagensLargo& operator=(const BancoDeImagensLargo&) = delete;
};

}  // namespace woundstest
