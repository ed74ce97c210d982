// The record's attendance sheets: "&1 - Ficha de Atendimento" in the installation's
// layout, printed when "Enviar para Impressora" is ticked; the personalised templates'
// entries; the emergency unit's two-part sheet.
#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMenu>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"
#include "printing/sheets/xRelHistoriaEnfer.h"
#include "printing/prescriptions/xRelPrescricaoRetratoVarias.h"
#include "printing/sheets/xRel_PreAnestesica.h"
#include "printing/documents/xFicha_Memo2.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "CadCPSSaidaFixture.h"

namespace cadcpsfichastest {
namespace {

// Passed to the base fixture's constructor, so it is fixed before SetUp runs.
constexpr int kConvenio = 5;
constexpr int kMedico = 42;

// Prints from the record form and compares the titles collected in saidas. A test opens the form
// with abre(), which also sets codigocps, and then uses buttons or menu actions as a user would.
class CadCPSFichas : public cadcpssaidatest::CadCPSSaida {
protected:
    CadCPSFichas() : CadCPSSaida(kConvenio) {}
    void SetUp() override
    {
        CadCPSSaida::SetUp();
        // Comes after the base setup and before a test prints, so that printed sheets end up as
        // titles in saidas.
        AnotaTitulos();
    }
    // Lists the groups of sheets these tests print. A test that prints from another group needs
    // its release call added here as well.
    void LiberaImpressos() override
    {
        LiberaFichasAtendimento();
        LiberaFichasMemorando();
        LiberaFichasProntoAtendimento();
        LiberaRelatoriosCirurgia();
        LiberaHistoriaEnfermagem();
        LiberaPrescricaoRetratoVarias();
        LiberaRelatoriosPreAnestesicos();
    }
    // Builds the data in dependency order: the patient, the attendance that carries its key, then
    // CPS1 placed on that attendance before the form opens on it. A second call would create
    // another patient and move codigocps to the new attendance.
    TCad_CPS& abre()
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        // IMPRESSO starts as "N" so that a test can see the user's number replace it.
        codigocps = insereAtendimento(pac, kMedico, QDate(2026, 3, 2), {{"ESPECIALIDADE", "CLI"}, {"IMPRESSO", "N"}});
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // Looks the patient up through the attendance, so it is meaningful only after abre() has set
    // codigocps.
    int pacienteAtual()
    {
        return coluna("CPS1", "CODIGOPAC", "CODIGOCPS", codigocps).toInt();
    }
    int codigocps = 0;
};

TEST_F(CadCPSFichas, theSheetEntryPrintsTheInstallationsLayoutOnThePrinterWhenAsked)
{
    // The layout parameter is set before the form is opened, so the form starts with it in force.
    parametro(QStringLiteral("FichaPostoSaude3"), QStringLiteral("S"));
    TCad_CPS& f = abre();
    ASSERT_NE(f.N1FichadeAtendimento2(), nullptr);
    EXPECT_EQ(f.PopAtendimento->defaultAction(), f.N1FichadeAtendimento2());
    f.N1FichadeAtendimento2()->trigger();
    // Same form and same entry, with the box now ticked: the second title gains "(impressora)"
    // while the first stays plain, so the destination is chosen for each print.
    f.CheckBox1->setChecked(true);
    f.N1FichadeAtendimento2()->trigger();
    EXPECT_EQ(saidas, QStringList({"Ficha de Atendimento", "Ficha de Atendimento (impressora)"}));
    EXPECT_EQ(coluna("CPS1", "IMPRESSO", "CODIGOCPS", codigocps).toString(), QString::number(kUsuario));
}

// Two templates are stored, but just the one whose TIPO is "Ficha de Atendimento" may become an
// entry; the patient's term must stay out, hence the expected size of 1.
TEST_F(CadCPSFichas, thePersonalisedEntriesPrintTheirTemplates)
{
    support::insertRow(db(), "MEMORANDO", {{"DESCRICAO", "Ficha Clinica"}, {"TIPO", "Ficha de Atendimento"}, {"TEXTO", "T"}});
    support::insertRow(db(), "MEMORANDO", {{"DESCRICAO", "Termo"}, {"TIPO", "Termo Paciente"}, {"TEXTO", "T"}});
    TCad_CPS& f = abre();
    ASSERT_NE(f.N6Personalizado1(), nullptr);
    // ASSERT, because the test goes on to take the first action, which must exist.
    ASSERT_EQ(f.N6Personalizado1()->actions().size(), 1);
    EXPECT_TRUE(f.N6Personalizado1()->menuAction()->isVisible());
    f.N6Personalizado1()->actions().first()->trigger();
    EXPECT_EQ(saidas, QStringList{"Relatório do TREVANO"});
}

TEST_F(CadCPSFichas, theEmergencyUnitsTwoPartsPrintFromTheirEntries)
{
    TCad_CPS& f = abre();
    f.FichadeProntoAtendimentoParte11()->trigger();
    f.FichaPerscrio1()->trigger();
    EXPECT_EQ(saidas, QStringList({"FICHA PRONTO ATENDIMENTO", "Ficha de Pronto Atendimento  x2"}));
}

// Covers an attendance without surgery, which prints nothing, and one with two surgeries.
TEST_F(CadCPSFichas, theSurgeonsReportPrintsEverySurgeryAndAsksForTheSignatureOnTheRecordTab)
{
    TCad_CPS& f = abre();
    f.BitBtn23()->click();
    EXPECT_TRUE(saidas.isEmpty());
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR CIRO"}});
    // Both surgeries point to the attendance through CODIGOINT and name the surgeon, whose MEDICOS
    // row is inserted just before.
    for (int i = 0; i < 2; ++i)
        support::insertRow(db(), "NOTASALA1", {{"DATA", QDateTime::currentDateTime()}, {"CODIGOINT", codigocps},
                                               {"CIRURGIAO", kMedico}, {"TIPOCOBRANCA", "H"}});
    // The signature question depends on the tab in front, so the record tab is selected before the
    // clicks. One answer is scripted for the two clicks that follow.
    f.PageControl1->setCurrentWidget(f.TabProntuario());
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                   ui::Button::No);
    f.BitBtn23()->click();
    f.BitBtn24()->click();
    EXPECT_EQ(saidas, QStringList({"Relatório do TREVANO", "Relatório do TREVANO"}));
}

TEST_F(CadCPSFichas, aNursingHistoryOfNoAttendanceIsAttachedAndPrinted)
{
    TCad_CPS& f = abre();
    // The history belongs to the patient but is stored without CODIGOCPS, which makes it a
    // candidate for attaching. Its date, 1 March 2026, is the day before the attendance and
    // appears in the question as 01/03/2026.
    const int h = support::insertRow(db(), "HIS_ENFERMAGEM", {{"CODPAC", pacienteAtual()}, {"DATA", QDateTime(QDate(2026, 3, 1), QTime())}},
                                     "INDICE")
                      .toInt();
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("Gostaria de Adicionar a consulta de enfermagem do dia: 01/03/2026\rao Prontuário do Paciente?"),
                   ui::Button::Yes, ui::Buttons{ui::Button::Yes});
    f.BitBtn17()->click();
    // Answering yes must write the link to the table as well as print; the key read back is the
    // one abre() created.
    EXPECT_EQ(coluna("HIS_ENFERMAGEM", "CODIGOCPS", "INDICE", h).toInt(), codigocps);
    EXPECT_EQ(saidas, QStringList{QString::fromUtf8("HISTÓRICO DE ENFERMAGEM x2")});
}

