/*
 * Prints the individual fee guide of the attendance the record stands on, through a print function
 * handed in by the caller. Checks come first, then the guide number, the contracted party, the
 * plan's company, the printed flag and the professional, all gathered into one request. The order
 * matters: the contracted party's CNPJ, CNES and name are copied from `d.Empresas` before the
 * plan's company takes its place there.
 */
#include "billing/tiss_guides/xCadCPSGuiaHonorario.h"

#include "billing/tiss_guides/xConfereGuia.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "reception/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

bool soNumeros(const QString& t)
{
    // An empty text would run through the loop unchallenged and count as a number, so it is
    // refused first.
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

}  // namespace WS_UNIDADE
}  // namespace

void GuiaHonorarioIndividualCadCPS(TDados& d, ProntuarioGuias& prontuario,
                                   const std::function<bool(const PedidoHonoIndividual&)>& imprime)
{
    db::DataSet& cps = *d.CPS1;
    // Calling an empty std::function throws, so a missing `imprime` ends the command before
    // anything is numbered or flagged.
    if (!imprime || !ConfereAtendimentoGuia(d, prontuario, ComandoGuia::HonorarioIndividual))
        return;
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    NumeraGuiaTiss(d, GuiaTissHonorarioIndividual);
    // Without a number of the plan's range the guide carries the attendance's key.
    d.ExecutaSQL(QStringLiteral("UPDATE CPS1 SET A_GUIA = :GUIA WHERE CODIGOCPS = :CODIGOCPS AND COALESCE(TRIM(A_GUIA), '') = ''"),
                 {{"GUIA", QString::number(codigocps)}, {"CODIGOCPS", codigocps}});
    cps.refresh();
    PedidoHonoIndividual pedido;
    pedido.cnpj = d.Empresas->field(QStringLiteral("CNPJ")).asString();
    pedido.cnes = d.Empresas->field(QStringLiteral("CNES")).asString();
    pedido.razaoSocial = d.Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString();
    EmpresaDeVolta empresa(d);
    empresa.trocaPeloConvenio(cps.field(QStringLiteral("PRINCIPAL")).asString().trimmed());
    if (cps.field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("N")) {
        try {
            MarcaGuiaImpressa(d, codigocps);
        } catch (const std::exception&) {
            // The printed flag is a courtesy of this guide: its failure does not stop it.
        }
    }
    // The professional of the item the record stands on, or the one typed.
    QString medico = d.CPS2->active() && !d.CPS2->isEmpty() ? d.CPS2->field(QStringLiteral("A_MEDICOS")).asString() : QString();
    if (!prontuario.prontuarioTotal() && d.CPS2->active() && d.CPS2->recordCount() > 1)
        medico = ui::Dialogs::inputBox(QStringLiteral("Médico"), QStringLiteral("Código"), medico);
    // Anything but digits, a blank answer included, leaves `pedido.medico` as the request was
    // constructed.
    if (WS_UNIDADE::soNumeros(medico.trimmed()))
        pedido.medico = medico.trimmed().toInt();
    pedido.direto = prontuario.enviaImpressora();
    // Called while `empresa` is still alive, so the guide prints under the plan's company.
    if (!imprime(pedido))
        ui::Dialogs::error(QStringLiteral("A conta deve conter itens com a opção cobra igual a N"));
}
