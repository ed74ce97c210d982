// The patient-day census and the admission synthesis of a period.
#include <QDate>

#include "LeitosFixture.h"
#include "inpatient/beds/xDataSimples.h"
#include "inpatient/beds/xFiltroDataInter.h"
#include "inpatient/beds/xListaInternamentoSintese.h"
#include "inpatient/beds/xListaPacienteDia.h"
#include "platform/db/DataSet.h"

namespace leitostest {
namespace {

// Builds small sets of stays at dates counted back from today and checks the figures that the
// census and the admission synthesis draw from them. Three Censo cases look at the same four stays
// over the period from three days ago to yesterday, one through the stored procedures and two
// through the filter dialog's list, with its totals and text. The quota case swaps in a global
// hook instead, and the clipping case is plain arithmetic on fixed dates. The Sintese case builds
// its own stays, runs its dialog and reads the resulting list while the dialog is still in scope.
QDate diasAtras(int n)
{
    return QDate::currentDate().addDays(-n);
}

class Censo : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        clinica = ala("CLINICA");
        uti = ala("UTI");
        const int enf = leito(clinica, "CL-01", {{"A_TIPO", "3"}});
        const int leitoUti = leito(uti, "UTI-01", {{"A_TIPO", "1"}});
        // Open since day -5, so she is already in house when the period starts and counts on days
        // -3, -2 and -1.
        anterior = internacao(paciente("ANA"), enf, QDateTime(diasAtras(5), QTime(8, 0)), {{"TIPOATEND1", "6"}});
        // Enters on day -2 and leaves on day -1, so admission and discharge both fall inside the
        // period. Discharge code 12 gets its text from the TISS114 row inserted below.
        cirurgia = internacao(paciente("BRUNO", {{"SEXO", "M"}}), enf, QDateTime(diasAtras(2), QTime(9, 0)),
                              {{"TIPOATEND1", "7"}, {"DATASAIDA", dia(diasAtras(1))}, {"TIPOALTATISS", "12"}});
        // The sex stored here is F, which is why the summary expects one F and one M among the
        // admitted.
        crianca = internacao(paciente("CAIO", {{"SEXO", "F"}}), leitoUti, QDateTime(diasAtras(3), QTime(10, 0)),
                             {{"TIPOATEND1", "9"}});
        // Gone on day -4, one day before the period starts. The id is not kept because this stay
        // must add nothing; counted, it would raise the PLANO SAUDE total from 3 to 4.
        internacao(paciente("DIANA"), enf, QDateTime(diasAtras(9), QTime(10, 0)), {{"DATASAIDA", dia(diasAtras(4))}});
        support::insertRow(db(), "TISS114", {{"CODIGO", "12"}, {"DESCRICAO", "Alta melhorado"}});
    }

    int clinica = 0, uti = 0, anterior = 0, cirurgia = 0, crianca = 0;
};

TEST_F(Censo, theProcedureGivesEachKindOnItsDay)
{
    struct Caso {
        int atendimento;
        const char* tipo;
        int dias;
    };
    // The day of discharge is not a patient-day: in on day -2 and out on day -1 gives 1. The day
    // of admission is one, so the open stay begun on day -3 gives 3.
    const Caso casos[] = {
        {anterior, "Admitidos Anteriormente", 1}, {anterior, "Pacientes Dia", 3}, {anterior, "Admitidos", 0},
        {cirurgia, "Admitidos", 1},               {cirurgia, "Altas", 1},        {cirurgia, "Pacientes Dia", 1},
        {crianca, "Admitidos", 1},                {crianca, "Pacientes Dia", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.atendimento));
        EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM PACIENTEDIA(:D1, :D2) WHERE CODIGOCPS = :C AND TIPO = :T",
                             {{"D1", diasAtras(3)}, {"D2", diasAtras(1)}, {"C", c.atendimento}, {"T", c.tipo}})
                      .toInt(),
                  c.dias);
    }
    // Patient-days by ward follow the bed each stay was in at the end of each day.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM PACIENTEDIA2(:D1, :D2) WHERE ALA = :A",
                         {{"D1", diasAtras(3)}, {"D2", diasAtras(1)}, {"A", uti}})
                  .toInt(),
              3);
}

