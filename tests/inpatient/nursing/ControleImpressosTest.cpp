// The control prints read back as text: the vital-signs sheet with its carried balance,
// the devices due for change, the day's handovers and the nutrition prescription.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "inpatient/nursing/prints/xFiltroSinaisVitaes.h"
#include "inpatient/nursing/prints/xRelControleDispositivo.h"
#include "inpatient/nursing/prints/xRelPassaPlantao.h"
#include "inpatient/nursing/prints/xRelPrescNutri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"

namespace {

using cartatest::CartaTest;

// Renders the nursing control reports from rows inserted for the purpose and looks for what must,
// and must not, be in their text. Most tests build the report directly, give it its filter and
// pass it to texto; one goes through the chart's button, the filter dialog and the preview
// instead. The vital-signs sheet also exposes its totals, which are read after the rendering that
// computes them. The dates are taken from the current day, so the expected strings are formatted
// from the same values as the rows.
class ControleImpressos : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    // Stores a vital-sign record for the given user. Its number is what links a drug row to it.
    int sinais(const QDateTime& quando, const QVariantMap& valores, int usuario = kUsuario)
    {
        QVariantMap mais = valores;
        mais.insert("CONTEUDO", "SINAIS VITAIS");
        return nota(usuario, quando, "7", mais);
    }
    // Renders the report anew on each call, so a test can change the filter or the data and call
    // it again on the same object. The pages are joined, so a search covers the whole print.
    static QString texto(report::Report& r)
    {
        const report::Document& d = r.render();
        QStringList paginas;
        for (const auto& p : d.pages)
            paginas << p.text();
        return paginas.join('\n');
    }
    QDateTime hoje(int h, int m = 0, int s = 0) { return QDateTime(QDate::currentDate(), QTime(h, m, s)); }
};

TEST_F(ControleImpressos, recordsBeforeThePeriodAreCarriedNotPrinted)
{
    sinais(hoje(0, 30).addDays(-1), {{"VO", 300}, {"DIURESE", 100}});   // balance 200, before the period
    // Gains of 500 + 1000 less 800 of diuresis and 100 + 50 of drains give 550 for the period;
    // with the 200 carried, 750.
    sinais(hoje(8), {{"VO", 500}, {"IV", 1000}, {"DIURESE", 800}, {"DRENOTORAXD", 100}, {"VAC", 50}});
    TFicha_SinaisVitaes f;
    // The period is a shift day, from 06:00 to 05:59:59 of the next day, both passed as full
    // moments.
    f.Define(codigocps, hoje(6), hoje(5, 59, 59).addDays(1));
    const QString t = texto(f);
    EXPECT_TRUE(t.contains("CONTROLE DOS DADOS VITAIS"));
    EXPECT_TRUE(t.contains("BH Acumulado Anterior: 200")) << t.toStdString();
    EXPECT_TRUE(t.contains("550")) << t.toStdString();
    EXPECT_TRUE(t.contains("750")) << t.toStdString();   // 200 carried + 550
    // The drains are printed by name after their sum, and each entry is followed by a comma and a
    // space, the last one included.
    EXPECT_TRUE(t.contains("Dreno(s):Torax direito 100, VAC 50, "));
    // The earlier record contributes its balance alone; its date and time must not appear as a
    // row.
    EXPECT_FALSE(t.contains(hoje(0, 30).addDays(-1).toString("dd/MM hh:mm")));
    // x_Dreno and x_TotalBalanco cover the period, while xBalanco goes on from the carried
    // balance.
    EXPECT_EQ(f.x_Dreno, 150);
    EXPECT_EQ(f.x_TotalBalanco, 550);
    EXPECT_EQ(f.xBalanco, 750);
    // The footer names the chart by its title, never by its layout's internal name.
    EXPECT_FALSE(t.contains("Ficha_SinaisVitais"));
    EXPECT_FALSE(t.contains("SinaisVitaes"));
    // Two occurrences at least: the heading and the footer.
    EXPECT_GE(t.count("CONTROLE DOS DADOS VITAIS"), 2) << t.toStdString();
}

TEST_F(ControleImpressos, drugsOfTheRecordPrintUnderItAndCountInIV)
{
    const int e = sinais(hoje(8), {{"IV", 500}});
    // The name is stored with trailing spaces, which the print must drop before the colon.
    support::insertRow(db(), "MEDICAMENTOBALANCO", {{"NUMERO", e}, {"NOME", "SORO  "}, {"QUANTIDADE", 100}}, "INDICE");
    TFicha_SinaisVitaes f;
    f.Define(codigocps, hoje(6), hoje(5, 59, 59).addDays(1));
    const QString t = texto(f);
    EXPECT_TRUE(t.contains("SORO:100ml, ")) << t.toStdString();
    // 500 typed + 100 of the drug = 600, and with no losses the balance is the same.
    EXPECT_EQ(f.x_IV, 600);
    EXPECT_EQ(f.x_TotalBalanco, 600);
}

