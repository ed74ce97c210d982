// The pickers of the fee-rule grids, the rule's audit, the envelope and the SUS sheet of
// the professional registry.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ProfissionaisFixture.h"
#include "core/xMostraAuditoria.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"
#include "registry/profissionais/xFicha_FCNES.h"

namespace profissionaistest {
namespace seletorestest {

// Drives the fee-rule grids and the printed forms of the professional registry without a person at
// the screen. The grid tests store catalogue rows, open the rules tab on a professional and call
// SeletorHonorario, with scripted answers standing in for the lookup windows. A picked value must
// land in the rule's dataset, which goes into insert when the grid is empty. The print tests
// instead capture the documents and look for texts in them. Modal answers and dialogs must be
// registered before the call that opens them.
class SeletoresHonorario : public ProfissionalTest {
protected:
    // The order matters: the catalogue rows and both professionals must exist before the form is
    // positioned on code 3, and the rules dataset must be open once its tab is current.
    // CriaConsulta comes last and makes the lookup window that the pickers use; the fixture's
    // TearDown destroys it.
    void abre()
    {
        linha("SERVICOS", {{"CODIGOSERV", 1}, {"A_NOME", "CONSULTA"}, {"A_CODAMB", "10101012"}});
        linha("SERVICOS", {{"CODIGOSERV", 2}, {"A_NOME", "ECG"}, {"A_CODAMB", "20101015"}});
        linha("MATMED", {{"CODIGOMM", 50}, {"A_NOME", "DIPIRONA"}, {"A_ATIVO", "S"}});
        linha("UNIDADENEGOCIO", {{"CODIGO", 2}, {"NOME", "UNIDADE CENTRO"}});
        medico(3, "ANA");
        medico(4, "BIA");
        entraMestre();
        form().FormActivate();
        form().PosicionaNoCodigo(3);
        form().PageControl1->setCurrentWidget(form().Tela2);
        ASSERT_TRUE(form().DefProf->active());
        CriaConsulta();
    }
    // The lookup answers by locating `valor` in `coluna` of its list and pressing Ok.
    void escolhe(const char* coluna, const QVariant& valor, const QString& tecla = {})
    {
        // The answer runs later, when the window opens, so it captures by value: the parameters
        // are gone by then. Returning 1 means Ok.
        modal.answer<TConsulta>([=](TConsulta& c) {
            EXPECT_EQ(c.TeclaInicial, tecla);
            EXPECT_TRUE(c.DataSource->dataSet()->locate(QString::fromLatin1(coluna), valor));
            return 1;
        });
    }
    db::DataSet& r() { return *form().DefProf; }
    db::DataSet& mm() { return *form().DefProfMM; }
};

TEST_F(SeletoresHonorario, thePickersOfTheProcedureGridWriteIntoTheRowPutInEdit)
{
    abre();
    TCad_Medicos& f = form();
    escolhe("A_MEDICOS", 4, "B");
    // No rule is stored for this professional, so the first pick starts a new row. The later picks
    // write their own columns of the same dataset.
    EXPECT_TRUE(f.SeletorHonorario(f.GridProcedimento, "PARCEIRO", "B"));
    EXPECT_EQ(r().state(), db::State::Insert);
    EXPECT_EQ(r().field("PARCEIRO").asInteger(), 4);
    escolhe("CODIGO", 2);
    EXPECT_TRUE(f.SeletorHonorario(f.GridProcedimento, "UNIDADENEGOCIO"));
    EXPECT_EQ(r().field("UNIDADENEGOCIO").asInteger(), 2);
    escolhe("CONVENIO", 1, "P");
    EXPECT_TRUE(f.SeletorHonorario(f.GridProcedimento, "CONVENIO", "P"));
    EXPECT_EQ(r().field("CONVENIO").asInteger(), 1);
    // A letter in a code column is typing, not a search.
    EXPECT_FALSE(f.SeletorHonorario(f.GridProcedimento, "A_CODAMB1", "X"));
    EXPECT_FALSE(f.SeletorHonorario(f.GridProcedimento, "PERCENTUAL", "X"));
    // Three windows for the three accepted picks; the two refused calls opened none.
    EXPECT_EQ(modal.count<TConsulta>(), 3);
}

TEST_F(SeletoresHonorario, f1InTheCodeColumnsOpensTheCatalogueFromTheCodeShown)
{
    abre();
    TCad_Medicos& f = form();
    r().append();
    r().field("A_CODAMB2").setValue("10101012");
    CriaConsultaProc();
    modal.answer<TConsultaProc>([](TConsultaProc& p) {
        EXPECT_EQ(p.TeclaInicial, "10101012");
        return 0;   // cancelled
    });
    // The result is true although the window was cancelled: it tells that the key was handled, not
    // that something was picked. The code in the row therefore stays 10101012.
    EXPECT_TRUE(f.SeletorHonorario(f.GridProcedimento, "A_CODAMB2"));
    EXPECT_EQ(modal.count<TConsultaProc>(), 1);
    EXPECT_EQ(r().field("A_CODAMB2").asString(), "10101012");
    // Drops the unsaved row. The procedure lookup was created by this test and the fixture's
    // TearDown does not destroy it, so it is destroyed here.
    r().cancel();
    DestroiConsultaProc();
}

TEST_F(SeletoresHonorario, theMaterialGridPicksTheMaterialFromTheTypedLetter)
{
    abre();
    TCad_Medicos& f = form();
    escolhe("CODIGOMM", 50, "D");
    EXPECT_TRUE(f.SeletorHonorario(f.GridMatMed, "CODIGOMM", "D"));
    EXPECT_EQ(mm().state(), db::State::Insert);
    EXPECT_EQ(mm().field("CODIGOMM").asInteger(), 50);
    // The partner is a column of the procedure rules only.
    EXPECT_FALSE(f.SeletorHonorario(f.GridMatMed, "PARCEIRO", "D"));
}

TEST_F(SeletoresHonorario, theRuleAuditShowsWhoCreatedAndChangedTheRule)
{
    abre();
    linha("DEFPROF", {{"A_MEDICOS", 3}, {"A_CODAMB1", "10101012"}, {"A_CODAMB2", "20101015"}, {"CONVENIO", 0},
                      {"USER1", 1}, {"IP", "10.0.0.7"}, {"VERSAO", "1.2"}});
    // The rule was inserted straight into the table after abre had opened the dataset, so it is
    // reopened to read the row.
    r().close();
    r().open();
    ASSERT_FALSE(r().isEmpty());
    const auto v = [this](const char* c) { return r().field(c).asString(); };
    dialogs.expect(ui::Information, TextoAuditoria(v("USER1"), v("USER2"), v("DATASINC1"), v("DATASINC2"), v("IP"),
                                                   v("VERSAO"), v("IP1"), v("VERSAO1")));
    form().AuditoriaHonorario->click();
    // Scripted a second time because the F12 key in the grid must show the same box as the button.
    dialogs.expect(ui::Information, TextoAuditoria(v("USER1"), v("USER2"), v("DATASINC1"), v("DATASINC2"), v("IP"),
                                                   v("VERSAO"), v("IP1"), v("VERSAO1")));
    QTest::keyClick(form().GridProcedimento, Qt::Key_F12);
}

class ImpressosProfissional : public ProfissionalTest {
protected:
    // The base SetUp runs first. Each answered preview leaves its document in previstos and is
    // closed by its own button.
    void SetUp() override
    {
        ProfissionalTest::SetUp();
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            previstos.push_back(w.document());
            w.closeButton->click();
        });
    }
    std::vector<report::Document> previstos;
};

