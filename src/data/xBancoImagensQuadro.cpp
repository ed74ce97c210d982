#include "data/xBancoImagensQuadro.h"

#include "platform/db/DataSet.h"

BancoImagensQuadro::BancoImagensQuadro(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("BancoImagens1"));
}

BancoImagensQuadro::~BancoImagensQuadro() = default;

BancoImagensQuadro::FabricaQuadro& BancoImagensQuadro::Fabrica()
{
    static FabricaQuadro fabrica;
    return fabrica;
}

BancoImagensQuadro* BancoImagensQuadro::Cria(QWidget* parent)
{
    if (Fabrica())
        if (BancoImagensQuadro* quadro = Fabrica()(parent))
            return quadro;
    auto* vazio = new BancoImagensQuadro(parent);
    vazio->setEnabled(false);
    return vazio;
}

void BancoImagensQuadro::MostraTipo(const QString& tipo)
{
    if (!Imag)
        return;
    Imag->close();
    Imag->param(QStringLiteral("tipo")).setValue(tipo);
    Imag->open();
}
