/*
 * Checks the search and pick of former patients in the main window. The text typed in w_Busca
 * decides which names Query1 holds, Consulta follows with the attendances of the patient under
 * Query1's cursor, and a double click makes the chosen attendance the current one.
 */
#include <QTabWidget>

#include "ListasFixture.h"

namespace listastest {
namespace {

class Antigos : public Listas {
protected:
    QStringList nomes()
    {
        QStringList n;
        db::DataSet& q = *Principal->Query1;
        for (q.first(); !q.eof(); q.next())
            n << q.field("A_NOME").asString();
        return n;
    }

    void busca(const QString& texto)
    {
        // Cleared first, so that setText is a change even when the same text is searched again.
        Principal->w_Busca->clear();
        Principal->w_Busca->setText(texto);
        tiques(11);
    }
};

TEST_F(Antigos, containsTheTextOrFromItWithAPercentSign)
{
    for (int i = 0; i < 55; ++i)
        paciente(QString("JOAO SILVA %1").arg(i, 2, 10, QLatin1Char('0')));
    paciente("ANA SOUZA");
    paciente("%SILVA");
    paciente("ZECA");
    entraNoSistema();
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabAntigos);

    busca("SILVA");
    QStringList n = nomes();
    // 56 names contain SILVA and the list stops at 50: %SILVA, then JOAO SILVA 00 to 48.
    EXPECT_EQ(n.size(), 50);
    EXPECT_EQ(n.first(), "%SILVA");
    EXPECT_EQ(n.last(), "JOAO SILVA 48");

    busca("%SILVA");
    n = nomes();
    // The leading percent sign switches to names from the typed text on, so ANA SOUZA, which has
    // no SILVA, is listed second.
    EXPECT_EQ(n.size(), 50);
    EXPECT_EQ(n.first(), "%SILVA");
    EXPECT_EQ(n.at(1), "ANA SOUZA");

    busca("SOUZA");
    EXPECT_EQ(nomes(), QStringList({"ANA SOUZA"}));
}

TEST_F(Antigos, attendancesOfThePatientUnderTheCursorAndThePick)
{
    tipo(1);
    tipo(3);
    const int ana = paciente("ANA ANTIGA");
    const int bia = paciente("BIA ANTIGA");
    const int velho = internacao(ana, 0, 400);
    const int novo = internacao(ana, 0, 10, {{"CODIGOPLA", 1}});
    const int daBia = internacao(bia, 0, 5);
    entraNoSistema();
    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabAntigos);
    busca("ANTIGA");
    db::DataSet& consulta = *Principal->Consulta;
    QList<int> cps;
    for (consulta.first(); !consulta.eof(); consulta.next())
        cps << consulta.field("CODIGOCPS").asInteger();
    EXPECT_EQ(cps, QList<int>({novo, velho}));

    // Moving Query1's cursor is enough to refill Consulta, with no new search.
    ASSERT_TRUE(Principal->Query1->locate("CODIGOPAC", bia));
    ASSERT_EQ(consulta.recordCount(), 1);
    EXPECT_EQ(consulta.field("CODIGOCPS").asInteger(), daBia);
    Principal->DBGrid3DblClick();
    EXPECT_EQ(Principal->pacienteatual, daBia);
    EXPECT_EQ(Principal->NomePaciente->text(), QString("BIA ANTIGA, Atendimento:%1").arg(daBia));
    EXPECT_EQ(Principal->PanelPaciente->toolTip(), "Nasc:");
}

}  // namespace
}  // namespace listastest
