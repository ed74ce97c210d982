#include "data/xLaudosQuadro.h"

LaudosQuadro* LaudosQuadro::Cria(QWidget* parent)
{
    if (Fabrica)
        return Fabrica(parent);
    auto* vazio = new LaudosQuadro(parent);
    vazio->setEnabled(false);
    return vazio;
}
