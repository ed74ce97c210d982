// The record's individual fee and SP/SADT back-page commands: the fee guide and the back
// page themselves are the statements' forms, reached through the record.
#include <QStringList>

#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xConfereGuia.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "core/xRotinasDocumentos.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// An inactive or empty dataset and an unknown field name all give an empty text, so callers need
// no checks of their own.
QString campoHonorario(db::DataSet& ds, const char* nome)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->asString().trimmed() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Fills a request and hands it to the record, which opens the fee guide. The number is settled
// first, the contracted party is read next, and the plan's company comes in only after that.
void TCad_CPSGuias::GuiadeHonorrioIndividual1Click()
{
    using namespace WS_UNIDADE;
    if (!ConfereAtendimentoGuia(d_, p_, ComandoGuia::HonorarioIndividual))
        return;
    db::DataSet& cps = *d_.CPS1;
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    NumeraGuiaTiss(d_, GuiaTissHonorarioIndividual);
    // Falls back on the attendance key as the guide number: key 4711 is stored as "4711".
    if (campoHonorario(cps, "A_GUIA").isEmpty()) {
        db::Statement u(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        u.setSql(QStringLiteral("UPDATE CPS1 SET A_GUIA = :GUIA WHERE CODIGOCPS = :CODIGOCPS"));
        u.param(QStringLiteral("GUIA")).setValue(QString::number(codigocps));
        u.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        u.execute();
        // Commits TransFatura at once, so the number stays even if no guide is printed; other work
        // pending in that transaction is committed with it.
        d_.conexoes().TransFatura->commitWork();
    }
    cps.refresh();
    PedidoHonoIndividual pedido;
    // Read before the swap below, because afterwards `Empresas` holds the plan's company and not
    // the contracted party.
    pedido.cnpj = campoHonorario(*d_.Empresas, "CNPJ");
    pedido.cnes = campoHonorario(*d_.Empresas, "CNES");
    pedido.razaoSocial = campoHonorario(*d_.Empresas, "RAZAOSOCIAL");
    EmpresaDeVolta empresa(d_);
    empresa.trocaPeloConvenio(cps.field(QStringLiteral("PRINCIPAL")).asString().trimmed());
    // Only database engine errors are swallowed; any other exception still ends the command.
    try {
        MarcaGuiaImpressa(d_, codigocps);
    } catch (const db::EngineError&) {
        // The printed flag does not stop the fee guide.
    }
    // One professional always: the answer, or the selected item's when nothing is asked.
    const QString proposta = campoHonorario(*d_.CPS2, "A_MEDICOS");
    QString medico = proposta;
    if (!p_.prontuarioTotal() && d_.CPS2->recordCount() > 1)
        medico = ui::Dialogs::inputBox(QStringLiteral("Médico"), QStringLiteral("Código"), proposta);
    // An answer that is not a number travels as a null QVariant, which stays distinct from code 0.
    pedido.medico = SoNumeros(medico) ? QVariant(medico.toInt()) : QVariant();
    pedido.direto = p_.enviaImpressora();
    // False is answered with the message that the account needs items whose charge option is N.
    if (!p_.abreHonoIndividual(pedido))
        ui::Dialogs::error(QStringLiteral("A conta deve conter itens com a opção cobra igual a N"));
}

void TCad_CPSGuias::N7GuiaProcedimentoSADTVersoTISS1Click()
{
    // Needs no checks, number or company swap, as nothing of the attendance is passed on.
    p_.abreSADTVerso();
}
