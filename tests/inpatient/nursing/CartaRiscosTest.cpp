// The scales from the chart: the openers that need an assessment, the risks tab with
// the first and latest result of each scale and the NEWS conduct, and the allergies.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QHeaderView>
#include <QTest>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/xResumoRiscos.h"
#include "inpatient/scales/arquivosescalas.h"
#include "inpatient/scales/xGLASGOW.h"
#include "inpatient/scales/xTevClinico.h"
#include "core/xRotinasDatas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"

namespace {

using cartatest::CartaTest;

// The fixture leaves the chart uncreated: each test calls criaCarta itself, so it decides which
// rows exist before the chart opens and which arrive while it is open.
class CartaRiscos : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
        CriaDadosEscalas();
    }
    void TearDown() override
    {
        // Tear-down runs in the reverse order of set-up: the chart goes first, while the scales
        // data made by CriaDadosEscalas still exists, and the base fixture goes last.
        carta.reset();
        DestroiDadosEscalas();
        CartaTest::TearDown();
    }
    // Stores one scale result for the admitted patient. TIPO tells the scales apart (8 is Braden
    // and 12 is NEWS in these tests), DATA and DATA1 get the same moment, and mais brings the
    // columns that differ by scale.
    void escala(int tipo, const QDateTime& data, const QVariantMap& mais)
    {
        support::insertRow(db(), "PROTOCOLOSMEDICOS",
                           junta({{"TIPO", tipo}, {"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente}, {"DATA", data}, {"DATA1", data}, {"USER1", kUsuario}}, mais));
    }
    // A NEWS row from its raw values: FR, SO2, oxygen points, temperature, PAS, FC, level.
    void news(const QDateTime& data, int fr, int so2, int o2, double temp, int pas, int fc)
    {
        // No RESULTADO is given here, unlike the Braden rows, so the totals the tests expect have
        // to come from these raw values. The temperature goes to XOPCAO01 because it has decimals,
        // and the level is fixed at 0, so it adds nothing to a total.
        escala(12, data, {{"OPCAO01", fr}, {"OPCAO02", so2}, {"OPCAO03", o2}, {"XOPCAO01", temp}, {"OPCAO05", pas},
                          {"OPCAO06", fc}, {"OPCAO07", 0}});
    }
    // Leaves the risks tab current after a real tab change. QTabWidget signals a change only when
    // the index differs, so selecting TabAlergias while it is already current would do nothing;
    // passing through TabNutricao first makes repeated calls in one test show newly inserted rows.
    void mostraRiscos()
    {
        carta->PageControl1()->setCurrentWidget(carta->TabNutricao());
        carta->PageControl1()->setCurrentWidget(carta->TabAlergias());
    }
    // Counts backwards: dia(2) is older than dia(1), so the larger number is the earlier result.
    // The fixed hour keeps the order independent of the time of day the test runs.
    static QDateTime dia(int d) { return QDateTime(QDate::currentDate().addDays(-d), QTime(10, 0)); }
};

TEST(CondutaNEWS, textoECorPelaClasse)
{
    // No class at all and a class outside the known four ("Roxo") must both give an empty text in
    // black on white. Only "Vermelho" switches the font to white.
    const struct {
        std::optional<QString> cor;
        const char* texto;
        QColor fundo, fonte;
    } casos[] = {
        {std::nullopt, "", Qt::white, Qt::black},
        {QStringLiteral("Azul"), "Manter monitorização a cada 06 horas e seguir plano de cuidados", QColor(0x64, 0xCD, 0xFF),
         Qt::black},
        {QStringLiteral("Verde"), "Avaliação do Enfermeiro", QColor(0x96, 0xE9, 0x5F), Qt::black},
        {QStringLiteral("Laranja"), "Avaliação do médico emergencista em até 15 minutos. Revisar plano de cuidados.",
         QColor(0xFF, 0xA4, 0x48), Qt::black},
        {QStringLiteral("Vermelho"), "Acionar em caráter de Urgência o médico emergencista (Resposta imediata)", Qt::red,
         Qt::white},
        {QStringLiteral("Roxo"), "", Qt::white, Qt::black},
    };
    for (const auto& c : casos) {
        const CondutaNEWS r = CondutaDoNEWS(c.cor);
        // The table holds the accented texts as plain char pointers, hence fromUtf8. The streamed
        // class name identifies the failing case, with "-" for the one that has none.
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto)) << c.cor.value_or("-").toStdString();
        EXPECT_EQ(r.fundo, c.fundo) << c.cor.value_or("-").toStdString();
        EXPECT_EQ(r.fonte, c.fonte) << c.cor.value_or("-").toStdString();
    }
}

TEST_F(CartaRiscos, resumoDoNEWSPeloUltimoTotal)
{
    // Worked totals: 22, 95, 38.1, 105 and 95 score 2+1+1+1+1 = 6. A heart rate of 115 scores 2 in
    // place of 1 and makes it 7. With SO2 93 (2), oxygen (2) and a heart rate of 70 (0), it is
    // 2+2+2+1+1 = 8. In the last row the pressure of 85 alone scores 3.
    const struct {
        int fr, so2, o2;
        double temp;
        int pas, fc;
        const char* rotulo;
        const char* conduta;
    } casos[] = {
        {16, 98, 0, 37.0, 120, 70, "0 Azul", "Manter monitorização a cada 06 horas e seguir plano de cuidados"},
        {22, 95, 0, 38.1, 105, 95, "6 Laranja", "Avaliação do médico emergencista em até 15 minutos. Revisar plano de cuidados."},
        {22, 95, 0, 38.1, 105, 115, "7 Vermelho", "Acionar em caráter de Urgência o médico emergencista (Resposta imediata)"},
        {22, 93, 2, 38.1, 105, 70, "8 Vermelho", "Acionar em caráter de Urgência o médico emergencista (Resposta imediata)"},
        // One alarming sign (a heart rate of 135 scores 3) on a low total: orange, and
        // its advice, not the low-risk one.
        {16, 98, 0, 37.0, 120, 135, "3 Laranja", "Avaliação do médico emergencista em até 15 minutos. Revisar plano de cuidados."},
        {16, 98, 0, 37.0, 85, 70, "3 Laranja", "Avaliação do médico emergencista em até 15 minutos. Revisar plano de cuidados."},
    };
    // One chart serves all the cases, so each pass also checks that the labels and the conduct are
    // replaced, not left over from the case before.
    criaCarta();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Every case uses the same date, so a row left from the previous case would tie with the
        // new one and the first and latest results would no longer be one row.
        db::exec(db(), QStringLiteral("DELETE FROM PROTOCOLOSMEDICOS"));
        db().defaultTransaction().commitRetaining();
        news(dia(1), c.fr, c.so2, c.o2, c.temp, c.pas, c.fc);
        mostraRiscos();
        // One row: the same first and latest.
        EXPECT_EQ(carta->w_NewsUltValue()->text(), QString::fromLatin1(c.rotulo));
        EXPECT_EQ(carta->w_NewsPriValue()->text(), QString::fromLatin1(c.rotulo));
        EXPECT_EQ(carta->Memo1()->toPlainText(), QString::fromUtf8(c.conduta));
    }
}

