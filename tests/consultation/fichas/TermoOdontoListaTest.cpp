// The dental consent term's ticks and the professional's day list.
#include <QDateTime>
#include <QImage>
#include <QRegularExpression>

#include "FichasFixture.h"
#include "consultation/fichas/xImpTermoOdonto.h"
#include "consultation/fichas/xListaAtendimento2.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

namespace termoodontolistatest {
namespace {

using fichastest::FichasTest;

// Nothing is added to the common fixture; the name only groups the two prints.
class TermoOdontoLista : public FichasTest {};

TEST_F(TermoOdontoLista, marcasDoTermoRefeitasACadaImpressao)
{
    // "S" ticks the SIM box of a column and "N" its NAO box. The second record fills PREVENCAO
    // alone, so its other columns stay null.
    support::insertRow(db(), "PLODONTO", {{"INDICE", 1}, {"CODIGOPAC", kPaciente}, {"PREVENCAO", "S"},
                                          {"PREVENCAOTERAPIA", "S"}, {"PREVENCAO2", "N"}, {"DENTISTICA2", "RESTAURAR 36"}});
    support::insertRow(db(), "PLODONTO", {{"INDICE", 2}, {"CODIGOPAC", kPaciente}, {"PREVENCAO", "S"}});
    TImpTermoOdonto t;
    t.codigopac = kPaciente;
    t.indice = 1;
    ASSERT_TRUE(t.Prepara());
    EXPECT_EQ(t.marcas["PREVENCAOTERAPIA_SIM"]->caption, "X");
    EXPECT_EQ(t.marcas["PREVENCAO2_NAO"]->caption, "X");
    EXPECT_EQ(t.marcas["PREVENCAO2_SIM"]->caption, "");
    EXPECT_TRUE(texto(t.document()).contains("RESTAURAR 36"));
    // The same object prints another record. The ticks of the first one must go, and a null column
    // leaves both of its boxes empty.
    t.indice = 2;
    ASSERT_TRUE(t.Prepara());
    EXPECT_EQ(t.marcas["PREVENCAO_SIM"]->caption, "X");
    EXPECT_EQ(t.marcas["PREVENCAO_NAO"]->caption, "");
    EXPECT_EQ(t.marcas["PREVENCAOTERAPIA_SIM"]->caption, "");
    EXPECT_EQ(t.marcas["PREVENCAOTERAPIA_NAO"]->caption, "");
    // In multiline mode ^ and $ match at each line, so this counts the lines made of a single X:
    // one tick on the whole paper.
    EXPECT_EQ(texto(t.document()).count(QRegularExpression("^X$", QRegularExpression::MultilineOption)), 1);
    EXPECT_TRUE(texto(t.document()).contains("ANA CIVIL SOUZA"));
}

TEST_F(TermoOdontoLista, listaDoDiaComCoresEEstado)
{
    const QDate dia(2026, 3, 2);
    // Only the time counts: 30 December 1899 is day zero of the old date format. The hours are out
    // of key order, 9, 8 and 10, so sorting by key would put 971 first.
    atendimento({{"GRAVIDADE", "O"}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}, {"ESTADO", 3}}, 971);
    atendimento({{"GRAVIDADE", "Z"}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}}, 972);
    atendimento({{"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}}, 973);
    TListaAtendimento2 l;
    l.medico = kMedico;
    l.data = dia;
    ASSERT_TRUE(l.Prepara());
    ASSERT_EQ(l.linhas.size(), 3);
    EXPECT_EQ(l.linhas.at(0).value("CODIGOCPS").toInt(), 972);   // by attendance time
    EXPECT_EQ(CorQuadradoRiscoFicha("O"), QColor(255, 0, 0));
    EXPECT_EQ(CorQuadradoRiscoFicha("Z"), QColor(0, 0, 255));
    EXPECT_EQ(CorQuadradoRiscoFicha(""), QColor(255, 255, 255));
    // A blank state gets the same figure as state 1, while an unknown one such as "99" gets no
    // image.
    EXPECT_EQ(FiguraEstadoFicha("").text("estado"), "1");
    EXPECT_EQ(FiguraEstadoFicha("3").text("estado"), "3");
    EXPECT_TRUE(FiguraEstadoFicha("99").isNull());
    const QString t = texto(l.document());
    EXPECT_TRUE(t.contains("972\n08:00"));
    EXPECT_TRUE(t.contains("Mod. Lista de Atendimentos"));
    l.data = dia.addDays(1);
    // A day without attendances makes Prepara return false.
    EXPECT_FALSE(l.Prepara());
}

}  // namespace
}  // namespace termoodontolistatest
