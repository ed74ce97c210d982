// The reception's sheet and the obstetric emergency sheet: the bar code read back, the
// biometry box, the guide, the emergency warning and the obstetric boxes.
#include "FichasFixture.h"
#include "printing/sheets/xBlocosFicha.h"
#include "consultation/fichas/xFicha_CPS.h"
#include "core/xRotinasDatas.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"

namespace fichacpstest {
namespace {

using fichastest::FichasTest;

class FichaCPS : public FichasTest {};

TEST_F(FichaCPS, codigoDeBarrasComDigitoVerificador)
{
    // The number is padded to 12 digits and a check digit is added, as in EAN-13. For 900 the 9
    // stands in tenth place with weight 3, which makes 27, and 3 completes it to 30.
    EXPECT_EQ(CodigoBarrasAtendimento(900), "0000000009003");
    atendimento({});
    TFicha_CPS f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    if (!tem("zbarimg"))
        GTEST_SKIP() << "zbarimg missing";
    // The comparison is with a whole list, so a second bar code on the pages would fail too.
    EXPECT_EQ(codigos(f.document()), QStringList{CodigoBarrasAtendimento(kAtendimento)});

    TFicha_CPSJq q;
    q.codigocps = kAtendimento;
    ASSERT_TRUE(q.Prepara());
    // The obstetric sheet must carry the same number as the reception's sheet for the same
    // attendance.
    EXPECT_EQ(codigos(q.document()), QStringList{"0000000009003"});
}

TEST_F(FichaCPS, biometriaEGuiaPeloConvenio)
{
    parametroSistema("CONVENIO3", "ExibirInfoBiometria", "S");
    // The attendances differ just in the guide number. With the setting made for CONVENIO3, the
    // guide that begins with 3 gets the biometry box and the other two do not.
    const struct {
        const char* guia;
        bool caixa;
    } casos[] = {{"1001234", false}, {"2009876", false}, {"3005555", true}};
    int n = 930;
    for (const auto& c : casos) {
        atendimento({{"A_GUIA", c.guia}, {"AUTORIZA", "AUT9"}}, ++n);
        TFicha_CPS f;
        f.codigocps = n;
        ASSERT_TRUE(f.Prepara());
        EXPECT_EQ(f.caixaBiometria->enabled, c.caixa) << c.guia;
        EXPECT_EQ(texto(f.document()).contains("Sem Biometria"), c.caixa) << c.guia;
        EXPECT_TRUE(texto(f.document()).contains(c.guia));
    }
    // The agreement now hides the guide. The last attendance of the loop, 932, printed its number
    // a moment ago and is reused, so the change can only come from MOSTRAGUIA.
    convenio({{"MOSTRAGUIA", "1"}}, kConvenio);
    TFicha_CPS f;
    f.codigocps = n;
    ASSERT_TRUE(f.Prepara());
    EXPECT_FALSE(texto(f.document()).contains("AUT9"));
    EXPECT_FALSE(f.campos.valores["GUIA"]->enabled);
    EXPECT_FALSE(f.campos.valores["AUTORIZA"]->enabled);
}

TEST_F(FichaCPS, avisoDeEmergenciasRecentes)
{
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CLI"}, {"NOME", "CLINICA"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "PED"}, {"NOME", "PEDIATRIA"}});
    // The warning looks back 30 days from the present, so the date is computed; a fixed one would
    // drop out of the period as time passes.
    const QDate dia = QDate::currentDate().addDays(-2);
    // Three emergencies give two lines: the two of CLI on the same day are merged, and PED has its
    // own.
    atendimento({{"CODIGOPLA", 2}, {"ESPECIALIDADE", "CLI"}, {"A_DATAFAT", dia}}, 801);
    atendimento({{"CODIGOPLA", 2}, {"ESPECIALIDADE", "CLI"}, {"A_DATAFAT", dia}}, 802);
    atendimento({{"CODIGOPLA", 2}, {"ESPECIALIDADE", "PED"}, {"A_DATAFAT", dia}}, 803);
    atendimento({});
    TFicha_CPS f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    const QString d = dia.toString("dd/MM/yyyy");
    EXPECT_EQ(f.emergencias->lines,
              (QStringList{QString::fromUtf8("Atenção paciente possui atend. de emerg nos últ 30 dias"), "CLI-" + d, "PED-" + d}));
}

TEST_F(FichaCPS, obstetricaSemAvaliacaoDepoisDeUmaObstetrica)
{
    atendimento({{"ATENDIMENTO", "CONTRACOES"}}, 940);
    // This attendance has no CPSPARTO row. Printed right after one that has, it must show empty
    // boxes and not the marks of the previous sheet.
    atendimento({{"ATENDIMENTO", "DOR"}}, 941);
    support::insertRow(db(), "CPSPARTO", {{"CODIGOCPS", 940}, {"AVALIACAO", "O"}, {"INTERNAR", "S"}});
    TFicha_CPSJq f;
    f.codigocps = 940;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.avaliacao->caption, "[   ] Clinica               [ X ] Obstetrica");
    EXPECT_TRUE(f.condutas["INTERNAR"]->caption.startsWith("[ X ] "));
    f.codigocps = 941;
    ASSERT_TRUE(f.Prepara());
    // Without an assessment both boxes have six blanks inside. The unmarked box of an assessed
    // attendance, above, has three.
    EXPECT_EQ(f.avaliacao->caption, "[      ] Clinica               [      ] Obstetrica");
    EXPECT_TRUE(f.condutas["INTERNAR"]->caption.startsWith("[   ] "));
    // A digit is printed together with its name and a letter gives the name alone. An unknown code
    // gives an empty text.
    EXPECT_EQ(CorRacaFicha("5"), "5-INDIGENA");
    EXPECT_EQ(CorRacaFicha("I"), "INDIGINA");
    EXPECT_EQ(CorRacaFicha("X"), "");
}

}  // namespace
}  // namespace fichacpstest

namespace fichacpstest {
namespace {

TEST_F(FichaCPS, fichaOncologicaIdadeCompletaECor)
{
    db::exec(db(), "UPDATE PACIENTE SET COR = '5' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    atendimento({{"A_CID", "C50"}});
    support::insertRow(db(), "CPSONCO", {{"INDICE", 70}, {"CODIGOCPS", kAtendimento}, {"CODIGOPAC", kPaciente},
                                         {"PRIMEIRA", "P"}, {"QUEIXAP", "NODULO MAMA"}, {"PESO", 61.5}});
    TFicha_CPSOnco f;
    f.codigocps = kAtendimento;
    // The oncology record is chosen by its own INDICE, in addition to the attendance's code.
    f.indiceOnco = 70;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.campos.valor("COR"), "5-INDIGENA");
    // The patient was born on 10/05/1990 and the attendance is on 02/03/2026. The birthday has not
    // come yet that year, so the age is 35 and not 36.
    EXPECT_EQ(f.campos.valor("IDADE"), "35");
    EXPECT_EQ(f.campos.valor("PESO"), "61,5");
    const QString t = texto(f.document());
    EXPECT_TRUE(t.contains("NODULO MAMA"));
    EXPECT_TRUE(t.contains("Mod. Oncologia"));
    // With this setting the same field carries the age written out in full. Preparing the sheet
    // again is enough for the change to take effect.
    trocaParametro("idadecompleta", "S");
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.campos.valor("IDADE"), IdadeExtenso(QDate(2026, 3, 2), QDate(1990, 5, 10)));
    EXPECT_TRUE(f.campos.valor("IDADE").startsWith("35 Anos")) << f.campos.valor("IDADE").toStdString();
}

}  // namespace
}  // namespace fichacpstest
