// The desk's attendance sheets as the installer hands them to its commands: the standard
// sheet, the emergency unit's pair and the history text of an earlier attendance.
#include <QAction>

#include "MesaFixture.h"
#include "consultation/xGanchosReceitas.h"
#include "consultation/xLigaFichasAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Keeps the page count beside the text of every preview, so a test can tell a two-page document
// from two separate ones.
class MesaFichas : public MesaTest {
protected:
    void SetUp() override
    {
        receitasAntes = Ganchos_Receitas();
        MesaTest::SetUp();
        LigaFichasAtendimento();
        // Both lists grow in the same answer, so paginas[i] and textos[i] describe the same
        // preview.
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            paginas.append(w.document().pageCount());
            textos.append(w.document().texts().join('\n'));
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The desk is destroyed in the base TearDown, before the hooks that were installed for it
        // are replaced.
        MesaTest::TearDown();
        Ganchos_Receitas() = receitasAntes;
    }
    // The columns passed by a test are merged with the defaults through junta, so a test names
    // just what differs from a complete attendance.
    int completo(const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"A_CID", "J00"}, {"ATENDIMENTO", "TOSSE SECA"}, {"ANTECEDENTE", "NADA"}, {"EXAME", "BEG"},
                                  {"RESULTADO", "-"}, {"TRATAMENTO", "REPOUSO"}},
                                 colunas));
    }
    GanchosReceitas receitasAntes;
    QList<int> paginas;
    QStringList textos;
};

TEST_F(MesaFichas, aFichaPadraoSaiComOsTitulosDaMesa)
{
    const int a = completo();
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    // Goes through the menu action and not the hook, so the command's own choice of sheet is
    // tested too. With no parameter set, that choice is the standard sheet.
    m.FichadoAtendimento1()->trigger();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains("TOSSE SECA"));
    EXPECT_TRUE(textos[0].contains("Queixa Principal"));
    EXPECT_TRUE(textos[0].contains("Mod. Atendimento"));
}

TEST_F(MesaFichas, aUnidadeDeEmergenciaImprimeFrenteEVerso)
{
    // Set before the desk exists, because creation reads the settings.
    parametro("FichaUnidadeEmergencia", "S");
    const int a = completo();
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    m.FichadoAtendimento1()->trigger();
    ASSERT_EQ(textos.size(), 1);
    // One preview with 2 pages: front and back come out as a single document, which is why the
    // titles of both are looked for in textos[0].
    EXPECT_EQ(paginas[0], 2);
    EXPECT_TRUE(textos[0].contains("Mod. Emergência Frente"));
    EXPECT_TRUE(textos[0].contains("Mod. Emergência Verso"));
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8("EVOLUÇÃO DE ENFERMAGEM")));
}

TEST_F(MesaFichas, oHistoricoLeOExameOftalmologicoDeOutroAtendimento)
{
    const int anterior = completo();
    // The eye examination lives in its own table and is tied to the attendance by CODIGOCPS alone.
    support::insertRow(db(), "CPSOFTALMO", {{"CODIGOCPS", anterior}, {"TONOMETRIAOD", "14"}, {"BIOMICROSCOPIA", "OD:\rOE:"},
                                            {"FUNDOSCOPIA", "OD:\rOE:"}, {"MICROSCOPIA", "OD:\rOE:"}});
    TCad_CPSMed& m = criaMesa();
    ASSERT_TRUE(bool(Ganchos_CPSMed().leituraoftalmo));
    // CPS1 is never positioned here: the hook must find the examination from the key it is given.
    // The "14" stored in TONOMETRIAOD has to come out behind its label for the right eye.
    EXPECT_TRUE(Ganchos_CPSMed().leituraoftalmo(m, anterior).contains("Tonometria         -  (OD) :14"));
}

}  // namespace WS_UNIDADE
}  // namespace