// Answers no and then yes to the same question. The refusal must leave the row unattached, which
// is also why the second click can ask again.
TEST_F(CadCPSFichas, aPreAnaestheticRecordNotAttachedStaysOutOfThePrint)
{
    TCad_CPS& f = abre();
    const int a = support::insertRow(db(), "AVALIA_ANEST", {{"CODIGOPAC", pacienteAtual()}, {"DATA", QDateTime(QDate(2026, 3, 1), QTime())}},
                                     "INDICE")
                      .toInt();
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("Gostaria de Adicionar a Avaliação Pré-Anestésica do dia: 01/03/2026\rao Prontuário do Paciente?"),
                   ui::Button::No);
    f.BitBtn160()->click();
    EXPECT_TRUE(saidas.isEmpty());
    // A null link shows that refusing stores nothing, not even a mark that the question was asked.
    EXPECT_TRUE(coluna("AVALIA_ANEST", "CODIGOCPS", "INDICE", a).isNull());
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("Gostaria de Adicionar a Avaliação Pré-Anestésica do dia: 01/03/2026\rao Prontuário do Paciente?"),
                   ui::Button::Yes);
    f.BitBtn160()->click();
    EXPECT_EQ(saidas, QStringList{QString::fromUtf8("Ficha de Avaliação Pré-Anestésica")});
}

// The first click finds no prescription and must print nothing; the second finds the row added in
// between, so the button looks the data up again at each click.
TEST_F(CadCPSFichas, thePrescriptionsPrintOnlyWhenTheAttendanceHasOne)
{
    TCad_CPS& f = abre();
    f.BitBtnPresc()->click();
    EXPECT_TRUE(saidas.isEmpty());
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR CIRO"}});
    support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico}, {"IMPRESSO", "S"},
                                         {"DATAHORA", QDateTime::currentDateTime()}}, "A_NOTAMED");
    f.BitBtnPresc()->click();
    EXPECT_EQ(saidas, QStringList{QString::fromUtf8("Prescrição Médica")});
}

TEST_F(CadCPSFichas, theSurgeryFormPrintsBlankWhenAsked)
{
    TCad_CPS& f = abre();
    ASSERT_NE(f.Cirurgica1(), nullptr);
    // Answered with yes, the form is printed without surgery data, so this test needs no NOTASALA1
    // row.
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::Yes);
    f.Cirurgica1()->trigger();
    EXPECT_EQ(saidas, QStringList{"Relatório do TREVANO"});
}

}  // namespace
}  // namespace cadcpsfichastest
