// The minimum-stock filter opened from the request: created on first use and kept.
#include "platform/db/DataSet.h"
#include "platform/ui/Modal.h"
#include "support/pharmacy/xGeraPedido1.h"
#include "support/pharmacy/xPV.h"

void TCad_PV::GerarPedidoClick()
{
    if (EmEdicao() || !PV1->active() || PV1->isEmpty())
        return;
    if (!geraPedido_)
        geraPedido_ = std::make_shared<TGeraPedido1>(*this);
    geraPedido_->Ativa();
    ui::Modal::exec(*geraPedido_);
    geraPedido_->Reposicao->close();
    geraPedido_->Classes->close();
}
