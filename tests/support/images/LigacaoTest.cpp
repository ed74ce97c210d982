// The installer: the hosts' frame and the company form's tab get the real frame; until
// then the hosts get a disabled empty frame.
#include <QFileDialog>

#include "BancoImagensFixture.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xFigura.h"
#include "data/xFotografia.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CheckDBGrid.h"
#include "startup/empresa/xBancoImagensVazio.h"
#include "startup/empresa/xEmpresas.h"
#include "fixtures/Rows.h"
#include <QPushButton>
#include <QTabWidget>
#include "support/images/xBancoImagensEmpresa.h"
#include "support/images/xLigaBancoImagens.h"

namespace imagenstest {
namespace {

// Checks which image frame a host receives from Cria(): a disabled placeholder while the factory
// is empty, the working TBancoImagens or TBancoImagensEmpresa once LigaBancoImagens() has run. The
// factories and the Fotografia() hooks are program-wide, so TearDown empties them before the base
// fixture goes down. Tests that want the real frame seed their rows, run the installer and only
// then create the frame or the form.
class Ligacao : public BancoImagensTest {
protected:
    void TearDown() override
    {
        // Left set, these would carry the real frames over into the next test and make results
        // depend on test order.
        FabricaBancoImagensQuadro() = nullptr;
        FabricaBancoImagensEmpresa() = nullptr;
        Fotografia().Abre = nullptr;
        Fotografia().ManterAberta = nullptr;
        BancoImagensTest::TearDown();
    }
};

TEST_F(Ligacao, semFabricaOQuadroVemVazioEDesligado)
{
    FabricaBancoImagensQuadro() = nullptr;
    std::unique_ptr<BancoImagensQuadro> vazio(BancoImagensQuadro::Cria(nullptr));
    EXPECT_FALSE(vazio->isEnabled());
    EXPECT_EQ(dynamic_cast<TBancoImagens*>(vazio.get()), nullptr);
    // The placeholder remembers the requested kind but opens nothing: tipoAberto() answers
    // "medicos3" while Imag stays inactive.
    vazio->AbreImagens("medicos3");
    EXPECT_EQ(vazio->tipoAberto(), "medicos3");
    EXPECT_FALSE(vazio->Imag->active());
    // The controls exist in the empty frame too, so code working through the base type has
    // something to dereference.
    ASSERT_TRUE(vazio->Foto && vazio->DBGrid4 && vazio->DBRichEdit4);
    EXPECT_EQ(vazio->Od().fileMode(), QFileDialog::ExistingFile);
}

TEST_F(Ligacao, oInstaladorDaOQuadroAosHospedesEAEmpresa)
{
    linha("empresa2", "CONTRATO SOCIAL", jpeg(30, 20), "JPG");
    // A near match that must stay out: one row is expected for "empresa2", so the kind is compared
    // whole and not by prefix.
    linha("empresa", "ALVARA", jpeg(30, 20), "JPG");
    LigaBancoImagens();

    std::unique_ptr<BancoImagensQuadro> hospede(BancoImagensQuadro::Cria(nullptr));
    EXPECT_NE(dynamic_cast<TBancoImagens*>(hospede.get()), nullptr);
    EXPECT_TRUE(hospede->isEnabled());

    std::unique_ptr<BancoImagensEmpresa> empresa(BancoImagensEmpresa::Cria(nullptr));
    auto* real = dynamic_cast<TBancoImagensEmpresa*>(empresa.get());
    ASSERT_NE(real, nullptr);
    empresa->AbreImagens("empresa2");
    EXPECT_EQ(empresa->tipoAberto(), "empresa2");
    ASSERT_EQ(real->Quadro->Imag->recordCount(), 1);
    EXPECT_EQ(real->Quadro->Imag->field("NOME").asString(), "CONTRATO SOCIAL");
    // The seeded JPEG measures 30 by 20, so this size shows the stored content was decoded into
    // the picture.
    EXPECT_EQ(real->Quadro->Foto->picture().size(), QSize(30, 20));
}

}  // namespace
}  // namespace imagenstest

namespace imagenstest {
namespace {

// The company form, as the program builds it after the installer ran.
TEST_F(Ligacao, aAbaImagensDaEmpresaTemOQuadroReal)
{
    // Two companies, so that moving to CODIGO 2 decides the kind: the tab is expected to open
    // "empresa2".
    for (int codigo : {1, 2})
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", codigo}, {"RAZAOSOCIAL", "HOSPITAL SANTA CLARA"}});
    linha("empresa2", "CONTRATO SOCIAL", jpeg(30, 20), "JPG");
    logado(kMestre);
    // Has to run before the form exists, so that the factory is already set whenever the form
    // creates its tab's frame.
    LigaBancoImagens();
    TEmpresa form;
    form.show();
    ASSERT_TRUE(form.Cadastro->locate("CODIGO", 2));
    form.PageControl1->setCurrentWidget(form.TabEmpresa);
    form.BtnImagem->click();
    auto* real = dynamic_cast<TBancoImagensEmpresa*>(form.BancoImagens);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->tipoAberto(), "empresa2");
    ASSERT_EQ(real->Quadro->Imag->recordCount(), 1);
    EXPECT_EQ(real->Quadro->Foto->picture().size(), QSize(30, 20));
}

}  // namespace
}  // namespace imagenstest