TEST_F(CartaRiscos, primeiroEUltimoDaInternacao)
{
    escala(8, dia(2), {{"RESULTADO", 11}});   // Braden, first
    escala(8, dia(1), {{"RESULTADO", 16}});   // Braden, latest
    criaCarta();
    mostraRiscos();
    EXPECT_EQ(carta->w_BradenPriValue()->text(), QStringLiteral("11 - Risco elevado"));
    // Pins only the number and the separator: "16 - " is five characters long, and mid(5) takes
    // the rest from the label itself, so the wording of the risk is left open here.
    EXPECT_EQ(carta->w_BradenUltValeu()->text(), QStringLiteral("16 - ") + QString(carta->w_BradenUltValeu()->text()).mid(5));
    EXPECT_NE(carta->w_BradenUltValeu()->text(), carta->w_BradenPriValue()->text());
    // Without Morse rows.
    EXPECT_EQ(carta->w_MorsePriValue()->text(), QStringLiteral(" - "));
    // An empty scale of this kind still shows the separator between its missing number and missing
    // risk, while the NEWS label below is wholly empty.
    EXPECT_EQ(carta->w_MorseUltValue()->text(), QStringLiteral(" - "));
    // Without NEWS rows the conduct is empty.
    EXPECT_EQ(carta->Memo1()->toPlainText(), QString());
    EXPECT_EQ(carta->w_NewsUltValue()->text(), QString());
}

