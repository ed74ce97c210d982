// The record tab's documents and the attendance's folder: where each output goes, the
// folder's file names, the missing root, and the general record that writes no file.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "CadCPSPastaFixture.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "inpatient/admission/xRelAlta.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"

namespace cadcpspastaprontuariotest {
namespace {

// Drives the record form's document buttons and general-record boxes against rows in the test
// database, then judges the outcome by the files in the attendance's folder, the previews counted
// or the reports gathered in Relatorios->composto. A button click with chkPDF ticked writes into
// the folder, while composto.render() gathers the ticked documents and writes no file there. Rows
// and hooks are put in place first, and the form is opened afterwards, through comPasta() when the
// folder is wanted or abreEm() when it is not.
class CadCPSPastaProntuario : public pastacpstest::CadCPSPasta {
protected:
    void SetUp() override
    {
        CadCPSPasta::SetUp();
        // User 8 points to doctor 5 through MEDICO. nota() writes user 8 and prorrogacao() doctor
        // 5, so both documents lead back to the same professional.
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "JOAO MEDICO"}, {"MEDICO", 5}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR JOAO"}, {"A_CREMEB", "1234"}});
        // The key is fixed instead of generated because the folder name prontuario_1234 and the
        // SQL conditions of later tests spell it out.
        atendimento({{"CODIGOCPS", kAtendimento}});
    }
    void nota()
    {
        support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", kAtendimento}, {"USER1", 8}, {"CID", "I10"},
                                                    {"DATA", QDateTime(QDate(2026, 3, 4), QTime(10, 30))}});
    }
    // The number ends up in the output's file name, so two calls in one test need different
    // values.
    void prorrogacao(int numero)
    {
        support::insertRow(db(), "PRORROGACAO", {{"NUMERO", numero}, {"CODIGOCPS", kAtendimento}, {"A_MEDICOS", 5},
                                                 {"TIPO", 1}, {"TIPOINT", "0"}, {"DIARIAS", 2}});
    }
    // Brings about the two conditions for a click to write a file: the root stored in
    // pasta_prontuario and chkPDF ticked. The box belongs to the form, so it can be ticked only
    // after abreEm().
    TCad_CPS& comPasta()
    {
        parametro("pasta_prontuario", raiz.path());
        TCad_CPS& f = abreEm(kAtendimento);
        f.chkPDF()->setChecked(true);
        return f;
    }
};