TEST_F(Censo, theSummaryCountsBySexAndClinic)
{
    TDataSimples d;
    d.somentePreparar = true;
    d.w_Data1->setDate(diasAtras(3));
    d.w_Data2->setDate(diasAtras(1));
    d.w_PacDia->setChecked(false);
    d.Executa(false);
    const TListaPacienteDia::Totais& t = d.Lista->totais;
    EXPECT_EQ(t.anterioresF, 1);
    EXPECT_EQ(t.anterioresM, 0);
    EXPECT_EQ(t.admitidosF, 1);
    EXPECT_EQ(t.admitidosM, 1);
    EXPECT_EQ(t.altasF, 0);
    EXPECT_EQ(t.altasM, 1);
    // Grouped by TIPOATEND1, here 6, 7 and 9. The stay begun before the period is counted too, so
    // the four groups add up to 3, not to the 2 admissions.
    EXPECT_EQ(t.clinicos, 1);
    EXPECT_EQ(t.cirurgicos, 1);
    EXPECT_EQ(t.obstetricos, 0);
    EXPECT_EQ(t.pediatricos, 1);
    EXPECT_EQ(t.utiSemi, 1);
    const QString texto = d.Lista->Relatorio.document().texts().join(QLatin1Char(0x0a));
    EXPECT_TRUE(texto.contains("BRUNO"));
    EXPECT_TRUE(texto.contains("Alta melhorado"));
    // The expected line comes from the list's own formatter, so this checks the count of 3 without
    // fixing the layout.
    EXPECT_TRUE(texto.contains(TListaPacienteDia::LinhaTotal("PLANO SAUDE", ": ", 3)));
    EXPECT_TRUE(texto.contains("Saldo no final do periodo:"));
}

TEST_F(Censo, summaryOnlyLeavesTheRowsOut)
{
    TDataSimples d;
    d.somentePreparar = true;
    d.w_Data1->setDate(diasAtras(3));
    d.w_Data2->setDate(diasAtras(1));
    d.w_Resumo->setChecked(true);
    d.Executa(false);
    const QString texto = d.Lista->Relatorio.document().texts().join(QLatin1Char(0x0a));
    EXPECT_FALSE(texto.contains("BRUNO"));
    EXPECT_TRUE(texto.contains("Informações do dia anterior:"));
    // Leaving the rows out must not stop the counting: both admissions still reach the totals.
    EXPECT_EQ(d.Lista->totais.admitidosF + d.Lista->totais.admitidosM, 2);
}

TEST_F(Censo, quotaCaptionCallsTheQuotaReportWithTheTwoDates)
{
    QDate inicio, fim;
    bool imprimiu = false;
    // The hook is global and captures this test's locals by reference, so it has to be cleared
    // before they go out of scope.
    RelatorioPactuacao() = [&](QWidget*, const QDate& a, const QDate& b, bool imprimir) {
        inicio = a;
        fim = b;
        imprimiu = imprimir;
    };
    TDataSimples d;
    // The window title is what turns the dialog to the quota report; no list is built on that
    // path.
    d.setWindowTitle("Pactuação");
    d.w_Data1->setDate(diasAtras(7));
    d.Executa(true);
    RelatorioPactuacao() = nullptr;
    EXPECT_EQ(inicio, diasAtras(7));
    // The second date was not set above, so this checks that it starts out as today.
    EXPECT_EQ(fim, QDate::currentDate());
    EXPECT_TRUE(imprimiu);
    EXPECT_FALSE(d.Lista);
}