TEST_F(ControleImpressos, aChosenUserRestrictsTheRowsNotTheBalance)
{
    sinais(hoje(7), {{"VO", 100}}, kColega);
    sinais(hoje(8), {{"VO", 40}});
    TFicha_SinaisVitaes f;
    // The fourth argument limits the printed rows to one user. The column total follows the rows,
    // 40, but the balance belongs to the patient and keeps the colleague's volume: 100 + 40 = 140.
    f.Define(codigocps, hoje(6), hoje(5, 59, 59).addDays(1), kUsuario);
    const QString t = texto(f);
    EXPECT_FALSE(t.contains(hoje(7).toString("dd/MM hh:mm")));
    EXPECT_TRUE(t.contains(hoje(8).toString("dd/MM hh:mm")));
    EXPECT_EQ(f.x_VO, 40);
    EXPECT_EQ(f.xBalanco, 140);
}

TEST_F(ControleImpressos, todayWithTheShiftTimesPrintsTheDaysRows)
{
    sinais(hoje(7), {{"VO", 100}});
    // Stands at 06:00 sharp, one second after the period ends, so it tests the upper limit.
    sinais(hoje(6).addDays(1), {{"VO", 10}});   // the next shift day
    criaCarta();
    ASSERT_TRUE(carta->BtnSinais()->isEnabled());
    EXPECT_EQ(carta->BtnSinais()->toolTip(), "Imprimir ficha de sinais vitais");
    QString visto;
    // Two dialogs come up in turn, the filter and then the preview that its Tela button opens, so
    // both answers are queued before the chart's button is clicked.
    modal.answer<TFiltroSinaisVitaes>([&](TFiltroSinaisVitaes& d) {
        EXPECT_EQ(d.codigopac, QString::number(codigocps));
        d.Intervalo->setCurrentIndex(0);
        EXPECT_EQ(d.De->date(), QDate::currentDate());
        EXPECT_EQ(d.HoraInicial->text(), "06:00");
        EXPECT_EQ(d.HoraFinal->text(), "05:59");
        d.Tela->click();
        return 0;
    });
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        // The text is copied while the preview is open, and a document without pages gives an
        // empty string instead of a failing at(0).
        visto = w.document().pages.empty() ? QString() : w.document().pages.at(0).text();
        return 0;
    });
    carta->BtnSinais()->click();
    EXPECT_TRUE(visto.contains(hoje(7).toString("dd/MM hh:mm"))) << visto.toStdString();
    // The dialog shows 05:59, but the period has to run to the last second of that minute.
    EXPECT_TRUE(visto.contains(QDate::currentDate().addDays(1).toString("dd/MM/yyyy") + " 05:59:59"));
    EXPECT_FALSE(visto.contains(hoje(6).addDays(1).toString("dd/MM hh:mm")));
}

TEST_F(ControleImpressos, deviceControlListsTheAttendancesOverdueDevicesOnly)
{
    support::insertRow(db(), "DISPOSITIVOS", {{"INDICE", 1}, {"DISPOSITIVO", "CATETER CENTRAL"}, {"TROCA", "24"}});
    support::insertRow(db(), "DISPOSITIVOS", {{"INDICE", 2}, {"DISPOSITIVO", "SONDA ENTERAL"}, {"TROCA", "72h"}});
    support::insertRow(db(), "DISPOSITIVOS", {{"INDICE", 3}, {"DISPOSITIVO", "DRENO TORACICO"}, {"TROCA", "48"}});
    const QDateTime agora = QDateTime::currentDateTime();
    // Without `trocado` the row is stored with an empty TROCADO, which means the device is still
    // in use.
    auto uso = [&](int cps, int disp, const QDateTime& data, const QVariant& trocado = {}) {
        support::insertRow(db(), "CTRL_DISPOSITIVOS", {{"CODIGOCPS", cps}, {"DISPOSITIVO", disp}, {"DATA", data},
                                                       {"COD_ENF", kUsuario}, {"USER1", kUsuario}, {"TROCADO", trocado}},
                           "INDICE");
    };
    // Placed 30 hours ago with a change every 24, it has been due for 6 hours: the one row to be
    // listed.
    uso(codigocps, 1, agora.addSecs(-30 * 3600));
    uso(codigocps, 1, agora.addSecs(-30 * 3600), agora.addSecs(-3600));   // changed
    // "72h" is not a plain number, so no due moment comes out of it and the device stays off the
    // list even after 300 hours.
    uso(codigocps, 2, agora.addSecs(-300 * 3600));                          // no due moment
    // 48 hours less the 30 elapsed leave 18 to go.
    uso(codigocps, 3, agora.addSecs(-30 * 3600));                           // due in the future
    const int outro = insereAtendimento(kPaciente, kMedico, admissao());
    uso(outro, 1, agora.addSecs(-30 * 3600));
    TRelControleDispositivo r;
    r.CODIGOCPS = codigocps;
    const QString t = texto(r);
    // The device already changed and the one of the other attendance have the same name, so a
    // count of 1 excludes both.
    EXPECT_EQ(t.count("CATETER CENTRAL"), 1) << t.toStdString();
    EXPECT_FALSE(t.contains("SONDA ENTERAL"));
    EXPECT_FALSE(t.contains("DRENO TORACICO"));
    EXPECT_FALSE(t.contains(QString::number(outro) + " - "));
    // The due moment is printed: 30 hours ago plus 24 is 6 hours ago.
    EXPECT_TRUE(t.contains(agora.addSecs(-6 * 3600).toString("dd/MM/yyyy hh:mm")));
    EXPECT_TRUE(t.contains("Nome: JOSE DA SILVA"));
    EXPECT_TRUE(t.contains("Leito de Observação"));
    EXPECT_TRUE(t.contains("Controle de Dispositivos"));
    EXPECT_FALSE(t.contains("xRelControleDispositivo"));
}