TEST_F(ImpressosProfissional, theEnvelopeIsAddressedToTheProfessionalAndRefusedWithoutTheRight)
{
    medico(3, "ANA PROFISSIONAL", {{"ENDERECO", "RUA B"}, {"BAIRRO", "BARRA"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"},
                                   {"CEP", "40140000"}});
    TCad_Medicos& f = form();
    f.FormActivate();
    f.PosicionaNoCodigo(3);
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    f.ActImprimir();
    EXPECT_TRUE(previstos.empty());
    entraMestre();
    // The form is not activated again after the change of user, so the right is checked at the
    // moment of printing.
    f.ActImprimir();
    ASSERT_EQ(previstos.size(), 1u);
    const QStringList t = previstos[0].texts();
    EXPECT_TRUE(t.contains("ANA PROFISSIONAL"));
    EXPECT_TRUE(t.contains("RUA B, BARRA"));
    // The stored 40140000 is printed with its mask, 40.140-000.
    EXPECT_TRUE(t.contains("SALVADOR / BA   C.E.P.:40.140-000"));
    EXPECT_TRUE(t.contains("HOSPITAL TESTE"));   // the sender block of the company
    EXPECT_FALSE(t.contains("Prontuario:"));
}

TEST_F(ImpressosProfissional, theSusSheetCarriesTheEstablishmentOnlyAndTheClerksNickname)
{
    empresa({{"CNES", "2345678"}});
    db::exec(db(), "UPDATE USUARIOS SET APELIDO = 'MARIAZINHA' WHERE CODIGO = :C", {{"C", kUsuario}});
    db().defaultTransaction().commitRetaining();
    // The nickname was changed by direct SQL, so the dataset of the logged user must be read again
    // before the sheet is prepared.
    Dados->Vendedor->refresh();
    ASSERT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), kUsuario);
    TFicha_FCNES ficha;
    ficha.Prepara();
    const QStringList t = ficha.Relatorio.document().texts();
    EXPECT_TRUE(t.contains("2345678"));
    EXPECT_TRUE(t.contains("HOSPITAL TESTE"));
    EXPECT_TRUE(t.contains("Atendente: MARIAZINHA"));
    EXPECT_TRUE(t.contains("24- DADOS DO PROFISSIONAL"));
    EXPECT_TRUE(t.contains("2.1- CNES"));
}

TEST_F(ImpressosProfissional, theSusSheetButtonFollowsTheInstallationType)
{
    EXPECT_TRUE(form().PainelFichaSUS->isHidden());   // private and plans only
    // The form is built anew so that it takes up the changed type. isHidden reads the panel's own
    // flag and works on a form that was never shown.
    form_.reset();
    empresa({{"TIPOEMPRESA", "3"}});
    EXPECT_FALSE(form().PainelFichaSUS->isHidden());
}

}  // namespace seletorestest
}  // namespace profissionaistest
