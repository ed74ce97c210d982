/*
 * Prints the SUS forms of the attendance that is current in the shared data set. Most of the
 * functions first create a guard that moves to the company of the attendance's plan and holds it
 * until the function returns, so whatever the form reads from the company comes from there. They
 * then set the inputs on the form and call Imprime. The composite and the chart cover create no
 * guard and work with the company current at the call.
 */
#include "billing/sus/xLaudosAtendimento.h"

#include "billing/sus/xFicha_InterSUS.h"
#include "billing/sus/xFicha_InterSUSLaudo.h"
#include "billing/sus/xFicha_InterSUSpe.h"
#include "billing/sus/xLaudoAIH.h"
#include "billing/sus/xLaudosAIH.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "core/xPagina.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xFicha_CapaInterna.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/CompositeReport.h"
#include "platform/ui/Dialogs.h"

using namespace laudoaih;

namespace {
namespace WS_UNIDADE {

// The plan's company for one print; the company found comes back on every way out.
struct NaEmpresaDoPlano {
    // `plano` is constructed before the body runs, so the patient is fixed after the move to the
    // plan's company. The guard must be a named local: an unnamed temporary would be destroyed at
    // once, before the print.
    NaEmpresaDoPlano() : plano(valorCps("CONVENIO").toInt()) { Dados->FixaPaciente(cps("CODIGOPAC")); }
    EmpresaDoPlano plano;
};

}  // namespace WS_UNIDADE
}  // namespace

ProcedimentoSolicitado ProcedimentoDoAtendimento()
{
    const QString principal = cps("PRINCIPAL").trimmed(), grupo = cps("GRUPOSUS").trimmed();
    if (principal.isEmpty())
        return {};
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE GRUPOSUS = :GRUPOSUS AND A_CODAMB = :A_CODAMB"),
        {{QStringLiteral("GRUPOSUS"), grupo}, {QStringLiteral("A_CODAMB"), principal}});
    // Without a catalogue row for the principal procedure the result is empty, and the
    // attendance's items are not read either.
    if (r.isEmpty())
        return {};
    ProcedimentoSolicitado p{mascaraSUS(grupo + principal), r.value(QStringLiteral("A_NOME")).toString()};
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The condition on SERVICOS.A_TIPO drops items without a catalogue row, despite the left join.
    s.setSql(QStringLiteral("SELECT CPS2.GRUPOSUS, CPS2.CODIGOAMB, SUBSTRING(SERVICOS.A_NOME FROM 1 FOR 70) "
                            "FROM CPS2 LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV) "
                            "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS AND SERVICOS.A_TIPO = 'C' "
                            "AND CPS2.GRAUPARTICIPACAO = '00' ORDER BY CPS2.INDICE"));
    s.param(QStringLiteral("CODIGOCPS")).setValue(valorCps("CODIGOCPS"));
    s.execute();
    while (s.next()) {
        p.codigo += QStringLiteral(", ") + mascaraSUS(s.value(0).toString().trimmed() + s.value(1).toString().trimmed());
        p.descricao += QStringLiteral(", ") + s.value(2).toString();
    }
    return p;
}

void ImprimeFichaInterSUSpeAtendimento(const PedidoLaudoAIH& pedido)
{
    const WS_UNIDADE::NaEmpresaDoPlano naEmpresa;
    TFicha_InterSUSpe& f = Ficha_InterSUSpe();
    EntradasLaudoAIH e;
    e.MostraCampo = pedido.MostraCampo != 0;
    e.emissao = e.internacao = pedido.datasHoras;
    e.CidSecundario = cps("CID1");
    // The lookup and its queries run only when the procedure is to be shown; otherwise both texts
    // keep their defaults.
    if (e.MostraCampo) {
        const ProcedimentoSolicitado p = ProcedimentoDoAtendimento();
        e.ProcedimentoCodigo = p.codigo;
        e.ProcedimentoDescricao = p.descricao;
    }
    // The inputs are replaced as a whole, so nothing set for an earlier print stays behind.
    f.Entradas = e;
    f.Imprime(pedido.direto);
}

