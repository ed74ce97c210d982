/*
 * Wraps an image bank frame, given or made here, and hands it AbreImagens, tipoAberto and the
 * keyboard focus.
 */
#include "support/images/xBancoImagensEmpresa.h"

#include <QVBoxLayout>

#include "support/images/xBancoImagens.h"

TBancoImagensEmpresa::TBancoImagensEmpresa(QWidget* parent, TBancoImagens* quadro)
    : BancoImagensEmpresa(parent), Quadro(quadro ? quadro : new TBancoImagens)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Reparents the frame, so this widget owns it, even one passed in.
    l->addWidget(Quadro);
    setFocusProxy(Quadro->DBGrid4);
}

void TBancoImagensEmpresa::AbreImagens(const QString& tipo)
{
    Quadro->AbreImagens(tipo);
}

QString TBancoImagensEmpresa::tipoAberto() const
{
    return Quadro->tipoAberto();
}