TEST_F(CartaRiscos, escalaPedeUmaAvaliacao)
{
    criaCarta();
    carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
    carta->TabEnfermagem2()->setCurrentWidget(carta->Avaliacoes());
    // The expected question and its answer are registered before the click, since the click itself
    // raises the dialog. Answering No must leave the scale form unopened.
    dialogs.expect(ui::Confirmation, QStringLiteral("Antes de preencher as escalas é necessário Criar uma "
                                                    "avaliação/evolução.\rDeseja criar agora?"),
                   ui::Button::No);
    carta->b_GLASGOW()->click();
    EXPECT_EQ(modal.count<TGLASGOW>(), 0);
    // The thromboembolism form of the assessment tab opens without one, with assessment 0.
    modal.answer<TTEVClinico>([&](TTEVClinico& f) {
        EXPECT_EQ(f.CodigoCPS, codigocps);
        EXPECT_EQ(f.AvaliacaoEnf, 0);
        // Both sides depend on today, so the expected age moves with the calendar instead of going
        // stale.
        EXPECT_EQ(f.xIdade, IdadeAnos(QDate::currentDate(), QDate(1950, 5, 1)));
        return QDialog::Rejected;
    });
    carta->b_tevClinico()->click();
    EXPECT_EQ(modal.count<TTEVClinico>(), 1);
    // On the risks tab it asks for one.
    dialogs.expect(ui::Confirmation, QStringLiteral("Antes de preencher as escalas é necessário Criar uma "
                                                    "avaliação/evolução.\rDeseja criar agora?"),
                   ui::Button::No);
    carta->BtnTevClinicoRisco()->click();
    // Still 1, the opening from the assessment tab: the refused question added none.
    EXPECT_EQ(modal.count<TTEVClinico>(), 1);

    // Returns the generated INDICE, which the scale form must later receive as its assessment.
    const int avaliacao = support::insertRow(db(), "AVALIACAOENF", {{"CODIGOCPS", codigocps}, {"DATAHORA", dia(1)},
                                                                    {"USER1", kUsuario}},
                                             "INDICE")
                              .toInt();
    // The row was written straight to the table behind the open chart, so the list is opened again
    // before a scale is asked for.
    carta->AbreAvaliacoes();
    modal.answer<TGLASGOW>([&](TGLASGOW& f) {
        EXPECT_EQ(f.CodigoCPS, codigocps);
        EXPECT_EQ(f.AvaliacaoEnf, avaliacao);
        return QDialog::Rejected;
    });
    carta->b_GLASGOW()->click();
    carta->b_GLASGOW()->click();
    EXPECT_EQ(modal.count<TGLASGOW>(), 2);
    // The form was shown twice, yet the chart owns a single instance: the second click reuses the
    // first form, so its assessment must be set on each opening.
    EXPECT_EQ(carta->findChildren<TGLASGOW*>().size(), 1);   // one form, kept
}

