// The guide number as the consultation guide prints it, by plan kind and layout, and the
// company's CNPJ or CPF punctuated.
#include <gtest/gtest.h>

#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "platform/db/EngineError.h"

namespace {

// One row of the table below. nome goes into the failure message, so a failing case can be told
// from others of the same kind.
struct CasoNumero {
    const char* nome;
    DadosNumeroGuia dados;
    VarianteNumeroGuia variante;
    QString esperado;
};

// codigocps is fixed at 250, so an expected 250 means the stored number was passed over, and 1250
// is that 250 plus the 1000 of somaGuia.
DadosNumeroGuia numero(int tipo, const QString& aGuia, const QString& codcred = {}, const QVariant& soma = {},
                      const QString& unimed = {}, const QString& conab = {}, bool mensagem = false)
{
    DadosNumeroGuia d;
    d.tipoConvenio = tipo;
    d.aGuia = aGuia;
    d.codigocps = 250;
    d.codcred = codcred;
    d.somaGuia = soma;
    d.numeraGuiaUnimed = unimed;
    d.numeraGuiaConab = conab;
    d.mensagemAutorizacao = mensagem;
    return d;
}

TEST(NumeroGuiaImpresso, formaPeloTipoDeConvenio)
{
    using V = VarianteNumeroGuia;
    // Kind 3 pads codcred to 11 characters and the number to 8 digits. Kind 12 writes 42 as
    // 000000042 and appends 100; kind 21 puts 7788 before 00000042. Kind 20 starts with the
    // leading digits of codcred and ends in the number padded to 9. The layout matters too: kind
    // 18 without a number stays blank in 3.00.01 but gives 250 in the older one.
    const QList<CasoNumero> casos = {
        {"kind 3 contracted form", numero(3, "42", "12345", {}, "0"), V::Consulta030001, "12345      00000042"},
        {"kind 3 contracted form, older", numero(3, "42", "12345", {}, "0"), V::ConsultaAntiga, "12345      00000042"},
        {"kind 3 not a number", numero(3, "A42", "12345", {}, "0"), V::Consulta030001, "A42"},
        {"kind 3 prefix not 0", numero(3, "", "12345", {}, "163"), V::Consulta030001, "250"},
        {"kind 17 key", numero(17, "42"), V::Consulta030001, "250"},
        {"kind 12", numero(12, "42"), V::Consulta030001, "000000042100"},
        {"kind 12 not a number", numero(12, "X-1"), V::Consulta030001, "X-1"},
        {"kind 2", numero(2, "42"), V::Consulta030001, "000000042"},
        {"kind 18 empty", numero(18, ""), V::Consulta030001, ""},
        {"kind 18 empty, older", numero(18, ""), V::ConsultaAntiga, "250"},
        {"kind 20", numero(20, "42", "1234567890"), V::Consulta030001, "12345678912000000042"},
        {"kind 21", numero(21, "42", {}, {}, {}, "7788"), V::Consulta030001, "778800000042"},
        {"other kind", numero(9, "42"), V::Consulta030001, "42"},
        {"other kind, empty", numero(9, ""), V::Consulta030001, "250"},
        {"authorization message, older", numero(9, "42", {}, {}, {}, {}, true), V::ConsultaAntiga, "250"},
        {"authorization message, 3.00.01", numero(9, "42", {}, {}, {}, {}, true), V::Consulta030001, "42"},
        {"plan addition", numero(2, "42", {}, 1000), V::Consulta030001, "1250"},
        {"plan addition, older", numero(12, "42", {}, 1000), V::ConsultaAntiga, "1250"},
    };
    for (const CasoNumero& c : casos)
        EXPECT_EQ(NumeroGuiaImpresso(c.dados, c.variante), c.esperado) << c.nome;
}

TEST(NumeroGuiaImpresso, numeroQueNaoEhInteiroParaAImpressao)
{
    // These kinds need a whole number, so 12A raises DataError, whereas kinds 3 and 12 above print
    // such text unchanged.
    for (int tipo : {2, 18, 20, 21})
        EXPECT_THROW(NumeroGuiaImpresso(numero(tipo, "12A", "123"), VarianteNumeroGuia::Consulta030001), db::DataError) << tipo;
}

TEST(NumeroGuiaImpresso, cnpjOuCpfPontuado)
{
    // Eleven digits take the CPF mask 3-3-3-2, fourteen the CNPJ mask 2-3-3-4-2.
    EXPECT_EQ(PontuaCNPJ(QStringLiteral("12345678901")), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(PontuaCNPJ(QStringLiteral("12345678000195")), QStringLiteral("12.345.678/0001-95"));
}

}  // namespace
