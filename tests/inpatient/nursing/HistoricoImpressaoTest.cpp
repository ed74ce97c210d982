// The nursing history's "Imprimir": the sheet shown printed with the sections of the group
// the page was built from, its number, date and time, the button off while it prints.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "CartaFixture.h"
#include "consultation/questionnaires/xModeloQuestionario.h"
#include "data/xDados.h"
#include "data/xNomeTabelaModelo.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"

namespace {

using cartatest::CartaTest;

// The text ties three things together: root group 52's description, the model table created in
// SetUp and the table folha writes to. They must stay the same string, or the sheets land in a
// table the history page was not built for.
const QString ModeloHistorico = QStringLiteral("HISTORICO DE ENFERMAGEM");

// Two parallel trees share one answer table: group 52 leads to section 60 and question 601, group
// 219 to section 70 and question 701. What prints therefore depends only on which root the page
// was built from. A test stores its sheets with folha, opens the page with mostraHistorico, then
// reads the preview through imprime.
class HistoricoImpressao : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
        // The history's model with one section and one question, and a second root group
        // an installation may name instead.
        for (int raiz : {52, 219})
            support::insertRow(db(), "PRONTUARIO_GRUPO",
                               {{"ID_PRONT_GRUPO", raiz}, {"GRUPO_DESCRICAO", raiz == 52 ? ModeloHistorico : "HISTORICO 2"}});
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 60}, {"ID_PRONT_GRUPO_PAI", 52},
                                                      {"GRUPO_DESCRICAO", "Sinais e sintomas"}, {"GRUPO_ORDEM", 1}});
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", 70}, {"ID_PRONT_GRUPO_PAI", 219},
                                                      {"GRUPO_DESCRICAO", "Antecedentes"}, {"GRUPO_ORDEM", 1}});
        for (const auto& [id, secao, texto] : {std::tuple{601, 60, "QUEIXA"}, std::tuple{701, 70, "ALERGIAS"}})
            support::insertRow(db(), "PRONTUARIO_PERGUNTA",
                               {{"ID_PRONT_PERG", id}, {"PRONT_PERG_GRUPO", secao}, {"PRONT_PERG_TIPO", "S"},
                                {"PRONT_PERG_DESCRICAO", texto}, {"PRONT_PERG_ORDEM", 1}, {"PRONT_PERG_ATIVO", "S"}});
        db().defaultTransaction().commitRetaining();
        CriaTabelaModelo(db(), db().defaultTransaction(), {}, ModeloHistorico);
        // Each question gets its PERG_ column here, before any sheet exists, because folha fills
        // PERG_601 and PERG_701 in every row.
        for (int id : {601, 701})
            AjustaColunaPergunta(db(), db().defaultTransaction(), id, "S", {}, false, ModeloHistorico);
    }

    // Every sheet answers both questions, so a section absent from the print was left out by the
    // choice of group and not for want of data. The returned INDICE is the sheet number expected
    // on paper.
    int folha(const QDateTime& criada)
    {
        const int indice = support::insertRow(db(), NomeTabelaModelo(ModeloHistorico),
                                              {{"CODIGOCPS", codigocps}, {"USER1", kUsuario}, {"DATAUSER1", criada},
                                               {"IP1", "10.1.2.3"}, {"VERSAO1", "Redoda-7.1"},
                                               {"PERG_601", "DOR NO PEITO"}, {"PERG_701", "DIPIRONA"}},
                                              "INDICE")
                               .toInt();
        db().defaultTransaction().commitRetaining();
        return indice;
    }

    // The history page shown, as the nurse opens it.
    void mostraHistorico()
    {
        criaCarta();
        carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
        carta->TabEnfermagem2()->setCurrentWidget(carta->Fichas());
    }

    // "Imprimir" pressed, the preview's texts read and the button's state while it showed.
    QStringList imprime(bool* ligadoDurante = nullptr)
    {
        QStringList textos;
        // The answer is registered before the click because the preview opens and closes while
        // click() runs. The lambda fills the local list by reference, which is complete once the
        // click returns.
        modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
            for (const report::Page& p : w.document().pages)
                textos << p.texts();
            if (ligadoDurante)
                *ligadoDurante = carta->ImprimirHistorico()->isEnabled();
            w.close();
        });
        carta->ImprimirHistorico()->click();
        return textos;
    }
};

TEST_F(HistoricoImpressao, theSheetShownPrintsItsSectionsNumberAndMoment)
{
    const QDate dia = QDate::currentDate().addDays(-1);
    // The two sheets share a day and differ in hour and number, so finding 09:30 and this number
    // on paper proves which one was printed.
    const int antiga = folha(QDateTime(dia, QTime(9, 30)));
    folha(QDateTime(dia, QTime(15, 45)));
    mostraHistorico();
    db::DataSet& t = *carta->TabelaBanco;
    ASSERT_TRUE(t.active());
    carta->BitBtn7()->click();   // the oldest sheet
    ASSERT_EQ(t.field("INDICE").asInteger(), antiga);
    // Starts as true so that the check below passes only if the preview really opened and saw the
    // button disabled.
    bool ligado = true;
    const QStringList textos = imprime(&ligado);
    EXPECT_FALSE(ligado);
    EXPECT_TRUE(carta->ImprimirHistorico()->isEnabled());
    EXPECT_TRUE(textos.contains("Sinais e sintomas")) << textos.join('|').toStdString();
    // A question prints as its description, a colon and the answer.
    EXPECT_TRUE(textos.contains("QUEIXA: DOR NO PEITO"));
    EXPECT_FALSE(textos.contains("Antecedentes"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ficha nº ") + QString::number(antiga)));
    EXPECT_TRUE(textos.contains("Data: " + dia.toString("dd/MM/yyyy")));
    EXPECT_TRUE(textos.contains("Hora:09:30"));
}

TEST_F(HistoricoImpressao, theInstallationsRootGroupPrintsItsOwnSections)
{
    // The parameter is stored before the page is shown, since the page takes its root group when
    // it is built.
    parametro(QStringLiteral("GrupoHistoricoEnfermagem"), QStringLiteral("219"));
    folha(QDateTime::currentDateTime().addSecs(-600));
    mostraHistorico();
    const QStringList textos = imprime();
    EXPECT_TRUE(textos.contains("Antecedentes")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("ALERGIAS: DIPIRONA"));
    EXPECT_FALSE(textos.contains("Sinais e sintomas"));
}

TEST_F(HistoricoImpressao, withoutASheetNothingPrints)
{
    // With no sheet stored, the handler is called directly instead of through click(), so it runs
    // even if the button is disabled.
    mostraHistorico();
    // A preview would fail here: none has an answer.
    carta->ImprimirHistoricoClick();
    EXPECT_EQ(carta->TabelaBanco->recordCount(), 0);
}

}  // namespace
