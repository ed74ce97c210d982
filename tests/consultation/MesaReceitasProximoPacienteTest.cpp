// "Receitas" left current while one attendance is concluded and the next patient's is
// opened: the prescription pages list and print the new patient's drugs only.
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include "ReceitasFixture.h"
#include "consultation/documents/xfrImpressoV2.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using receitastest::ReceitasTest;

// Sets up two attendances with one different drug each, then checks that nothing of the first
// survives on the prescription pages once the second is opened. SetUp seeds both and places the
// desk on the first, naSubpagina opens the inner page, and concluiEAbreOProximo concludes the
// first and moves on without touching the tabs. The tests then compare the listed and printed
// drugs by name. The datasets outlive the change of patient, which is where stale rows could
// remain.
class MesaReceitasProximoPaciente : public ReceitasTest {
protected:
    static constexpr int kProximoPaciente = 101;

    void SetUp() override
    {
        ReceitasTest::SetUp();
        capturaImpressoes();
        ligaImpressoes();
        // The attendance starts in ESTADO 3 with a CID filled in; concluding it later has to bring
        // ESTADO to 4.
        db::exec(db(), "UPDATE CPS1 SET A_CID = 'J00', ESTADO = 3 WHERE CODIGOCPS = :C", {{"C", codigocps}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kProximoPaciente}, {"A_NOME", "MARIA SOUZA"}, {"SEXO", "F"},
                                              {"NASC", QDateTime(QDate(2019, 3, 2), QTime())}});
        proximo = atendimento({{"CODIGOPAC", kProximoPaciente}, {"A_CID", "J01"}, {"ESTADO", 3}});
        droga(codigocps, "AMOXICILINA 500MG");
        droga(proximo, "PARACETAMOL GOTAS");
        // The seeded rows are committed before the desk reads them, while commitRetaining keeps
        // the transaction context open for further work.
        db().defaultTransaction().commitRetaining();
        posiciona(codigocps);
    }
    void droga(int atendimento, const char* medicamento)
    {
        // The same name goes into MEDICAMENTO and NOME, so a check by name works whichever of the
        // two a list or a print uses.
        support::insertRow(db(), "CPS7", {{"CODIGOCPS7", atendimento}, {"MEDICAMENTO", medicamento},
                                          {"NOME", medicamento}, {"TIPO_ADM", "USO ORAL"}, {"QUANTIDADE", 1}},
                           "SEQUENCIA");
    }
    static QStringList medicamentos(db::DataSet& ds)
    {
        QStringList nomes;
        // A closed dataset yields an empty list, so a page that failed to reopen its items shows
        // up as a failed comparison.
        if (!ds.active())
            return nomes;
        for (ds.first(); !ds.eof(); ds.next())
            nomes << ds.field("MEDICAMENTO").asString();
        // Walking the rows moves the dataset's own cursor, so it is put back on the first record
        // for whatever uses it next.
        ds.first();
        return nomes;
    }
    // The desk on "Receitas" and the inner page, as the first patient's attendance left it.
    TCad_CPSMed& naSubpagina(QWidget* (TCad_CPSMed::*subpagina)() const)
    {
        TCad_CPSMed& m = mesaNasReceitas();
        m.PageControl6()->setCurrentWidget((m.*subpagina)());
        return m;
    }
    // The first patient concluded there and the next one's attendance opened, the pages
    // untouched.
    void concluiEAbreOProximo(TCad_CPSMed& m)
    {
        // Remembered before concluding, so the last check can prove that neither the conclusion
        // nor the new patient switched the inner page.
        QWidget* subpagina = m.PageControl6()->currentWidget();
        dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
        m.BotaoConcluirAtendimentoClick();
        EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", codigocps).toInt(), 4);
        posiciona(proximo);
        EXPECT_EQ(m.PaginaRegistro(), m.AbaImpressos());
        EXPECT_EQ(m.PageControl6()->currentWidget(), subpagina);
    }
    int proximo = 0;
};

TEST_F(MesaReceitasProximoPaciente, thePrescriptionFrameListsAndPrintsTheNewPatientsDrugsOnly)
{
    TCad_CPSMed& m = naSubpagina(&TCad_CPSMed::TabSheetReceitaV2);
    // Without this check the test could pass on a list that had never loaded the first patient's
    // drug.
    ASSERT_EQ(medicamentos(*m.frImpressoV21()->Itens), QStringList{"AMOXICILINA 500MG"});
    concluiEAbreOProximo(m);
    EXPECT_EQ(medicamentos(*m.frImpressoV21()->Itens), QStringList{"PARACETAMOL GOTAS"});
    // Earlier prints are dropped, so the count of one below belongs to this click alone.
    impressoes.clear();
    m.frImpressoV21()->BitBtn12->click();
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_TRUE(impressoes[0].texto.contains("MARIA SOUZA")) << impressoes[0].texto.toStdString();
    EXPECT_TRUE(impressoes[0].texto.contains("PARACETAMOL GOTAS")) << impressoes[0].texto.toStdString();
    EXPECT_FALSE(impressoes[0].texto.contains("AMOXICILINA")) << impressoes[0].texto.toStdString();
}

TEST_F(MesaReceitasProximoPaciente, theFramePrintsTheNewPatientsDrugsAlsoBeforeItIsShownAgain)
{
    TCad_CPSMed& m = naSubpagina(&TCad_CPSMed::TabSheetReceitaV2);
    // With the items closed, the print has to load the new attendance's drugs itself instead of
    // relying on the page being shown.
    m.frImpressoV21()->Itens->close();   // as after the page was left
    concluiEAbreOProximo(m);
    impressoes.clear();
    m.frImpressoV21()->BitBtn12->click();
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_TRUE(impressoes[0].texto.contains("PARACETAMOL GOTAS")) << impressoes[0].texto.toStdString();
    EXPECT_FALSE(impressoes[0].texto.contains("AMOXICILINA")) << impressoes[0].texto.toStdString();
}

TEST_F(MesaReceitasProximoPaciente, theManualPageListsAndPrintsTheNewPatientsDrugsOnly)
{
    TCad_CPSMed& m = naSubpagina(&TCad_CPSMed::TabSheet5);
    ASSERT_EQ(medicamentos(*Dados->CPS7), QStringList{"AMOXICILINA 500MG"});
    concluiEAbreOProximo(m);
    EXPECT_EQ(medicamentos(*Dados->CPS7), QStringList{"PARACETAMOL GOTAS"});
    QStringList impressos;
    // Replaces the hook with one that reads CPS7 at the moment of printing, capturing the rows a
    // report would find then.
    Ganchos_Receitas().ImprimeReceita = [&](const std::optional<MedidasReceita>&, bool) {
        impressos = medicamentos(*Dados->CPS7);
    };
    m.BotaoReceitaMedica()->click();
    EXPECT_EQ(impressos, QStringList{"PARACETAMOL GOTAS"});
}

}  // namespace