TEST_F(CadCPSPastaProntuario, AdmissionGoesToTheAttendancesFolderAndIsReplaced)
{
    nota();
    TCad_CPS& f = comPasta();
    f.BitBtn2()->click();
    const QString arquivo = raiz.filePath(QString::fromUtf8("prontuario_1234/admissão.pdf"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    // Cutting the file to zero bytes makes the rewrite visible: a size above 0 after the second
    // click can come only from a new write, and the single name in the list rules out a second
    // copy.
    QFile::resize(arquivo, 0);
    f.BitBtn2()->click();
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
    EXPECT_EQ(arquivos(), QStringList{QString::fromUtf8("admissão.pdf")});
    EXPECT_TRUE(f.CaminhoPDF.isEmpty());
}

// Without "Gerar PDF" no folder is read: the document is previewed.
TEST_F(CadCPSPastaProntuario, UntickedGeneratePdfPreviews)
{
    nota();
    TCad_CPS& f = abreEm(kAtendimento);
    contaPrevias();
    f.BitBtn2()->click();
    EXPECT_EQ(previas, 1);
    // arquivos() is also empty when the root itself could not be created, so the root is checked
    // before the empty list is taken as proof.
    EXPECT_TRUE(raiz.isValid());
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(CadCPSPastaProntuario, MissingRootNamesThePathAndShowsNothing)
{
    nota();
    // A path inside the temporary root that nothing creates, so it is sure to be missing on any
    // machine.
    const QString faltando = raiz.filePath(QStringLiteral("nao_existe"));
    parametro("pasta_prontuario", faltando);
    TCad_CPS& f = abreEm(kAtendimento);
    f.chkPDF()->setChecked(true);
    // The counter and the expected error are both set up before the click, because the windows
    // they answer would open while click() is still running.
    contaPrevias();
    dialogs.expect(ui::Error, QStringLiteral("A pasta não foi encontrada Impossivel continuar.\rpasta: ") + faltando);
    f.BitBtn2()->click();
    EXPECT_EQ(previas, 0);
    // The missing root must not be created by the click either; the user is told of the path
    // instead.
    EXPECT_FALSE(QDir(faltando).exists());
}

// One click writes a file for each extension row, with NUMERO in its name: rows 1 and 2 give
// "prorrogacao 1.pdf" and "prorrogacao 2.pdf".
TEST_F(CadCPSPastaProntuario, ExtensionsAreNumberedInTheirFileNames)
{
    prorrogacao(1);
    prorrogacao(2);
    TCad_CPS& f = comPasta();
    f.BitBtn20()->click();
    EXPECT_EQ(arquivos(), (QStringList{"prorrogacao 1.pdf", "prorrogacao 2.pdf"}));
}

// While the general record gathers, the documents join it and no file is written.
TEST_F(CadCPSPastaProntuario, JoiningWritesNoFile)
{
    nota();
    prorrogacao(1);
    TCad_CPS& f = comPasta();
    // Raised by hand to put the form in the joining state without render(), so that the buttons'
    // own handling of the flag is what gets tested.
    f.UnirRelatorio = true;
    f.BitBtn2()->click();
    f.BitBtn20()->click();
    f.UnirRelatorio = false;
    // One admission and one extension make the 2 reports. The folder is not even created, although
    // chkPDF is ticked and the root is set.
    EXPECT_EQ(f.Relatorios->composto.reports().size(), 2u);
    EXPECT_FALSE(QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).exists());
}

// Each click toggles the box, so Assinatura() must read false, true and false again.
TEST_F(CadCPSPastaProntuario, DigitalSignatureBoxIsMirrored)
{
    TCad_CPS& f = abreEm(kAtendimento);
    EXPECT_FALSE(f.Assinatura());
    f.CheckBox25()->click();
    EXPECT_TRUE(f.Assinatura());
    f.CheckBox25()->click();
    EXPECT_FALSE(f.Assinatura());
}

}  // namespace
}  // namespace cadcpspastaprontuariotest

namespace cadcpspastaprontuariotest {
namespace {

// The general record: no box ticked, no page; the documents in the record's order whatever
// the order of ticking; UnirRelatorio cleared after a failing document.
TEST_F(CadCPSPastaProntuario, GeneralRecordKeepsItsOrder)
{
    nota();
    prorrogacao(1);
    support::insertRow(db(), "ALTA", {{"CODIGO", 1}, {"CODIGOCPS", kAtendimento}, {"MOTIVO", "1"}, {"A_MEDICO", 5},
                                      {"HISTORICO", "Internada"}, {"DATA", QDateTime(QDate(2026, 3, 6), QTime(9, 0))}});
    TCad_CPS& f = comPasta();
    EXPECT_EQ(f.Relatorios->composto.render().pageCount(), 0);
    // The discharge report's box is ticked before the admission's, yet the admission must come out
    // in front.
    f.CheckBox20()->setChecked(true);
    f.CheckBox28()->setChecked(true);
    f.Relatorios->composto.render();
    const auto& paginas = f.Relatorios->composto.reports();
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_NE(dynamic_cast<TRelAdmissaoMedica*>(paginas.front()), nullptr);
    EXPECT_NE(dynamic_cast<TRelAlta*>(paginas.back()), nullptr);
    EXPECT_FALSE(f.UnirRelatorio);
    EXPECT_FALSE(QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).exists());

