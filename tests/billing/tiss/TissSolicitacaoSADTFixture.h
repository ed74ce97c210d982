// The SP/SADT authorization request as the attendance record fills it, for the tests of
// the request and of the annexes it carries.
#pragma once

#include "TissFixture.h"

#include <functional>

namespace tisstest {

// Fills just the request passed in. The message header, its transaction type and the schema
// version stay with the caller, as do the annexes.
inline void preencheSADT(TsolicitacaoSP_SADT& s)
{
    s.cabecalhoSolicitacao.registroANS = QStringLiteral("5711");
    s.cabecalhoSolicitacao.numeroGuiaPrestador = QStringLiteral("202677");
    s.dadosBeneficiario.numeroCarteira = QStringLiteral("0001234");
    s.dadosBeneficiario.nomeBeneficiario = QStringLiteral("José");
    s.dadosSolicitante.contratadoSolicitante.identificacaoContratado = QStringLiteral("11222333000181");
    s.dadosSolicitante.contratadoSolicitante.nomeContratado = QStringLiteral("Hospital");
    // A reference, so the assignments below land in the request itself; a copy would lose them.
    TcontratadoProfissionalDados& p = s.dadosSolicitante.profissionalSolicitante;
    p.nomeProfissional = QStringLiteral("Dra. Inês");
    p.conselhoProfissional = QStringLiteral("06");
    p.numeroConselhoProfissional = QStringLiteral("12345");
    p.UF = QStringLiteral("BA");
    p.CBOS = QStringLiteral("225125");
    s.caraterAtendimento = QStringLiteral("1");
    s.dataSolicitacao = QDate(2026, 12, 16);
    s.indicacaoClinica = QStringLiteral("cefaléia");
    s.procedimentosSolicitados.procedimento.codigoTabela = QStringLiteral("22");
    s.procedimentosSolicitados.procedimento.codigoProcedimento = QStringLiteral("40301630");
    s.procedimentosSolicitados.procedimento.descricaoProcedimento = QStringLiteral("Hemograma - Clínica");
    // One procedure requested twice, not two procedures: the writing helper below emits a single
    // procedure entry.
    s.procedimentosSolicitados.quantidadeSolicitada = 2;
    // The same provider requests and executes, so a search for this number or for the name can
    // match in either block. Tests should include the surrounding element.
    s.dadosExecutante.identificadorContratado = QStringLiteral("11222333000181");
    s.dadosExecutante.nomeContratado = QStringLiteral("Hospital");
    s.dadosExecutante.CNES = QStringLiteral("1234567");
    s.tipoEtapaAutorizacao = QStringLiteral("1");
}

// The SOAP request with its SP/SADT request, in the attendance record's order; `anexo`
// writes what goes between the executing party and the request's closing.
inline void escreveSolicitacaoSADT(DEzuvUDU& tiss, const std::function<void()>& anexo = {})
{
    // Fill the records and set the file name first, since this function only calls the writer.
    // Nothing is returned; the result is the file that WSfecha completes.
    tiss.WSabre();
    tiss.WSabreSolicitacaoProcedimentoWS();
    tiss.WSgeraCabecalho();
    tiss.WSabreSolicitacaoProcedimento();
    tiss.WSabreSolicitacaoSADT();
    tiss.WSgeraCabecalhoSADT();
    tiss.WSgeraBeneficiarioSADT();
    tiss.WSgeraSolicitanteSADT();
    tiss.WSgeraDadosSolicitacaoSADT();
    tiss.WSabreProcedimentosSolicitadosSADT();
    tiss.WSgeraProcedimentoSADT();
    tiss.WSfechaProcedimentosSolicitadosSADT();
    tiss.WSgeraDadosExecutanteSADT();
    // The default argument is an empty function, and calling one throws std::bad_function_call.
    if (anexo)
        anexo();
    // The four closings mirror the openings in reverse, from the SP/SADT request out to the
    // envelope; swapping two would cross the tags.
    tiss.WSfechaSolicitacaoSADT();
    tiss.WSfechaSolicitacaoProcedimento();
    tiss.WSfechaSolicitacaoProcedimentoWS();
    tiss.WSfecha();
}

}  // namespace tisstest