TEST(PermanenciaRecortada, clippedToThePeriod)
{
    const QDate S(2026, 3, 1), E(2026, 3, 10), hoje(2026, 4, 1);
    struct Caso {
        const char* nome;
        QDate A, B;
        int dias;
    };
    // Both ends count as days. A stay from 20 February, still open, is cut to 1 to 10 March and
    // gives 10; one from 8 to 20 March is cut to 8, 9 and 10 and gives 3.
    const Caso casos[] = {
        {"open before the period", QDate(2026, 2, 20), {}, 10},
        {"same-day stay", QDate(2026, 3, 5), QDate(2026, 3, 5), 1},
        {"discharged after the period", QDate(2026, 3, 8), QDate(2026, 3, 20), 3},
        {"inside", QDate(2026, 3, 2), QDate(2026, 3, 4), 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TListaInternamentoSintese::PermanenciaRecortada(S, E, c.A, c.B, hoje), c.dias);
    }
    // An open stay is counted up to today when the period runs ahead of it.
    EXPECT_EQ(TListaInternamentoSintese::PermanenciaRecortada(S, E, QDate(2026, 3, 4), {}, QDate(2026, 3, 6)), 3);
    // With no stays there is nothing to divide by, and the result is a bare 0 without decimals.
    EXPECT_EQ(TListaInternamentoSintese::MediaPermanencia(0, 0), "0");
    EXPECT_EQ(TListaInternamentoSintese::MediaPermanencia(7, 2), "3,50");
    EXPECT_EQ(TListaInternamentoSintese::MediaPermanencia(1, 8), "0,12");   // 0.125 to even
    EXPECT_EQ(TListaInternamentoSintese::MediaPermanencia(3, 8), "0,38");   // 0.375 to even
}

class Sintese : public Leitos {};

TEST_F(Sintese, lengthsReadmissionsAndIntensiveCarePassages)
{
    const int clinica = ala("CLINICA");
    const int uti = ala("UTI");
    const int enf = leito(clinica, "CL-01", {{"A_TIPO", "3"}});
    const int leitoUti = leito(uti, "UTI-01", {{"A_TIPO", "1"}});
    const QDate S = diasAtras(10), E = diasAtras(1);
    const int longa = internacao(paciente("ANA"), enf, QDateTime(diasAtras(20), QTime(8, 0)), {{"TIPOATEND1", "6"}});
    // The move to intensive care is dated one day before the period, so the ten days inside it are
    // all spent there.
    movimento(longa, leitoUti, uti, QDateTime(S.addDays(-1), QTime(8, 0)));
    const int bruno = paciente("BRUNO");
    // Ended on day -12, before the period starts on day -10: it adds no days, but it makes the
    // next stay, seven days later, a readmission.
    internacao(bruno, enf, QDateTime(diasAtras(15), QTime(8, 0)), {{"DATASAIDA", dia(diasAtras(12))}, {"TIPOATEND1", "7"}});
    const int curta = internacao(bruno, enf, QDateTime(diasAtras(5), QTime(8, 0)),
                                 {{"DATASAIDA", dia(diasAtras(5))}, {"TIPOATEND1", "7"}, {"MOTIVO", "1"}});
    movimento(curta, enf, clinica, QDateTime(diasAtras(5), QTime(8, 0)));

    TFiltroDataInter f;
    f.somentePreparar = true;
    f.w_Data1->setDate(S);
    f.w_Data2->setDate(E);
    f.BotaoTelaClick();
    const TListaInternamentoSintese& s = *f.Lista;
    // The open stay over the whole period and the same-day stay; the earlier one ended before it.
    EXPECT_EQ(s.totalDias, 10 + 1);
    EXPECT_EQ(s.clinicos, 1);
    EXPECT_EQ(s.cirurgicos, 1);
    EXPECT_EQ(s.readmissoes, 1);
    EXPECT_EQ(s.uti, 1);
    EXPECT_EQ(s.naouti, 1);
    EXPECT_EQ(s.xuti + s.xnaouti, 0);
    const QString texto = s.Relatorio.document().texts().join(QLatin1Char(0x0a));
    // Eleven days over two stays, 11 / 2.
    EXPECT_TRUE(texto.contains("Média Permanência: 5,50"));
    EXPECT_TRUE(texto.contains("Pacientes que transitaram na UTI Adulto: 1"));
    EXPECT_TRUE(texto.contains("UTI - 10"));
    EXPECT_TRUE(texto.contains("Alta"));
}

}  // namespace
}  // namespace leitostest