void ImprimeLaudoAIHModelo2Atendimento(bool direto)
{
    const WS_UNIDADE::NaEmpresaDoPlano naEmpresa;
    TLaudoAIH& f = LaudoAIH();
    f.ProcedimentoCodigo.clear();
    f.ProcedimentoDescricao.clear();
    f.Imprime(direto);
}

void ImprimeLaudoAIHAtendimento(bool direto)
{
    // Model 2 is decided first, so its print asks no questions.
    if (ligado("Modelo2LaudoAIH")) {
        ImprimeLaudoAIHModelo2Atendimento(direto);
        return;
    }
    PedidoLaudoAIH pedido;
    pedido.direto = direto;
    // With the parameter off, `pedido` keeps its default answers. The questions come before the
    // called function creates its guard, so the company has not been changed while they are open.
    if (ligado("CodigoProcSolAIH")) {
        pedido.MostraCampo = ui::Dialogs::ask(QStringLiteral("Exibir Procedimento Solicitado?")) ? 1 : 0;
        pedido.datasHoras = ui::Dialogs::ask(QStringLiteral("Preencher Datas/Horas?"));
    }
    ImprimeFichaInterSUSpeAtendimento(pedido);
}

void ImprimeFichaInterSUSAtendimento(bool direto)
{
    const WS_UNIDADE::NaEmpresaDoPlano naEmpresa;
    Ficha_InterSUS().Imprime(direto);
}

void ImprimeMudancaProcedimentoAtendimento(bool direto)
{
    const WS_UNIDADE::NaEmpresaDoPlano naEmpresa;
    // Read after the guard exists, so it is the state of the plan's company that picks the layout.
    const QString uf = empresa("UF");
    if (uf != QLatin1String("GO")) {
        TFicha_InterSUSLaudo& f = Ficha_InterSUSLaudo();
        // The professional is switched off only for "PE".
        f.profissional = uf != QLatin1String("PE");
        f.MostraCampo = false;
        if (ligado("CodigoProcSolAIH")) {
            f.MostraCampo = ui::Dialogs::ask(QStringLiteral("Exibir Procedimento Solicitado?"));
            f.dataSolicitacao = ui::Dialogs::ask(QStringLiteral("Preencher Datas/Horas?"));
        }
        AjustaPaginaRelatorio(f, QString());
        f.Imprime(direto);
    } else {
        TFicha_InterSUSLaudo2& f = Ficha_InterSUSLaudo2();
        // The "GO" layout asks this whatever CodigoProcSolAIH says, and it has no question about
        // dates.
        f.MostraCampo = ui::Dialogs::ask(QStringLiteral("Exibir Procedimento Solicitado?"));
        AjustaPaginaRelatorio(f, QString());
        f.Imprime(direto);
    }
    TFicha_InterSUSLaudo1& c = Ficha_InterSUSLaudo1();
    // The continuation sheet follows either layout and takes its date setting straight from the
    // parameter, not from the answer given above.
    c.dataSolicitacao = ligado("CodigoProcSolAIH");
    AjustaPaginaRelatorio(c, QString());
    c.Imprime(direto);
}

void AdicionaRelatoriosSUS(report::CompositeReport& composto)
{
    TFicha_InterSUSLaudo& f = Ficha_InterSUSLaudo();
    AjustaPaginaRelatorio(f, QString());
    // The sheets are prepared here instead of printed, each one before it is added, because the
    // composite does the printing.
    f.Prepara();
    composto.add(f);
    TFicha_InterSUSLaudo1& c = Ficha_InterSUSLaudo1();
    AjustaPaginaRelatorio(c, QString());
    c.Prepara();
    composto.add(c);
}

void ImprimeCapaProntuarioAtendimento()
{
    QString ala, leito;
    impint::alaELeitoDoLeito(ala, leito);
    ImprimeCapaInterna(valorCps("CODIGOCPS").toInt(), ala, leito);
}
