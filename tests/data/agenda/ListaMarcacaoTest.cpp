// What the appointment list shows per row and the corrections run when it opens.
#include <gtest/gtest.h>

#include "AgendaFixture.h"
#include "platform/db/EngineError.h"

using namespace agendatest;

namespace {

class ListaMarcacao : public AgendaTest {
protected:
    // Looks up Dados at each call, so it stays valid in the tests that destroy and recreate the
    // data module.
    db::DataSet& m() { return *Dados->Marcacao; }
};

TEST_F(ListaMarcacao, computedValuesOfEachRow)
{
    parametro(QStringLiteral("leitoemergencia"), QStringLiteral("S"));
    const qint64 pac = paciente(QStringLiteral("CARLOS LIMA"), QStringLiteral("M"), QDate(1980, 3, 1));
    db::exec(db(), QStringLiteral("UPDATE PACIENTE SET EMAIL = 'carlos@exemplo.com.br' WHERE CODIGOPAC = :P"), {{"P", pac}},
             Dados->conexoes().TransFatura);
    // Three rows with different contents: the first has a patient, the second only an attendance,
    // the third neither. Their hours fix the order in which the list is walked below.
    const qint64 a = marcacao({{"HORA", QTime(8, 0)}, {"CODIGOPAC", pac}, {"PACIENTE", "CARLOS LIMA"}});
    const qint64 b = marcacao({{"HORA", QTime(9, 0)}});
    const qint64 c = marcacao({{"HORA", QTime(10, 0)}});
    linha("LEITOS", {{"LEITO", 12}, {"A_NOME", "OBS 12"}});
    // The attendance made from the second appointment, in bed 12.
    const qint64 cps = linha("CPS1", {{"CODIGOPAC", pac}, {"CONVENIO", 1}, {"MARCACAO", b}, {"A_LEITO", 12}},
                             QStringLiteral("CODIGOCPS")).toLongLong();

    abreAgenda(medico);
    ASSERT_EQ(m().recordCount(), 3);
    m().first();
    EXPECT_EQ(m().field("Contax").asInteger(), 1);
    EXPECT_EQ(m().field("EMAIL").asString(), "carlos@exemplo.com.br");
    // Age today and not on the appointment date: the comparison counts as 1 until the birthday on
    // 1 March. On 10 February 2027 this gives 2027 - 1980 - 1 = 46, and from 1 March 47.
    EXPECT_EQ(m().field("IDADE").asString(), QString::number(QDate::currentDate().year() - 1980 -
                                                             (QDate::currentDate() < QDate(QDate::currentDate().year(), 3, 1))));
    m().next();
    EXPECT_EQ(m().field("Contax").asInteger(), 2);
    // The bed is found through the attendance, whose A_LEITO 12 leads to the name in LEITOS.
    EXPECT_EQ(m().field("Leito").asString(), "OBS 12");
    // Linked by the correction at opening: the stored row holds the attendance now.
    EXPECT_EQ(valor("SELECT CODIGOCPS FROM MARCACAO WHERE NUMERO = :N", {{"N", b}}).toLongLong(), cps);
    EXPECT_EQ(m().field("CODIGOCPS").asLargeInt(), cps);
    m().next();
    EXPECT_EQ(m().field("Contax").asInteger(), 3);
    EXPECT_TRUE(m().field("Leito").isNull());
    EXPECT_TRUE(m().field("IDADE").isNull());
    EXPECT_TRUE(valor("SELECT CODIGOCPS FROM MARCACAO WHERE NUMERO = :N", {{"N", c}}).isNull());
    Q_UNUSED(a);
}

TEST_F(ListaMarcacao, fullAgeOnTheAppointmentDateWhenAsked)
{
    parametro(QStringLiteral("ExibirIdadeCompletaMarc"), QStringLiteral("S"));
    const qint64 pac = paciente(QStringLiteral("BEBE"), QStringLiteral("F"), QDate(2026, 9, 1));
    marcacao({{"DATA", QDate(2026, 12, 20)}, {"CODIGOPAC", pac}, {"PACIENTE", "BEBE"}});
    abreAgenda(medico);
    // From 1 September to 1 December is 3 months, and on to the 20th is 19 days. There is no part
    // for zero years, and the trailing space belongs to the text.
    EXPECT_EQ(m().field("IDADE").asString(), "3 Meses 19 Dias ");
}

TEST_F(ListaMarcacao, authorizationNumberWhenConfigured)
{
    // The file is written before the module is created anew, so the setting is in place by then.
    // The rules were attached to the old module and must be attached again.
    escreveIni("config.ini", "[Marcacao]\nAutorizacao=1\n");
    DestroiDados();
    criaDados();
    ligaRegras();
    const qint64 n = marcacao({});
    // Both requests are linked to the same appointment, and the list has to show the one with
    // TIPOGUIA 2.
    const qint64 guia1 = linha("SOLICITAGUIA", {{"TIPOGUIA", 1}}, "NUMERO").toLongLong();
    const qint64 guia2 = linha("SOLICITAGUIA", {{"TIPOGUIA", 2}}, "NUMERO").toLongLong();
    linha("SOLICITAGUIA2", {{"CODIGOCPS2", guia1}, {"MARCACAO", n}});
    linha("SOLICITAGUIA2", {{"CODIGOCPS2", guia2}, {"MARCACAO", n}});
    abreAgenda(medico);
    EXPECT_EQ(m().field("NumAutorizacao").asLargeInt(), guia2);
}

// Three appointments in state 6: one with a study, one without, and one with a study but belonging
// to another professional. Only the first may move to 8 when the list of professional 5 opens.
TEST_F(ListaMarcacao, anExamWithAStudyMarksTheReturnAsDone)
{
    escreveIni("config.ini", "[main]\ndicom=pacs.local\n");
    DestroiDados();
    criaDados();
    ligaRegras();
    const qint64 pac = paciente(QStringLiteral("CARLOS LIMA"), QStringLiteral("M"), QDate(1980, 3, 1));
    const qint64 comEstudo = marcacao({{"STATUS", 6}, {"CODIGOPAC", pac}, {"PACIENTE", "CARLOS LIMA"}});
    const qint64 semEstudo = marcacao({{"STATUS", 6}, {"HORA", QTime(9, 0)}});
    const qint64 outroMedico = marcacao({{"STATUS", 6}, {"A_MEDICOS", 6}});
    for (qint64 numero : {comEstudo, outroMedico}) {
        const qint64 cps = linha("CPS1", {{"CODIGOPAC", pac}, {"CONVENIO", 1}, {"MARCACAO", numero}}, "CODIGOCPS").toLongLong();
        // Adding the appointment number to 500 keeps the study codes of the two rounds apart.
        const qint64 estudo = linha("DICOM", {{"CODIGO", 500 + numero}}, "CODIGO").toLongLong();
        // This row completes the path from appointment to study: CPS1 holds the appointment
        // number, CPS6 the attendance code and the study code.
        linha("CPS6", {{"CODIGOCPS6", cps}, {"CODIGOAMB", "40805018"}, {"DICOM", estudo}});
    }
    // This appointment does have an attendance, so the missing study alone is what keeps it in
    // state 6.
    linha("CPS1", {{"CODIGOPAC", pac}, {"CONVENIO", 1}, {"MARCACAO", semEstudo}});

    abreAgenda(medico);
    ASSERT_TRUE(m().locate("NUMERO", comEstudo));
    EXPECT_EQ(m().field("STATUS").asInteger(), 8);
    // The correction is written to the table, not just shown in the list.
    EXPECT_EQ(valor("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N", {{"N", comEstudo}}).toInt(), 8);
    EXPECT_EQ(valor("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N", {{"N", semEstudo}}).toInt(), 6);
    // Outside the list's selection nothing is corrected.
    EXPECT_EQ(valor("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N", {{"N", outroMedico}}).toInt(), 6);
}

// The path from appointment to study is as complete as in the test before, but no dicom entry is
// configured, so state 6 must stay.
TEST_F(ListaMarcacao, withoutAStudyServerStatesStay)
{
    const qint64 pac = paciente(QStringLiteral("CARLOS LIMA"), QStringLiteral("M"), QDate(1980, 3, 1));
    const qint64 n = marcacao({{"STATUS", 6}, {"CODIGOPAC", pac}, {"PACIENTE", "CARLOS LIMA"}});
    const qint64 cps = linha("CPS1", {{"CODIGOPAC", pac}, {"CONVENIO", 1}, {"MARCACAO", n}}, "CODIGOCPS").toLongLong();
    linha("DICOM", {{"CODIGO", 77}});
    linha("CPS6", {{"CODIGOCPS6", cps}, {"CODIGOAMB", "40805018"}, {"DICOM", 77}});
    abreAgenda(medico);
    EXPECT_EQ(m().field("STATUS").asInteger(), 6);
}

}  // namespace