    // A document that fails: the extension's table lost the column it reads.
    f.CheckBox14()->setChecked(true);
    db::exec(db(), QStringLiteral("DELETE FROM PRORROGACAO"));
    db::exec(db(), QStringLiteral("ALTER TABLE PRORROGACAO DROP NUMERO"));
    // Boxes 20 and 28 are still ticked, so the failure strikes an assembly that also has good
    // documents. The flag must come down even when the exception leaves render(); left up, later
    // clicks would join instead of writing files.
    EXPECT_ANY_THROW(f.Relatorios->composto.render());
    EXPECT_FALSE(f.UnirRelatorio);
}

}  // namespace
}  // namespace cadcpspastaprontuariotest

namespace cadcpspastaprontuariotest {
namespace {

// The surgery reports go to their files in the folder and join the general record before
// the discharge report.
TEST_F(CadCPSPastaProntuario, SurgeryReportsToTheFolderAndTheGeneralRecord)
{
    // Surgeon and anaesthetist are both doctor 5, so the one MEDICOS row from SetUp() serves both
    // reports.
    support::insertRow(db(), "NOTASALA1", {{"DATA", QDateTime::currentDateTime()}, {"CODIGOINT", kAtendimento},
                                           {"CIRURGIAO", 5}, {"ANESTESISTA", 5}, {"TIPOCOBRANCA", "H"}});
    nota();
    TCad_CPS& f = comPasta();
    f.BitBtn23()->click();
    f.BitBtn24()->click();
    // The list is sorted by name, so it says nothing of which click wrote which file.
    EXPECT_EQ(arquivos(), (QStringList{"relanestesia.pdf", "relmedico.pdf"}));
    f.CheckBox16()->setChecked(true);
    f.CheckBox15()->setChecked(true);
    // The admission's box is ticked last, yet its report must be r[0].
    f.CheckBox28()->setChecked(true);
    f.Relatorios->composto.render();
    const auto& r = f.Relatorios->composto.reports();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(dynamic_cast<TRelAdmissaoMedica*>(r[0]), nullptr);
    EXPECT_NE(dynamic_cast<TFicha_RelatorioMedico*>(r[1]), nullptr);
    EXPECT_NE(dynamic_cast<TFicha_RelatorioAnestesico*>(r[2]), nullptr);
}

}  // namespace
}  // namespace cadcpspastaprontuariotest

namespace cadcpspastaprontuariotest {
namespace {

// A loose pre-anaesthetic evaluation is linked on the first click's Yes and goes to its
// file; the second click asks nothing. The nursing history's two sides share one file.
TEST_F(CadCPSPastaProntuario, PreAnaestheticAndNursingRecordsToTheirFiles)
{
    // The patient was created along with the attendance, so the key is read back from CPS1; both
    // records below hang on it.
    const int pac = coluna("CPS1", "CODIGOPAC", "CODIGOCPS", kAtendimento).toInt();
    // The row has a patient but no CODIGOCPS, which is what makes it loose and brings up the
    // question.
    support::insertRow(db(), "AVALIA_ANEST", {{"CODIGOPAC", pac}, {"DATA", dia(QDate(2026, 3, 1))}});
    support::insertRow(db(), "HIS_ENFERMAGEM", {{"CODPAC", pac}, {"CODIGOCPS", kAtendimento}, {"DATA", dia(QDate(2026, 3, 1))}});
    TCad_CPS& f = comPasta();
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("Gostaria de Adicionar a Avaliação Pré-Anestésica do dia: 01/03/2026\r"
                                     "ao Prontuário do Paciente?"),
                   ui::Button::Yes);
    f.BitBtn160()->click();
    // Checked between the clicks, so the question is known to have come from the first one; no
    // answer is prepared for the second.
    dialogs.verify();
    f.BitBtn160()->click();
    f.BitBtn17()->click();
    EXPECT_EQ(arquivos(), (QStringList{QString::fromUtf8("avaliação pré-anestésica.pdf"), "consulta enfermagem.pdf"}));
    // The Yes must link the existing row: exactly one evaluation now carries the attendance's key.
    EXPECT_EQ(support::countRows(db(), "AVALIA_ANEST", "CODIGOCPS = 1234"), 1);
}

}  // namespace
}  // namespace cadcpspastaprontuariotest

