// The sheets of the clinical prints that the desk's installer hands out: the record's
// standard sheet, the emergency unit's filled sheet, the personalised templates and the
// emergency unit's pre-printed front.
#include <QAction>

#include "MesaFixture.h"
#include "consultation/xGanchosReceitas.h"
#include "consultation/xLigaFichasAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Each preview a test opens leaves one entry in textos, so a size of 1 proves that exactly one
// sheet was shown.
class MesaFichasInstalacao : public MesaTest {
protected:
    void SetUp() override
    {
        // Copied before LigaFichasAtendimento runs, because the hooks outlive the test and
        // TearDown needs their earlier state to put back.
        receitasAntes = Ganchos_Receitas();
        MesaTest::SetUp();
        LigaFichasAtendimento();
        // Stands in for the user at each modal preview: the text of its pages is joined into one
        // string, then the window closes as Rejected.
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            textos.append(w.document().texts().join('\n'));
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The base goes first: it destroys the desk and restores the desk's own hooks before the
        // prescription hooks are put back here.
        MesaTest::TearDown();
        Ganchos_Receitas() = receitasAntes;
        // This hook is emptied rather than restored from a copy, so a later test has no standard
        // sheet until the installer runs again.
        FichaAtendimentoPadrao() = nullptr;
    }
    // Fills the clinical columns so that a sheet has text to print. GRAVIDADE "A" is the value the
    // emergency sheet test reads back as AMARELO.
    int completo()
    {
        return atendimento({{"A_CID", "J00"}, {"ATENDIMENTO", "TOSSE SECA"}, {"ANTECEDENTE", "NADA"}, {"EXAME", "BEG"},
                            {"RESULTADO", "-"}, {"TRATAMENTO", "REPOUSO"}, {"GRAVIDADE", "A"}});
    }
    GanchosReceitas receitasAntes;
    QStringList textos;
};

TEST_F(MesaFichasInstalacao, theRecordsStandardSheetCarriesTheItemsAndThePlanProduct)
{
    const int a = completo();
    ASSERT_TRUE(bool(FichaAtendimentoPadrao()));
    PedidoFichaPadrao p;
    // The request is built by hand and names the attendance by key, so this test needs neither a
    // desk nor a positioned CPS1.
    p.codigocps = a;
    p.alturaCorpo = 198;
    p.itens = QStringList{"40301630 HEMOGRAMA COMPLETO"};
    p.plano = "APARTAMENTO LUXO";
    FichaAtendimentoPadrao()(p);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains("40301630 HEMOGRAMA COMPLETO"));
    EXPECT_TRUE(textos[0].contains("APARTAMENTO LUXO"));
    EXPECT_TRUE(textos[0].contains("Mod. Recepção"));
}

TEST_F(MesaFichasInstalacao, theTUPAaLayoutPrintsTheFilledEmergencySheet)
{
    // The parameter has to be set before criaMesa, since the desk reads its settings when it is
    // created.
    parametro("Ficha_CPSMed_TUPAa", "S");
    const int a = completo();
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    m.FichadoAtendimento1()->trigger();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8("TRATAMENTO / OBSERVAÇÃO")));
    EXPECT_TRUE(textos[0].contains("AMARELO"));
    // The missing front title shows that this layout took the place of the front and back pair
    // instead of being added to it.
    EXPECT_FALSE(textos[0].contains(QString::fromUtf8("Mod. Emergência Frente")));
}

TEST_F(MesaFichasInstalacao, aPersonalisedTemplatePrintsInItsOwnRowsLayout)
{
    const int a = completo();
    posiciona(a);
    // insertRow hands back the INDICE of the new row, and that key is what tells the hook which
    // template to print.
    const int h = support::insertRow(db(), "MEMORANDO",
                                     {{"DESCRICAO", "Ficha"}, {"TIPO", "Ficha de Atendimento"}, {"LAYOUT", "H"},
                                      {"TEXTO", "MODELO PAISAGEM"}},
                                     "INDICE")
                      .toInt();
    ASSERT_TRUE(bool(Ganchos_CPSMed().ImprimeModelo));
    // The desk's own flag says portrait; the row says "H".
    Ganchos_CPSMed().ImprimeModelo("&Ficha", h, false);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains("MODELO PAISAGEM"));
    EXPECT_TRUE(textos[0].contains("Mod. Personalizado H"));
}

TEST_F(MesaFichasInstalacao, theEmergencyCareSheetIsThePrePrintedFront)
{
    const int a = completo();
    // The hook is given no attendance key, so CPS1 is put on the attendance first.
    posiciona(a);
    ASSERT_TRUE(bool(Ganchos_CPSMed().ImprimeFichaUPA));
    Ganchos_CPSMed().ImprimeFichaUPA(nullptr);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains("FICHA PRONTO ATENDIMENTO"));
    EXPECT_TRUE(textos[0].contains("Mod. Pronto Atendimento"));
}

}  // namespace WS_UNIDADE
}  // namespace
