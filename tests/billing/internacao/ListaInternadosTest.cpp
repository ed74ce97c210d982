// The inpatient list's counts and bed texts, the vacant-bed map's wards and the bed-head
// card's kind of stay, on a fixture bed board read back as text.
#include <gtest/gtest.h>

#include "PeriodosFixture.h"
#include "billing/internacao/xEtiquetaLeito.h"
#include "billing/internacao/xEtiquetaUTI.h"
#include "billing/internacao/xListaPacDepInt.h"
#include "billing/internacao/xMapaDesocupacao.h"
#include "billing/internacao/xRelSinteseTransf.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Document.h"

namespace periodostest {
namespace {

// Joins the text of all pages in order, one page after another, so tests can search a whole
// document and compare the positions of two texts in it.
QString textoDoQuadro(const report::Document& doc)
{
    QStringList t;
    for (const report::Page& p : doc.pages)
        t << p.text();
    return t.join('\n');
}

// Builds wards, beds and inpatients row by row and reads the printed list back as text.
class Leitos : public Periodos {
protected:
    void ala(int codigo, const QString& nome, const QString& ativo = QStringLiteral("S"))
    {
        support::insertRow(db(), "ALAS", {{"A_ALA", codigo}, {"A_NOME", nome}, {"ATIVO", ativo}});
    }
    // A CODIGOINT of 0 marks a free bed; another value is the attendance lying in it.
    void leito(int codigo, int ala, const QString& nome, int codigoint = 0)
    {
        support::insertRow(db(), "LEITOS",
                           {{"LEITO", codigo}, {"A_GRUPO", ala}, {"A_NOME", nome}, {"A_ATIVO", "S"}, {"CODIGOINT", codigoint}});
    }
    // The bed is written on the attendance (A_LEITO) only. The bed's own CODIGOINT stays as
    // leito() left it, which the master user's test relies on.
    int internado(int codLeito, const QVariant& tipoatend1)
    {
        return internacao({}, {{"A_LEITO", codLeito}, {"TIPOATEND1", tipoatend1}});
    }
    // The list is one shared instance that keeps its settings between calls, so the day and the
    // grouping are set each time before Prepara builds the document.
    QString lista(TListaPacDepInt::Grupo grupo)
    {
        TListaPacDepInt& l = TListaPacDepInt::Instancia();
        l.dia = referencia();
        l.grupo = grupo;
        l.Prepara();
        return textoDoQuadro(l.document());
    }
};

TEST_F(Leitos, countsTheKindsOfStayWithEmptyAsClinicalAndFiveOnlyInTheTotal)
{
    ala(1, "POSTO A");
    // Clinical counts the empty kind and "6", giving 2; surgical counts the two "7", also 2; "8"
    // and "9" give one obstetric and one paediatric. That makes 6, and the "5" brings only the
    // total to 7.
    const QVariant tipos[] = {QVariant(), "6", "7", "8", "9", "5", "7"};
    for (int i = 0; i < 7; ++i) {
        leito(i + 1, 1, QStringLiteral("L%1").arg(i + 1));
        internado(i + 1, tipos[i]);
    }
    const QString t = lista(TListaPacDepInt::Grupo::Nenhum);
    const TListaPacDepInt& l = TListaPacDepInt::Instancia();
    EXPECT_EQ(l.total, 7);
    EXPECT_EQ(l.clinicos, 2);
    EXPECT_EQ(l.cirurgicos, 2);
    EXPECT_EQ(l.obstetricos, 1);
    EXPECT_EQ(l.pediatricos, 1);
    EXPECT_TRUE(t.contains("Totais de Pacientes Internados: 7")) << t.toStdString();
    EXPECT_TRUE(t.contains("Clinicos: 2"));
    EXPECT_TRUE(t.contains("Pediatrico: 1"));
    EXPECT_TRUE(t.contains("* Linhas em Rosa (zebradas), paciente com sintoma respiratório"));
    // Prepara leaves its query closed once the document is built.
    EXPECT_FALSE(l.ListaPac->active());
}

TEST_F(Leitos, theBedShowsItsWardOnlyWhenTheListIsNotGroupedByWard)
{
    ala(1, "POSTO A");
    leito(1, 1, "L01");
    internado(1, "6");
    // Without grouping, the bed text carries its ward, "POSTO A-L01". Grouped by ward, the ward
    // moves to the group heading and the group gets its own total.
    EXPECT_TRUE(lista(TListaPacDepInt::Grupo::Nenhum).contains("POSTO A-L01"));
    const QString agrupada = lista(TListaPacDepInt::Grupo::Ala);
    EXPECT_FALSE(agrupada.contains("POSTO A-L01"));
    EXPECT_TRUE(agrupada.contains("Ala: POSTO A"));
    EXPECT_TRUE(agrupada.contains("Total: 1"));
}

TEST(ListaPacDepInt, daysAreWholeDaysFromTheAdmission)
{
    const QDateTime agora(QDate(2025, 3, 12), QTime(8, 0));
    // Calendar days are counted, not spans of 24 hours: 23:00 to 08:00 the next day is nine hours
    // but one day, while 01:00 to 08:00 on the same day is none.
    EXPECT_EQ(TListaPacDepInt::Dias(QDateTime(QDate(2025, 3, 11), QTime(23, 0)), agora), 1);
    EXPECT_EQ(TListaPacDepInt::Dias(QDateTime(QDate(2025, 3, 12), QTime(1, 0)), agora), 0);
    // The first argument tells whether the list is grouped by ward; when it is, the ward prefix is
    // dropped.
    EXPECT_EQ(TListaPacDepInt::TextoLeito(false, "UTI", "3"), "UTI-3");
    EXPECT_EQ(TListaPacDepInt::TextoLeito(true, "UTI", "3"), "3");
}

TEST_F(Leitos, theBoardsOrderTextsMapToTheFixedOrders)
{
    TListaPacDepInt& l = TListaPacDepInt::Instancia();
    l.DefineDoQuadro("Order by Alas.a_nome, Paciente.a_nome", "ListaPac.NOMEALA");
    EXPECT_EQ(l.ordem, TListaPacDepInt::Ordem::AlaPaciente);
    EXPECT_EQ(l.grupo, TListaPacDepInt::Grupo::Ala);
    l.DefineDoQuadro("Order by Medicos.a_nome, Paciente.a_nome", "ListaPac.MEDICO");
    EXPECT_EQ(l.ordem, TListaPacDepInt::Ordem::MedicoPaciente);
    EXPECT_EQ(l.grupo, TListaPacDepInt::Grupo::Profissional);
    // A text that matches no known order falls back to ordering by bed, and an empty group text to
    // no grouping. The instance still holds the previous call's values, so this also shows that
    // they are replaced.
    l.DefineDoQuadro("Order by 1; drop table x", "");
    EXPECT_EQ(l.ordem, TListaPacDepInt::Ordem::Leito);
    EXPECT_EQ(l.grupo, TListaPacDepInt::Grupo::Nenhum);
}

TEST_F(Leitos, theVacantBedMapLeavesOutOccupiedBedsAndInactiveWards)
{
    ala(1, "POSTO A");
    // This ward is inactive, so its bed must stay off the map although nobody occupies it.
    ala(2, "POSTO FECHADO", "N");
    leito(1, 1, "VAGO A");
    // Any CODIGOINT other than 0 takes the bed off the map; no attendance 99 is created for it.
    leito(2, 1, "OCUPADO A", 99);
    leito(3, 2, "VAGO FECHADO");
    // Two states for the same bed, a day apart: the map shows the one with the later INICIO, so
    // LIVRE appears and LIMPEZA does not.
    support::insertRow(db(), "LEITOS_ESTADO", {{"LEITO", 1}, {"ESTADO", "LIMPEZA"}, {"INICIO", QDateTime(QDate(2025, 1, 1), QTime(8, 0))}});
    support::insertRow(db(), "LEITOS_ESTADO", {{"LEITO", 1}, {"ESTADO", "LIVRE"}, {"INICIO", QDateTime(QDate(2025, 1, 2), QTime(8, 0))}});
    TMapaDesocupacao& m = TMapaDesocupacao::Instancia();
    m.Prepara();
    const QString t = textoDoQuadro(m.document());
    EXPECT_TRUE(t.contains("VAGO A")) << t.toStdString();
    EXPECT_TRUE(t.contains("LIVRE"));
    EXPECT_FALSE(t.contains("LIMPEZA"));
    EXPECT_FALSE(t.contains("OCUPADO A"));
    EXPECT_FALSE(t.contains("VAGO FECHADO"));
    EXPECT_FALSE(m.LEITOS->active());
}

TEST_F(Leitos, theBedHeadCardNamesTheKindOfStay)
{
    // No bed row is needed, since the card's location text is set by hand through setor.
    internado(0, "9");
    TEtiquetaLeito& c = TEtiquetaLeito::Instancia();
    c.setor = "POSTO A - L01";
    c.Prepara();
    const QString t = textoDoQuadro(c.document());
    EXPECT_TRUE(t.contains("9-Pediátrico")) << t.toStdString();
    EXPECT_TRUE(t.contains("POSTO A - L01"));
    EXPECT_TRUE(t.contains("RISCO DE EXTUBAÇÃO"));
    EXPECT_EQ(TEtiquetaLeito::TipoInternacao("6"), "6-Clinico");
    // A code with no kind of its own yields an empty text rather than the bare number.
    EXPECT_EQ(TEtiquetaLeito::TipoInternacao("4"), "");
}

TEST_F(Leitos, theMasterUsersListLinksEachBedToTheAttendanceItLists)
{
    ala(1, "POSTO A");
    leito(1, 1, "L01");
    const int cps = internado(1, "6");
    lista(TListaPacDepInt::Grupo::Nenhum);
    // An ordinary user's list only reads, so the bed is still unlinked here. After entraMestre the
    // same call also writes the attendance into LEITOS, hence 0 and then 1.
    EXPECT_EQ(support::countRows(db(), "LEITOS", "LEITO = 1 AND CODIGOINT = :C", {{"C", cps}}), 0);
    entraMestre();
    lista(TListaPacDepInt::Grupo::Nenhum);
    EXPECT_EQ(support::countRows(db(), "LEITOS", "LEITO = 1 AND CODIGOINT = :C", {{"C", cps}}), 1);
}

TEST_F(Leitos, theInstallationMayHideTheExtubationBoxAndNeonatalLeavesPaediatricsAlone)
{
    internado(0, "9");
    trocaParametro("InstEtiquetaLeitoSemExtubacao", "S");
    // This parameter changes code 5 alone, which reads "5-NeoNatal" below; code 9 keeps its
    // paediatric name. Hiding the extubation box likewise leaves the bronchoaspiration one in
    // place.
    trocaParametro("PEDIATRIAPARANEONATAL", "S");
    TEtiquetaLeito& c = TEtiquetaLeito::Instancia();
    c.Prepara();
    const QString t = textoDoQuadro(c.document());
    EXPECT_FALSE(t.contains("RISCO DE EXTUBAÇÃO")) << t.toStdString();
    EXPECT_TRUE(t.contains("RISCO DE BRONCOASPIRAÇÃO"));
    EXPECT_TRUE(t.contains("9-Pediátrico"));
    EXPECT_EQ(TEtiquetaLeito::TipoInternacao("5"), "5-NeoNatal");
}

TEST_F(Leitos, theIntensiveCareSheetRepeatsTheBoardsTextsOnEightLabels)
{
    TEtiquetaUTI& e = TEtiquetaUTI::Instancia();
    e.dados.nome = "MARIA DA SILVA";
    e.dados.leito = "UTI 03";
    e.dados.internacao = QDate(2025, 3, 10);
    e.dados.convenio = "PLANO X";
    e.dados.codigocps = "4711";
    e.Prepara();
    const QString t = textoDoQuadro(e.document());
    // Each value is printed once per label, so eight labels give a count of eight. The sample
    // values must not contain one another, or the counts would rise.
    for (const char* valor : {"MARIA DA SILVA", "UTI 03", "10/03/2025", "PLANO X", "4711", "Convênio:"})
        EXPECT_EQ(t.count(QString::fromUtf8(valor)), 8) << valor;
}

TEST_F(Leitos, theTransferSummaryListsEachMoveUnderThePatient)
{
    ala(1, "POSTO A");
    ala(2, "UTI ADULTO");
    leito(1, 1, "L01");
    leito(2, 2, "U02");
    const int cps = internado(0, "6");
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", 1}, {"A_ALA", 1}, {"DATA", QDateTime(QDate(2025, 3, 12), QTime())}, {"HORA", hora(10)}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", 2}, {"A_ALA", 2}, {"DATA", QDateTime(QDate(2025, 3, 13), QTime())}, {"HORA", hora(14, 30)}});
    // The summary prints from a history dataset opened by its caller, so the test supplies the
    // query with the ward as A_NOME and the bed as A_NOME1.
    db::DataSet historico(&db());
    historico.sql().setLines({"SELECT INTER4.*, ALAS.A_NOME, LEITOS.A_NOME AS A_NOME1 FROM INTER4",
                              "LEFT JOIN ALAS ON (ALAS.A_ALA = INTER4.A_ALA) LEFT JOIN LEITOS ON (LEITOS.LEITO = INTER4.LEITO)",
                              "WHERE INTER4.CODIGOINT = :C ORDER BY INTER4.DATA DESC"});
    historico.param("C").setValue(cps);
    historico.open();
    TRelSinteseTransf& s = TRelSinteseTransf::Instancia();
    s.Prepara(&historico);
    const QString t = textoDoQuadro(s.document());
    EXPECT_TRUE(t.contains("Síntese de Transferência")) << t.toStdString();
    EXPECT_TRUE(t.contains("Prontúario:"));
    EXPECT_EQ(s.w_Prontuario->caption, QString::number(cps));
    EXPECT_TRUE(t.contains("UTI ADULTO"));
    EXPECT_TRUE(t.contains("13/03/2025"));
    EXPECT_TRUE(t.contains("14:30"));
    // The query sorts by date descending, so the move of 13/03 to U02 comes before that of 12/03
    // to L01.
    EXPECT_TRUE(t.indexOf("U02") < t.indexOf("L01"));
}

}  // namespace
}  // namespace periodostest