namespace cadcpspastaprontuariotest {
namespace {

TEST_F(CadCPSPastaProntuario, ReportButtonHandsTheFolderToTheReportsOwner)
{
    {
        // With no owner registered the button stays disabled. The form is then destroyed so that
        // comPasta() opens a new one after the hook is set.
        TCad_CPS& sem = abreEm(kAtendimento);
        EXPECT_FALSE(sem.BitBtn21()->isEnabled());
        TCad_CPS::Destroi();
    }
    QStringList pedidos;
    Ganchos_CadCPS().LaudosDoAtendimento = [&](RegistroAtendimento&, int cps, const SaidaProntuario& s, bool porExame) {
        // Each request is noted as the attendance, whether the folder is the root, whether a
        // combined report was given, and porExame. The click gives "1234 1 0 0" and the general
        // record "1234 0 1 0": folder or combined report, not both.
        pedidos << QStringLiteral("%1 %2 %3 %4").arg(cps).arg(s.pastaPdf == raiz.path()).arg(s.combinado != nullptr).arg(porExame);
    };
    TCad_CPS& f = comPasta();
    EXPECT_TRUE(f.BitBtn21()->isEnabled());
    f.BitBtn21()->click();
    f.CheckBox18()->setChecked(true);
    f.Relatorios->composto.render();
    EXPECT_EQ(pedidos, (QStringList{"1234 1 0 0", "1234 0 1 0"}));
}

}  // namespace
}  // namespace cadcpspastaprontuariotest

namespace cadcpspastaprontuariotest {
namespace {

// The account: an inpatient one comes prepared for the general record, first of all, and
// goes to conta.pdf; an outpatient statement goes to the same file.
TEST_F(CadCPSPastaProntuario, AccountToTheFolderAndFirstInTheGeneralRecord)
{
    QStringList pedidos;
    Ganchos_CadCPS().ContaInternamentoSemDialogo = [&](RegistroAtendimento&, const QString& arquivo) -> std::unique_ptr<report::Report> {
        // One hook serves two uses: "prepare" must hand back a report, whose ownership passes to
        // the caller, while the click passes a file path and gets null.
        pedidos << arquivo;
        if (arquivo == QLatin1String("prepare"))
            return std::make_unique<report::Report>();
        return nullptr;
    };
    Ganchos_CadCPS().AbreContaCPS = [&](RegistroAtendimento&, const PedidoContaCPS& p) { pedidos << QStringLiteral("ambulatorial ") + p.arquivo; };
    nota();
    // Type 3 sends the account to the inpatient hook; the change to type 1 further down sends the
    // same button to AbreContaCPS.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPLA = 3 WHERE CODIGOCPS = 1234"));
    TCad_CPS& f = comPasta();
    const QString conta = raiz.filePath(QStringLiteral("prontuario_1234/conta.pdf"));
    f.BitBtn14()->click();
    f.CheckBox28()->setChecked(true);
    f.CheckBox4()->setChecked(true);
    f.Relatorios->composto.render();
    const auto& r = f.Relatorios->composto.reports();
    // The 2 reports are the prepared account and the admission. The account is a plain Report, so
    // its first place is shown by the admission being r[1].
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NE(dynamic_cast<TRelAdmissaoMedica*>(r[1]), nullptr);
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPLA = 1 WHERE CODIGOCPS = 1234"));
    // The UPDATE goes straight to the table, so the open dataset must be refreshed or the form
    // would still see type 3.
    Dados->CPS1->refresh();
    f.BitBtn14()->click();
    EXPECT_EQ(pedidos, (QStringList{conta, "prepare", "ambulatorial " + conta}));
}

}  // namespace
}  // namespace cadcpspastaprontuariotest
