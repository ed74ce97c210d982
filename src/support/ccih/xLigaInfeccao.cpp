/*
 * Fills the hooks through which other modules open the infection-control windows, so those modules
 * need not include them. LigaInfeccao must run before a hook is used.
 */
#include "support/ccih/xLigaInfeccao.h"

#include <QPointer>

#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/DataSet.h"
#include "support/ccih/xAvisoCCIH.h"
#include "support/ccih/xCCIH.h"
#include "support/ccih/xFiltroData.h"
#include "support/ccih/xFiltroRotaSepse.h"

// The form is looked up by object name among the direct children, so no pointer is kept that could
// outlive the window.
TCCIH& FormCCIH(TCad_NotaMed& prescricao)
{
    if (auto* existente = prescricao.findChild<TCCIH*>(QStringLiteral("CCIH"), Qt::FindDirectChildrenOnly))
        return *existente;
    return *new TCCIH(prescricao.dados(), &prescricao);
}

namespace {
namespace WS_UNIDADE {

PedidoCCIH DaPrescricao(TCad_NotaMed& prescricao)
{
    PedidoCCIH p;
    db::DataSet* notamed = prescricao.NotaMed;
    // Without an open, non-empty prescription the number keeps its PedidoCCIH default.
    if (notamed && notamed->active() && !notamed->isEmpty())
        p.prescricao = notamed->field(QStringLiteral("A_NOTAMED")).asInteger();
    p.codigocps = prescricao.AtendimentoDoCabecalho();
    p.nomepac = prescricao.Nome_Paciente;
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaInfeccao()
{
    // Here the caller supplies the request, and the form is prepared from it.
    AbreCCIH() = [](TCad_NotaMed& prescricao, const PedidoCCIH& pedido) {
        TCCIH& form = FormCCIH(prescricao);
        form.Agora = prescricao.Agora;
        form.NomePaciente = prescricao.Nome_Paciente;
        form.Prepara(pedido);
        form.Mostra();
    };
    // Here the request is read from the prescription window itself, and the form opens by
    // attendance. The fields are set before Abre so that it can rely on them.
    Ganchos_NotaMed().FichaCCIH = [](TCad_NotaMed& prescricao) {
        const PedidoCCIH p = WS_UNIDADE::DaPrescricao(prescricao);
        TCCIH& form = FormCCIH(prescricao);
        form.Agora = prescricao.Agora;
        form.NumeroPrescricao = p.prescricao;
        form.NumeroCPS = p.codigocps;
        form.NomePaciente = p.nomepac;
        form.Abre(p.codigocps);
        form.Mostra();
    };
    MostraAvisoCCIH() = [](QWidget* dono) { TAvisoCCIH::Mostra(dono); };
    MostraFiltroData() = [](QWidget* dono) { TFiltroData::Mostra(dono); };
    MostraFiltroRotaSepse() = [](QWidget* dono) { TFiltroRotaSepse::Mostra(dono); };
}