// The warning names the assessment tab: from the risks tab the chart goes there, with
// the list that creates one on screen and focused; Insert makes the assessment, moving
// the list stores it, and the scale then opens for it.
TEST_F(CartaRiscos, avisoLevaALista)
{
    criaCarta();
    // A fixed window size gives the visibility checks below a known area to fit the list into.
    carta->resize(1366, 768);
    carta->show();
    QCoreApplication::processEvents();   // the activation of the shown window
    mostraRiscos();
    dialogs.expect(ui::Confirmation, QStringLiteral("Antes de preencher as escalas é necessário Criar uma "
                                                    "avaliação/evolução.\rDeseja criar agora?"),
                   ui::Button::No);
    carta->BtnLPPRisco()->click();
    // Lets events queued by the click, such as layout and focus changes, run before the position
    // and the focus are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(carta->PageControl1()->currentWidget(), carta->TabEnfermagem());
    EXPECT_EQ(carta->TabEnfermagem2()->currentWidget(), carta->Avaliacoes());
    ui::DBGrid& lista = *carta->DBGrid3();
    ASSERT_TRUE(lista.isVisible());
    // The list's own coordinates are relative to its parent, so its corner is mapped to the chart
    // before the comparison with the chart's rectangle.
    const QRect naTela(lista.mapTo(carta.get(), QPoint(0, 0)), lista.size());
    EXPECT_TRUE(carta->rect().contains(naTela)) << "list at " << naTela.x() << "," << naTela.y() << " "
                                                 << naTela.width() << "x" << naTela.height();
    // Being inside the window is not enough: the viewport must have room for at least one row of
    // default height.
    EXPECT_GE(lista.viewport()->height(), lista.verticalHeader()->defaultSectionSize());
    // Asks the chart for its focus child, which holds even if the desktop has not made the window
    // active.
    EXPECT_EQ(carta->focusWidget(), &lista);

    QTest::keyClick(&lista, Qt::Key_Insert);
    db::DataSet& a = *carta->AvaliacaoEnf;
    ASSERT_EQ(a.state(), db::State::Insert);
    // While the new assessment is unsaved the scale openers stay disabled; they come back once it
    // is stored, as checked on b_GLASGOW below.
    EXPECT_FALSE(carta->b_Braden()->isEnabled());
    // Filling fields makes this a changed row, which moving down stores. The row that follows is
    // left untouched, so moving up drops it.
    a.field("DIETAZERO").setValue("1");
    a.field("ELIMINACAOINTES").setValue("1");
    QTest::keyClick(&lista, Qt::Key_Down);   // stored; an untouched row follows
    QTest::keyClick(&lista, Qt::Key_Up);     // and goes away
    ASSERT_EQ(a.state(), db::State::Browse);
    // Exactly one row shows both that the assessment was stored and that the untouched one was
    // not.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM AVALIACAOENF WHERE CODIGOCPS = :C"), 1);
    // Read only after the row is stored, when it has its key; the scale form must open with this
    // same number.
    const int indice = a.field("INDICE").asInteger();
    EXPECT_GT(indice, 0);
    EXPECT_TRUE(carta->b_GLASGOW()->isEnabled());
    modal.answer<TGLASGOW>([&](TGLASGOW& f) {
        EXPECT_EQ(f.AvaliacaoEnf, indice);
        return QDialog::Rejected;
    });
    carta->b_GLASGOW()->click();
    EXPECT_EQ(modal.count<TGLASGOW>(), 1);
}

TEST_F(CartaRiscos, alergiasDoPacienteComASubstancia)
{
    // Substance names live in the stock database and the allergies in the main one, so the test
    // fills both.
    db::Database& estoque = *Dados->conexoes().Almoxa;
    support::insertRow(estoque, "SUBSTANCIAS", {{"SUB_CODIX", 44}, {"SUB_DESC", "DIPIRONA"}});
    support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", 44}, {"DESCRICAO", "urticaria"}});
    // Substance 45 has no row in the stock database: the allergy must still be listed, with an
    // empty name.
    support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", 45}});
    criaCarta();
    mostraRiscos();
    ASSERT_EQ(carta->Alergias->recordCount(), 2);
    EXPECT_EQ(carta->Alergias->field("NOMEPRINCIPIO").asString(), QStringLiteral("DIPIRONA"));
    carta->Alergias->next();
    EXPECT_EQ(carta->Alergias->field("NOMEPRINCIPIO").asString(), QString());   // not in the stock database
    carta->Alergias->append();
    // The appended row already carries the patient, without the test setting it.
    EXPECT_EQ(carta->Alergias->field("CODIGOPAC").asInteger(), kPaciente);
    carta->Alergias->field("PRINCIPIO").setValue(44);
    carta->Alergias->post();
    // Counted by SQL and not through the dataset, to show that the post reached the table.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM PACIENTEALERGIA WHERE CODIGOPAC = :P"),
                         {{"P", kPaciente}})
                  .toInt(),
              3);
    EXPECT_EQ(carta->Alergias->recordCount(), 3);
}

}  // namespace
