/*
 * Creates the report frame through an assignable factory, falling back to a disabled plain
 * LaudosQuadro.
 */
#include "data/xLaudosQuadro.h"

std::function<LaudosQuadro*(QWidget* parent)>& FabricaLaudosQuadro()
{
    static std::function<LaudosQuadro*(QWidget* parent)> f;
    return f;
}

LaudosQuadro* LaudosQuadro::Cria(QWidget* parent)
{
    if (FabricaLaudosQuadro())
        return FabricaLaudosQuadro()(parent);
    // Its LoadLaudo and sbSlideClick are the empty base versions, and a non-null parent deletes
    // it.
    auto* vazio = new LaudosQuadro(parent);
    vazio->setEnabled(false);
    return vazio;
}
