#include "support/images/xLigaBancoImagens.h"

#include <QCoreApplication>

#include "support/images/xBancoImagens.h"
#include "support/images/xBancoImagensEmpresa.h"
#include "support/images/xQRListForm1.h"

void LigaBancoImagens()
{
    BancoImagensQuadro::Fabrica = [](QWidget* parent) -> BancoImagensQuadro* { return new TBancoImagens(parent); };
    BancoImagensEmpresa::Fabrica = [](QWidget* parent) -> BancoImagensEmpresa* {
        return new TBancoImagensEmpresa(parent);
    };
    // The print form lives as long as the program.
    qAddPostRoutine(DestroiQRListForm1);
}
