/*
 * Connects the bed board, the transfer summary and the attendance record to the lists, maps,
 * labels and cards they print. The hooks mostly share one pattern: take the report's shared
 * instance, set what it should print, then show it. Settings have to come before the show call, as
 * the report reads them while printing. SetorDoAtendimento supplies the bed name when the card is
 * asked for from the record and not from the board.
 */
#include "billing/internacao/xLigaImpressosLeito.h"

#include "billing/internacao/xDadosComparecimento.h"
#include "billing/internacao/xEtiqueta3.h"
#include "billing/internacao/xEtiquetaLeito.h"
#include "billing/internacao/xEtiquetaUTI.h"
#include "printing/xImpressoInternacao.h"
#include "billing/internacao/xListaPacDepInt.h"
#include "billing/internacao/xMapaDesocupacao.h"
#include "billing/internacao/xRelSinteseTransf.h"
#include "billing/internacao/xTermo_AcomDiferenciada1.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/beds/xOcupLeito.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Modal.h"
#include "reception/record/xGanchosCadCPS.h"

QString SetorDoAtendimento(int codigocps)
{
    // Date and hour are sorted together: of two moves on one day, at 08:00 and 14:30, the second
    // is used. The inner join passes over moves whose bed is not in LEITOS.
    return db::scalar(*Dados->conexoes().Fatura,
                      QStringLiteral("SELECT FIRST 1 LEITOS.A_NOME FROM INTER4 JOIN LEITOS ON (LEITOS.LEITO = INTER4.LEITO) "
                                     "WHERE INTER4.CODIGOINT = :CPS ORDER BY INTER4.DATA DESC, INTER4.HORA DESC"),
                      {{QStringLiteral("CPS"), codigocps}}, Dados->conexoes().TransFatura)
        .toString();
}

void LigaImpressosLeito()
{
    GanchosOcupLeito& leito = Ganchos_OcupLeito();
    leito.ListaInternados = [](const QString& ordem, const QString& grupo, bool exibirProfissional, bool imprimir) {
        // The instance is shared, so source, day, order, group and second column are all set on
        // each call; one left out would keep its value from an earlier print.
        TListaPacDepInt& lista = TListaPacDepInt::Instancia();
        lista.fonte = TListaPacDepInt::Fonte::OcupLeito2020;
        lista.dia = QDate::currentDate();
        lista.DefineDoQuadro(ordem, grupo);
        lista.exibirProfissional = exibirProfissional;
        MostraImpressaoInternacao(lista, imprimir);
    };
    leito.MapaLeitosVagos = [] {
        TMapaDesocupacao& mapa = TMapaDesocupacao::Instancia();
        MostraImpressaoInternacao(mapa);
    };
    leito.EtiquetaLeito = [](const QString& nomeLeito) {
        TEtiquetaLeito& cartao = TEtiquetaLeito::Instancia();
        cartao.setor = nomeLeito;
        cartao.Mostra();
    };
    leito.EtiquetaUTI = [](const DadosEtiquetaInternado& dados) {
        TEtiquetaUTI& etiquetas = TEtiquetaUTI::Instancia();
        etiquetas.dados = dados;
        MostraImpressaoInternacao(etiquetas);
    };
    leito.EtiquetaIdentificacao = [](const DadosEtiquetaInternado& dados, const QString& idade) {
        MostraEtiqueta3Internado(dados, idade);
    };
    Ganchos_SinteseTransf().Sintese = [](bool direto) {
        TRelSinteseTransf& sintese = TRelSinteseTransf::Instancia();
        // The report works on the dataset of the transfer summary form, which keeps ownership;
        // here it is only borrowed.
        db::DataSet* historico = TSinteseTransf::Instancia().Inter4.get();
        sintese.Prepara(historico);
        MostraImpressaoInternacao(sintese, direto);
    };
    Ganchos_CadCPS().EtiquetaLeito = [](RegistroAtendimento&) {
        TEtiquetaLeito& cartao = TEtiquetaLeito::Instancia();
        // The record passed to the hook is not used: the attendance number is read from the shared
        // CPS1 dataset, at the row it stands on.
        cartao.setor = SetorDoAtendimento(impresso_internacao::texto(*Dados->CPS1, "CODIGOCPS").toInt());
        cartao.Mostra();
    };
    Ganchos_CadCPS().Etiqueta3 = [](RegistroAtendimento&) { MostraEtiqueta3Ambulatorio(); };
    Ganchos_CadCPS().DeclaracaoComparecimento = [](RegistroAtendimento&) {
        TDadosComparecimento dados;
        // Cancelling leaves before the shared term is touched, so nothing is filled or shown.
        if (!ui::Modal::accepted(dados))
            return;
        TTermo_AcomDiferenciada1& termo = TTermo_AcomDiferenciada1::Instancia();
        // The answers must reach the term before it is shown; the question dialog itself ends with
        // this hook.
        dados.Preenche(termo);
        MostraImpressaoInternacao(termo);
    };
}
