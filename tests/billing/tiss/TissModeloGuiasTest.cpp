/*
 * Exercises the guide model classes in memory: the values a new object starts with, what Assign
 * copies and what it leaves, and which XML element an identification number is written in. The
 * first test walks a table of named lambdas, each building its own objects, so no row depends on
 * another. The others check that Assign raises EConvertError on a wrong or null source, and that
 * the element is picked from the text exactly as stored, blanks and punctuation included.
 */
#include "billing/tiss/xDEzuvUDU.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
namespace WS_UNIDADE {

// Both numbers have correct check digits, which the element choice depends on: with 82 instead of
// 81 at its end, the first is written as an operator code in the identification test below.
const char* kCnpj = "11222333000181";
const char* kCpf = "52998224725";

// One row of the table: nome is printed when vale returns false. A row joins its conditions with
// &&, so a failure names the row but not the field that differed.
struct Caso {
    const char* nome;
    std::function<bool()> vale;
};

TEST(TissModeloGuias, defaultsCopiesAndSeparateRoots)
{
    const Caso casos[] = {
        {"TbeneficiarioDados atendimentoRN N", [] { return TbeneficiarioDados().atendimentoRN == QLatin1String("N"); }},
        {"Tbeneficiario atendimentoRN N", [] { return Tbeneficiario().atendimentoRN == QLatin1String("N"); }},
        {"TsolicitacaoOdontologia atendimentoRN empty", [] { return TsolicitacaoOdontologia().atendimentoRN.isEmpty(); }},
        {"Tdeclaracoes indicadorDORN N", [] { return Tdeclaracoes().indicadorDORN == QLatin1String("N"); }},
        {"TsituacaoInicial indicators boNone",
         [] {
             const TsituacaoInicial s;
             return s.doencaPeriodontal == boNone && s.alteracaoTecidoMole == boNone;
         }},
        {"TprocedimentosExecutadosOdonto autorizado boNone", [] { return TprocedimentosExecutadosOdonto().autorizado == boNone; }},
        {"TcabecalhoGuia starts empty",
         [] {
             const TcabecalhoGuia c;
             return c.registroANS.isEmpty() && c.numeroGuiaPrestador.isEmpty() && c.guiaPrincipal.isEmpty();
         }},
        {"SIB transaction starts at 0, kind SIB",
         [] {
             // Checks the stored kind and its text together: the static getTipoTransacao has to
             // turn the default SIB into "SIB".
             const TidentificacaoTransacaoSIB t;
             return t.sequencialTransacao == 0 && t.tipoTransacao == SIB &&
                    TidentificacaoTransacaoSIB::getTipoTransacao(t.tipoTransacao) == QLatin1String("SIB");
         }},
        {"TcabecalhoGuia from a plain header keeps guiaPrincipal",
         [] {
             // The source is a TguiaCabecalho, not a TcabecalhoGuia. Assign accepts it and copies
             // registroANS and numeroGuiaPrestador, and the P0 already in the target has to
             // survive.
             TguiaCabecalho fonte;
             fonte.registroANS = QStringLiteral("5711");
             fonte.numeroGuiaPrestador = QStringLiteral("G1");
             TcabecalhoGuia alvo;
             alvo.guiaPrincipal = QStringLiteral("P0");
             alvo.Assign(&fonte);
             return alvo.registroANS == QLatin1String("5711") && alvo.numeroGuiaPrestador == QLatin1String("G1") &&
                    alvo.guiaPrincipal == QLatin1String("P0");
         }},
        {"TcabecalhoGuia from a TcabecalhoGuia takes guiaPrincipal",
         [] {
             // With a source of the target's own class, P1 replaces P0. Together with the row
             // above, this shows that the source's class decides whether guiaPrincipal is touched.
             TcabecalhoGuia fonte, alvo;
             fonte.guiaPrincipal = QStringLiteral("P1");
             alvo.guiaPrincipal = QStringLiteral("P0");
             alvo.Assign(&fonte);
             return alvo.guiaPrincipal == QLatin1String("P1");
         }},
        {"TsolicitacaoInternacao keeps its hipotesesDiagnosticas",
         [] {
             // Assign on this class copies everything checked here except hipotesesDiagnosticas.
             // The target starts with B99 and 9 and the source with A00, so a copied diagnosis
             // would show. A caller that wants the diagnosis in the copy has to set it on the
             // target itself.
             TsolicitacaoInternacao fonte, alvo;
             fonte.registroANS = QStringLiteral("5711");
             fonte.dadosBeneficiario.nomeBeneficiario = QStringLiteral("ANA");
             fonte.hipotesesDiagnosticas.diagnosticoCID = QStringLiteral("A00");
             alvo.hipotesesDiagnosticas.diagnosticoCID = QStringLiteral("B99");
             alvo.hipotesesDiagnosticas.indicadorAcidente = QStringLiteral("9");
             alvo.Assign(&fonte);
             return alvo.registroANS == QLatin1String("5711") &&
                    alvo.dadosBeneficiario.nomeBeneficiario == QLatin1String("ANA") &&
                    alvo.hipotesesDiagnosticas.diagnosticoCID == QLatin1String("B99") &&
                    alvo.hipotesesDiagnosticas.indicadorAcidente == QLatin1String("9");
         }},
        {"an enclosing request keeps its admission's hipotesesDiagnosticas too",
         [] {
             // The exception also holds when the admission is copied as part of a larger request.
             // "obs" arriving in the target proves the nested admission was copied, so B99 is not
             // there merely because the whole admission was skipped.
             TsolicitacaoProcedimento fonte, alvo;
             fonte.solicitacaoInternacao.observacao = QStringLiteral("obs");
             fonte.solicitacaoInternacao.hipotesesDiagnosticas.diagnosticoCID = QStringLiteral("A00");
             alvo.solicitacaoInternacao.hipotesesDiagnosticas.diagnosticoCID = QStringLiteral("B99");
             alvo.Assign(&fonte);
             return alvo.solicitacaoInternacao.observacao == QLatin1String("obs") &&
                    alvo.solicitacaoInternacao.hipotesesDiagnosticas.diagnosticoCID == QLatin1String("B99");
         }},
        {"TguiaSP_SADT copies procedure, team member and other expense by content",
         [] {
             TguiaSP_SADT fonte, alvo;
             fonte.cabecalhoGuia.guiaPrincipal = QStringLiteral("P1");
             fonte.procedimentosExecutados.procedimento.codigoProcedimento = QStringLiteral("10101012");
             fonte.procedimentosExecutados.equipeSadt.codProfissional = QStringLiteral("777");
             fonte.outrasDespesas.servicosExecutados.codigoProcedimento = QStringLiteral("900");
             fonte.outrasDespesas.servicosExecutados.quantidadeExecutada = util::Currency::fromInteger(3);
             alvo.Assign(&fonte);
             // Changing the source after the copy tells a copy from shared sub-objects: if the two
             // guides shared a procedure, team member or expense, the target would now read
             // "mudou" instead of 10101012, 777 or 900.
             fonte.procedimentosExecutados.procedimento.codigoProcedimento = QStringLiteral("mudou");
             fonte.procedimentosExecutados.equipeSadt.codProfissional = QStringLiteral("mudou");
             fonte.outrasDespesas.servicosExecutados.codigoProcedimento = QStringLiteral("mudou");
             return alvo.cabecalhoGuia.guiaPrincipal == QLatin1String("P1") &&
                    alvo.procedimentosExecutados.procedimento.codigoProcedimento == QLatin1String("10101012") &&
                    alvo.procedimentosExecutados.equipeSadt.codProfissional == QLatin1String("777") &&
                    alvo.outrasDespesas.servicosExecutados.codigoProcedimento == QLatin1String("900") &&
                    alvo.outrasDespesas.servicosExecutados.quantidadeExecutada == util::Currency::fromInteger(3);
         }},
        {"webserviceTISS.cancelaGuia is not mensagemTISS's",
         [] {
             // DEzuvUDU holds two cancellation objects of the same class, one for the web service
             // and one for the message file. Filling the first with 42 and 7 must leave the second
             // empty, so code that needs both has to fill both.
             DEzuvUDU tiss;
             tiss.webserviceTISS.cancelaGuia.guiaCancelamento.numeroProtocolo = QStringLiteral("42");
             tiss.webserviceTISS.cancelaGuia.guiaCancelamento.guiasCancelamento.numeroGuiaPrestador = QStringLiteral("7");
             const TguiaCancelamento& arquivo = tiss.mensagemTISS.prestadorParaOperadora.cancelaGuia.guiaCancelamento;
             return arquivo.numeroProtocolo.isEmpty() && arquivo.guiasCancelamento.numeroGuiaPrestador.isEmpty();
         }},
    };
    // EXPECT_TRUE lets the loop go on after a failure, so one run reports every row that is wrong.
    for (const Caso& c : casos)
        EXPECT_TRUE(c.vale()) << c.nome;
}

TEST(TissModeloGuias, assignFromAnotherClassRaisesAndKeepsTheTarget)
{
    // Both classes have a registroANS, yet that doesn't make them assignable: Assign goes by
    // class, not by matching field names. A refused call must leave no partial copy, so 5711 is
    // still there after both attempts.
    TsolicitacaoInternacao alvo;
    alvo.registroANS = QStringLiteral("5711");
    const TguiaCabecalho outro;
    EXPECT_THROW(alvo.Assign(&outro), EConvertError);
    // A null source raises the same EConvertError as a wrong class, so a caller needs only one
    // handler for both.
    EXPECT_THROW(alvo.Assign(nullptr), EConvertError);
    EXPECT_EQ(alvo.registroANS, "5711");
    // TcabecalhoGuia takes two source classes, as the table above shows, but an admission request
    // is neither of them.
    TcabecalhoGuia cabecalho;
    EXPECT_THROW(cabecalho.Assign(&alvo), EConvertError);
}

// A stored value and the element each class is expected to write it in. The columns differ because
// the classes don't share the same elements: a valid CNPJ is an operator code for a team member,
// and a valid CPF is an operator code for a place.
struct Identificacao {
    const char* valor;
    const char* contratado;   // TcontratadoDados and TdadosExecutante
    const char* equipe;       // TidentEquipe
    const char* local;        // TlocalContratado
};

TEST(TissModeloGuias, identificationElementsTestTheStoredValue)
{
    // The last three rows each spoil a valid number in one way: a wrong check digit (82 for 81),
    // punctuation, and a leading blank. All three fall back to the operator code in every class,
    // because the value is tested without being tidied first.
    const Identificacao casos[] = {
        {kCnpj, "cnpjContratado", "codigoPrestadorNaOperadora", "cnpjLocalExecutante"},
        {kCpf, "cpfContratado", "cpfContratado", "codigoNaOperadora"},
        {"11222333000182", "codigoPrestadorNaOperadora", "codigoPrestadorNaOperadora", "codigoNaOperadora"},
        {"11.222.333/0001-81", "codigoPrestadorNaOperadora", "codigoPrestadorNaOperadora", "codigoNaOperadora"},
        {" 52998224725", "codigoPrestadorNaOperadora", "codigoPrestadorNaOperadora", "codigoNaOperadora"},
    };
    // The value goes into the expected line untouched, so for " 52998224725" the blank must still
    // be there inside the element. These four methods do not trim, unlike the SIB one tested
    // below.
    const auto linha = [](const char* elemento, const char* valor) {
        return QStringLiteral("<ans:%1>%2</ans:%1>\r\n").arg(QLatin1String(elemento), QLatin1String(valor));
    };
    for (const Identificacao& c : casos) {
        SCOPED_TRACE(c.valor);
        TcontratadoDados contratado;
        contratado.identificacaoContratado = QLatin1String(c.valor);
        EXPECT_EQ(contratado.getIdentificacaoContratado(), linha(c.contratado, c.valor));
        TdadosExecutante executante;
        executante.identificadorContratado = QLatin1String(c.valor);
        EXPECT_EQ(executante.getIdentificacaoContratado(), linha(c.contratado, c.valor));
        TidentEquipe equipe;
        equipe.codProfissional = QLatin1String(c.valor);
        EXPECT_EQ(equipe.getCodProfissional(), linha(c.equipe, c.valor));
        TlocalContratado local;
        local.codigoContratado = QLatin1String(c.valor);
        EXPECT_EQ(local.getCodigoContratado(), linha(c.local, c.valor));
    }
}

TEST(TissModeloGuias, sibProviderIsACnpjOrAnAnsRegistration)
{
    TidentificacaoPrestadorSIB p;
    // A decoy: the registroANS element must be filled from identificacaoPrestador, so 999999
    // appears in none of the expected lines.
    p.registroANS = QStringLiteral("999999");
    p.identificacaoPrestador = QLatin1String(kCnpj);
    EXPECT_EQ(p.getIdentificacaoPrestador(), QStringLiteral("<cnpj>11222333000181</cnpj>\r\n"));
    // Blanks are dropped only when the value is written, after the element has been chosen. The
    // leading zeros stay, since the registration is handled as text and not as a number.
    p.identificacaoPrestador = QStringLiteral(" 005711 ");
    EXPECT_EQ(p.getIdentificacaoPrestador(), QStringLiteral("<registroANS>005711</registroANS>\r\n"));
    // The check reads the value as stored: blanks around a CNPJ make it a registration.
    p.identificacaoPrestador = QStringLiteral(" 11222333000181");
    EXPECT_EQ(p.getIdentificacaoPrestador(), QStringLiteral("<registroANS>11222333000181</registroANS>\r\n"));
}

}  // namespace WS_UNIDADE
}  // namespace