TEST_F(ControleImpressos, handoverPrintCoversTheReferenceDayToItsLastSecond)
{
    const QDate dia = QDate::currentDate().addDays(-1);
    // The three rows stand on the edges of the day: its first and last seconds belong to it,
    // midnight of the next day does not.
    for (const auto& [quando, obs] : {std::pair{QDateTime(dia, QTime(23, 59, 59)), "ULTIMO SEGUNDO"},
                                      std::pair{QDateTime(dia.addDays(1), QTime(0, 0)), "DIA SEGUINTE"},
                                      std::pair{QDateTime(dia, QTime(0, 0)), "PRIMEIRO SEGUNDO"}})
        support::insertRow(db(), "PASSAPLANTAO", {{"CODIGOCPS", codigocps}, {"DATA", quando}, {"USER1", kUsuario},
                                                  {"OBSERVMED", obs}, {"OBSERVENF", "sem intercorrencias"}},
                           "INDICE");
    const int outro = insereAtendimento(kPaciente, kMedico, admissao());
    // In the middle of the reference day, so the attendance is the one thing that can keep it out.
    support::insertRow(db(), "PASSAPLANTAO", {{"CODIGOCPS", outro}, {"DATA", QDateTime(dia, QTime(12, 0))},
                                              {"USER1", kUsuario}, {"OBSERVMED", "OUTRO PACIENTE"}},
                       "INDICE");
    TRelPassaPlantao r;
    r.Filtro.referencia = dia;
    r.Filtro.codigocps = codigocps;
    r.w_dataref = dia.toString("dd/MM/yyyy");
    QString t = texto(r);
    EXPECT_TRUE(t.contains("ULTIMO SEGUNDO")) << t.toStdString();
    EXPECT_TRUE(t.contains("PRIMEIRO SEGUNDO"));
    EXPECT_FALSE(t.contains("DIA SEGUINTE"));
    EXPECT_FALSE(t.contains("OUTRO PACIENTE"));
    EXPECT_TRUE(t.contains("Dia de Referência: " + dia.toString("dd/MM/yyyy")));
    EXPECT_TRUE(t.contains("sem intercorrencias"));
    // Todas lifts the restriction to one attendance, although codigocps is still set in the
    // filter.
    r.Filtro.modo = FiltroPassaPlantao::Modo::Todas;
    t = texto(r);
    EXPECT_TRUE(t.contains("OUTRO PACIENTE"));
}

TEST_F(ControleImpressos, nutritionPrintShowsTheStateAndTheNote)
{
    // The nutrition note is a record of its own; the prescription points to it through EVOLUCAO,
    // and the print has to follow that link to show its text.
    const int e = nota(kUsuario, QDateTime::currentDateTime().addSecs(-60), "3", {{"CONTEUDO", "ACEITA BEM A DIETA"}});
    const int seq = support::insertRow(db(), "NUTRICAO", {{"CODIGOCPS", codigocps}, {"DATA", QDateTime::currentDateTime()},
                                                          {"EVOLUCAO", e}, {"ESTADO_NUTRICIONAL", "O"}, {"VIA", "SNE"},
                                                          {"ALTURA_EST", 160.78}, {"DIETA", "HIPOSSODICA"}},
                                       "SEQUENCIA")
                        .toInt();
    TRelPrescNutri r;
    // The report is chosen by the SEQUENCIA that the insertion returned.
    r.indice = seq;
    r.w_dataref = QDate::currentDate();
    const QString t = texto(r);
    EXPECT_TRUE(t.contains("Estado Nutricional: OBESO")) << t.toStdString();
    EXPECT_TRUE(t.contains("ACEITA BEM A DIETA"));
    EXPECT_TRUE(t.contains("Via de administração: SNE"));
    EXPECT_TRUE(t.contains("3.HIPOSSODICA"));
    // 160.78 is printed with a decimal comma and three places.
    EXPECT_TRUE(t.contains("160,780")) << t.toStdString();
    EXPECT_TRUE(t.contains("Prescrição Dietética da Terapia Nutricional"));
    EXPECT_FALSE(t.contains("RelPrescNutri"));
    db::exec(db(), "UPDATE NUTRICAO SET ESTADO_NUTRICIONAL = NULL");
    // The same report object is rendered again: with the state null, no description may be
    // printed, nor the one from the first rendering kept.
    EXPECT_FALSE(texto(r).contains("OBESO"));
}

}  // namespace
