// The SP/SADT guide's payer rules as tables: the guide number, the reduction factor and
// access-route letter, the Bradesco credential order, the normal-hours consultation, the
// requesting council, the material groups and the sort taken from the attendance record.
#include <QDate>
#include <QMap>
#include <gtest/gtest.h>

#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "billing/tiss_guides/xRegrasGuiaSADT.h"

namespace {

// cps defaults to 5123, so an expected 5123 marks the fallback to codigocps, and 6123 is 5123 plus
// a somaGuia of 1000.
DadosNumeroGuia numeroSADT(int tipo, const QString& aGuia, const QString& codcred = {}, const QVariant& soma = {},
                      const QString& unimed = {}, int cps = 5123)
{
    DadosNumeroGuia d;
    d.tipoConvenio = tipo;
    d.aGuia = aGuia;
    d.codigocps = cps;
    d.codcred = codcred;
    d.somaGuia = soma;
    d.numeraGuiaUnimed = unimed;
    return d;
}

TEST(NumeroGuiaSADT, formaPeloTipoDeConvenio)
{
    // The sum is applied over the form of the kind: kind 12 with 1000 gives 6123, not
    // 000000123400. Some results differ from the consultation variant: kind 12 appends 400 instead
    // of 100, and kind 3 with A42 falls back to 5123 instead of printing the text. A kind 3 prefix
    // of X is no error and leaves the plain 42. A number of blanks counts as missing, yet " 88 "
    // keeps its blanks when printed.
    const struct {
        const char* nome;
        DadosNumeroGuia dados;
        QString esperado;
    } casos[] = {
        {"sum last", numeroSADT(9, "77", {}, 1000), "6123"},
        {"sum over kind 12", numeroSADT(12, "123", {}, 1000), "6123"},
        {"kind 12", numeroSADT(12, "123"), "000000123400"},
        {"kind 12 not a number", numeroSADT(12, "12A"), "12A"},
        {"kind 12 without number", numeroSADT(12, ""), "5123"},
        {"kind 20", numeroSADT(20, "45", "123456789012"), "12345678922000000045"},
        {"kind 20 without number", numeroSADT(20, ""), ""},
        {"kind 20 credential not a number", numeroSADT(20, "45", "ABC"), "5123"},
        {"kind 3 contracted form", numeroSADT(3, "42", "12345", {}, "0"), "12345      00000042"},
        {"kind 3 without number", numeroSADT(3, "", "12345", {}, "0"), "5123"},
        {"kind 3 number not numeric", numeroSADT(3, "A42", "12345", {}, "0"), "5123"},
        {"kind 3 prefix not numeric", numeroSADT(3, "42", "12345", {}, "X"), "42"},
        {"kind 3 prefix not zero", numeroSADT(3, "42", "12345", {}, "163"), "42"},
        {"stored number", numeroSADT(9, " 88 "), " 88 "},
        {"no number", numeroSADT(9, "  "), "5123"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroGuiaImpresso(c.dados, VarianteNumeroGuia::SADT), c.esperado) << c.nome;
}

TEST(RegrasGuiaSADT, fatorEViaPorViaEspecialETipo)
{
    // With dhe "S" the route no longer sets the reduction: route 2 gives 30% for kind 9 instead of
    // 50%, and kinds 3, 4 and 32 print the full 130%, the last two as 1,3. With "N", route 1 gives
    // 70%, but in the older layout kind 9 gets it just when cbhpm is set. Kind 32 writes the
    // factor as a decimal with a comma, as in 0,7.
    const struct {
        LayoutSADT layout;
        int tipo;
        const char* dhe;
        const char* via;
        bool cbhpm;
        const char* fator;
    } casos[] = {
        {LayoutSADT::Tiss030001, 9, "N", "1", false, "70%"},
        {LayoutSADT::Antigo, 9, "N", "1", false, ""},
        {LayoutSADT::Antigo, 9, "N", "1", true, "70%"},
        {LayoutSADT::Antigo, 32, "N", "1", false, "0,7"},
        {LayoutSADT::Tiss030001, 9, "N", "4", false, "80%"},
        {LayoutSADT::Tiss030001, 32, "N", "4", false, "0,8"},
        {LayoutSADT::Tiss030001, 9, "N", "2", false, "50%"},
        {LayoutSADT::Antigo, 9, "N", "3", false, "50%"},
        {LayoutSADT::Tiss030001, 32, "N", "2", false, "0,5"},
        {LayoutSADT::Tiss030001, 9, "N", "0", false, ""},
        {LayoutSADT::Tiss030001, 9, "S", "2", false, "30%"},
        {LayoutSADT::Antigo, 3, "S", "2", false, "130%"},
        {LayoutSADT::Tiss030001, 4, "S", "0", false, "1,3"},
        {LayoutSADT::Antigo, 32, "S", "1", false, "1,3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FatorReducaoSADT(c.layout, c.tipo, QString::fromLatin1(c.dhe), QString::fromLatin1(c.via), c.cbhpm),
                  QString::fromLatin1(c.fator))
            << c.tipo << " " << c.dhe << c.via;
    // Routes 1, 3, 4 and 5 share the letter D. An unknown route such as 9 gives an empty text, the
    // same as no route at all.
    const QMap<QString, QString> letras{{"0", "U"}, {"1", "D"}, {"2", "M"}, {"3", "D"}, {"4", "D"}, {"5", "D"}, {"9", ""}, {"", ""}};
    for (auto it = letras.begin(); it != letras.end(); ++it) {
        EXPECT_EQ(LetraViaAcesso(it.key(), false), it.value()) << it.key().toStdString();
        // With the second argument true the letter is suppressed, whatever the route.
        EXPECT_EQ(LetraViaAcesso(it.key(), true), QString());
    }
}

TEST(RegrasGuiaSADT, credencialBradescoPrimeiraQueValeNaOrdem)
{
    // Every parameter has a value here, so the result of a row depends on the order of the rules
    // and not on what is configured.
    const QMap<QString, QString> parametros{{"bradescosadt", "SADT"}, {"bradescoemergencia", "EMG"},
                                            {"bradescolaboratorio", "LAB"}, {"bradescocooperado", "COOP"},
                                            {"bradescorx", "RX"}};
    // Stands in for the parameter lookup. QMap::value gives an empty string for a key it does not
    // hold, which the rule treats as no credential.
    auto leitor = [&](const QString& chave) { return parametros.value(chave); };
    // Rows are built to satisfy several rules at once. The first one has a consultation code, a 2
    // in the second field, a code in the laboratory range and "N", and still gives SADT. With the
    // principal code changed to 40301010 the 2 decides for EMG. With 1 in its place "N" decides
    // for COOP, and "S" lets the laboratory range through.
    const struct {
        const char* nome;
        LayoutSADT layout;
        AtendimentoCredencial a;
        const char* esperado;
    } casos[] = {
        {"consultation principal 3.00.01", LayoutSADT::Tiss030001, {"10101012", 2, "28010010", "N"}, "SADT"},
        {"consultation principal older", LayoutSADT::Antigo, {"00010014", 1, "", ""}, "SADT"},
        {"10101012 is no older principal", LayoutSADT::Antigo, {"10101012", 2, "", ""}, "EMG"},
        {"emergency before laboratory", LayoutSADT::Tiss030001, {"40301010", 2, "28010010", ""}, "EMG"},
        {"cooperated before laboratory", LayoutSADT::Tiss030001, {"40301010", 1, "28010010", "N"}, "COOP"},
        {"laboratory range", LayoutSADT::Tiss030001, {"40301010", 1, "28999999", "S"}, "LAB"},
        {"sadt range before rx", LayoutSADT::Tiss030001, {"40301010", 1, "21010050", ""}, "SADT"},
        {"rx", LayoutSADT::Antigo, {"40301010", 1, "32050011", ""}, "RX"},
        {"none", LayoutSADT::Tiss030001, {"40301010", 1, "40301010", ""}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CredencialBradesco(c.layout, c.a, leitor), QString::fromLatin1(c.esperado)) << c.nome;
    // A parameter without value is passed over.
    EXPECT_EQ(CredencialBradesco(LayoutSADT::Tiss030001, {"10101012", 1, "32050011", ""},
                                 [](const QString& chave) { return chave == QLatin1String("bradescorx") ? QStringLiteral("RX") : QString(); }),
              QStringLiteral("RX"));
}

TEST(RegrasGuiaSADT, horarioNormalDaConsulta)
{
    // The three times are the evening start of the special hours, their end in the morning, and
    // the Saturday hour from which they apply.
    const HorarioEspecial janela{QTime(19, 0), QTime(7, 0), QTime(12, 0)};
    // The weekday is derived from the date, so these must stay a real Wednesday, Saturday and
    // Sunday.
    const QDate quarta(2025, 3, 12), sabado(2025, 3, 15), domingo(2025, 3, 16);
    EXPECT_TRUE(HorarioNormalConsulta(janela, quarta, QTime(10, 0)));
    // Both weekday limits still count as normal: 07:00 and 19:00 pass, 06:59 does not.
    EXPECT_TRUE(HorarioNormalConsulta(janela, quarta, QTime(7, 0)));
    EXPECT_TRUE(HorarioNormalConsulta(janela, quarta, QTime(19, 0)));
    EXPECT_FALSE(HorarioNormalConsulta(janela, quarta, QTime(20, 0)));
    EXPECT_FALSE(HorarioNormalConsulta(janela, quarta, QTime(6, 59)));
    // Sunday is special at any hour tested against the weekday window, even at 10:00.
    EXPECT_FALSE(HorarioNormalConsulta(janela, domingo, QTime(10, 0)));
    EXPECT_TRUE(HorarioNormalConsulta(janela, sabado, QTime(11, 0)));
    // The Saturday limit is exclusive, unlike the weekday ones: 12:00 is already special.
    EXPECT_FALSE(HorarioNormalConsulta(janela, sabado, QTime(12, 0)));
}

TEST(RegrasGuiaSADT, despesasGruposConselhoEOrdem)
{
    EXPECT_EQ(DespesaDoTipo("T"), DespesaSADT::TaxasAlugueis);
    EXPECT_EQ(DespesaDoTipo("A"), DespesaSADT::TaxasAlugueis);
    EXPECT_EQ(DespesaDoTipo("G"), DespesaSADT::Gases);
    EXPECT_EQ(DespesaDoTipo("N"), DespesaSADT::Gases);
    EXPECT_EQ(DespesaDoTipo("D"), DespesaSADT::Diarias);
    // Types without a group of their own, the empty one included, fall to the procedures, so an
    // item with an odd type still lands in a box.
    for (const char* t : {"B", "C", "E", "H", "S", "X", ""})
        EXPECT_EQ(DespesaDoTipo(QString::fromLatin1(t)), DespesaSADT::Procedimentos) << t;
    // The same code changes group with the layout: 72000008 is OPME in 3.00.01 and a material in
    // the older one.
    EXPECT_EQ(GrupoMatMedDoCodigo(LayoutSADT::Tiss030001, "72000008"), GrupoMatMedSADT::Opme);
    EXPECT_EQ(GrupoMatMedDoCodigo(LayoutSADT::Antigo, "72000008"), GrupoMatMedSADT::Materiais);
    EXPECT_EQ(GrupoMatMedDoCodigo(LayoutSADT::Antigo, "72140011"), GrupoMatMedSADT::Medicamentos);
    // 72000002 and 72000008 differ in the last digit alone and land in different groups, so the
    // code cannot be judged by its prefix.
    EXPECT_EQ(GrupoMatMedDoCodigo(LayoutSADT::Tiss030001, "72000002"), GrupoMatMedSADT::Medicamentos);
    EXPECT_EQ(GrupoMatMedDoCodigo(LayoutSADT::Tiss030001, "72140046"), GrupoMatMedSADT::Materiais);
    // The unlisted code 99 gives CRM, the same as 01.
    const QMap<QString, QString> conselhos{{"01", "CRM"}, {"17", "CRO"}, {"03", "CREFITO"}, {"35", "CRP"}, {"05", "CRF"},
                                           {"21", "CFF"}, {"11", "CRB"}, {"36", "CRN"}, {"37", "CRBM"}, {"99", "CRM"}};
    for (auto it = conselhos.begin(); it != conselhos.end(); ++it)
        EXPECT_EQ(ConselhoSolicitante(it.key()), it.value()) << it.key().toStdString();
    // The whole text must match a known sort. A known column followed by more text, an unknown
    // column and an empty text each give CPS2.INDICE, so the items query still has an order.
    // Accepted sorts come back in capitals: Medicos.A_NOME becomes MEDICOS.A_NOME.
    const QMap<QString, QString> ordens{
        {"ORDER BY CPS2.INDICE", "ORDER BY CPS2.INDICE"},
        {"ORDER BY Medicos.A_NOME", "ORDER BY MEDICOS.A_NOME"},
        {"ORDER BY Servicos.A_NOME", "ORDER BY SERVICOS.A_NOME"},
        {"ORDER BY CPS2.DATA, CPS2.HORA", "ORDER BY CPS2.DATA, CPS2.HORA"},
        {"ORDER BY CPS2.VALOR", "ORDER BY CPS2.VALOR"},
        {"ORDER BY CPS2.VALOR; DELETE FROM CPS2", "ORDER BY CPS2.INDICE"},
        {"ORDER BY CPS2.NAOEXISTE", "ORDER BY CPS2.INDICE"},
        {"", "ORDER BY CPS2.INDICE"},
    };
    for (auto it = ordens.begin(); it != ordens.end(); ++it)
        EXPECT_EQ(OrdemItensSADT(it.key()), it.value()) << it.key().toStdString();
}

TEST(RegrasGuiaSADT, chavesDosHonorarios)
{
    // The fields are set by position: the first flag is the withheld fees, the second the zeroed
    // ones.
    const ChavesHonorarios nenhuma{}, retidos{true, false}, zerados{false, true};
    EXPECT_TRUE(ContaNoTotalProcedimentos(nenhuma, 3, "H"));
    EXPECT_FALSE(ContaNoTotalProcedimentos(retidos, 3, "H"));
    // Withheld fees leave the total for kinds 3 and 27 but not for kind 9, and touch type H while
    // type C still counts.
    EXPECT_FALSE(ContaNoTotalProcedimentos(retidos, 27, "H"));
    EXPECT_TRUE(ContaNoTotalProcedimentos(retidos, 9, "H"));
    EXPECT_TRUE(ContaNoTotalProcedimentos(retidos, 3, "C"));
    // Zeroed fees reach further within kind 3, where C drops out along with H, but leave kind 27
    // alone.
    EXPECT_FALSE(ContaNoTotalProcedimentos(zerados, 3, "C"));
    EXPECT_FALSE(ContaNoTotalProcedimentos(zerados, 3, "H"));
    EXPECT_TRUE(ContaNoTotalProcedimentos(zerados, 27, "H"));
}

}  // namespace

namespace {

TEST(RegrasGuiaSADT, codigoDoProdutoDaCassi)
{
    // Kind 5 gets a prefix on a code such as 0123: "1" under tiss3, giving 10123, and "1." under
    // cassi9, giving 1.0123. Code 9123 and kind 4 stay unchanged even with both flags set.
    const struct {
        int tipo;
        const char* codigo;
        bool tiss3, cassi9;
        const char* esperado;
    } casos[] = {
        {5, "0123", true, false, "10123"}, {5, "0123", false, true, "1.0123"}, {5, "0123", false, false, "0123"},
        {5, "9123", true, true, "9123"},   {4, "0123", true, true, "0123"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodigoMatMedCassi(c.tipo, QString::fromLatin1(c.codigo), c.tiss3, c.cassi9), QString::fromLatin1(c.esperado))
            << c.tipo << ' ' << c.codigo << ' ' << c.tiss3 << c.cassi9;
}

}  // namespace
