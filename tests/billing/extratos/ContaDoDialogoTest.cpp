// The account dialog's statements as the installer gives them to its hooks: the plain
// account prepared for the record's own run, the disallowance account written to the
// dialog's file with or without its justifications, and the fee summary of
// "7 - Exportar Honorários", each through the real form for a stay of two periods.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>

#include "EstadiaFixture.h"
#include "billing/extratos/xLigaExtratos.h"
#include "billing/internacao/xFormConta.h"
#include "billing/internacao/xGanchosContaInternamento.h"
#include "core/xParametros.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/report/Report.h"
#include "printing/documents/xSaidaImpresso.h"

namespace extratostest {
namespace {

// Runs the account dialog's statements through the real form and the hooks installed for it, on a
// stay whose two periods hold one consultation each. The set-up stores the services and connects
// the hooks; a test then opens the dialog with its periods ticked, starts a statement and reads
// the text back from a PDF file or from the replaced print output. The form and the hooks are
// shared by the whole program, so the tear-down puts them back for the next test.
class ContaDoDialogo : public Estadia {
protected:
    // The base set-up comes first, since the service and the stay are stored in what it creates.
    // The first period's consultation is worth 10,00; the second's 30,00 is disallowed in full and
    // carries the justification that the disallowance tests look for.
    void SetUp() override
    {
        Estadia::SetUp();
        consulta = servico(QStringLiteral("10101012"), {{"A_TIPO", "H"}, {"ORDEM", 1}, {"PACOTE1", "S"},
                                                       {"A_NOME", "CONSULTA EM PRONTO SOCORRO"}});
        LigaExtratos();
        estadia();
        procedimento(cps, 1, referencia(), QTime(11, 0), {{"CODIGOSERV", consulta}, {"VALOR", 10.0}});
        procedimento(cps, 2, referencia(), QTime(12, 0),
                     {{"CODIGOSERV", consulta}, {"VALOR", 30.0}, {"GLOSA", 30.0}, {"JUSTIFICATIVA", "SEM LAUDO"}});
    }
    // Clears the hooks and restores the form's title before the base class takes down the data.
    // Without this, a later test would find this test's hooks and perhaps the disallowance title
    // on the shared form.
    void TearDown() override
    {
        Ganchos_ContaInternamento() = {};
        TFormConta& f = TFormConta::Instancia();
        f.setWindowTitle(QStringLiteral("Imprimindo Conta de Internamento..."));
        Estadia::TearDown();
    }
    // The dialog on the stay with every period ticked, as the record's account pages open it.
    TFormConta& abre(const QString& titulo)
    {
        // The title is set before FormActivate because it tells the statements apart: the
        // disallowance run differs from the plain one by this text. The periods are ticked after
        // activation.
        TFormConta& f = TFormConta::Instancia();
        f.setWindowTitle(titulo);
        f.ckb_cpadrao->setChecked(false);
        f.LimparTratamento = QStringLiteral("S");
        f.FormActivate();
        f.MarcarTodosClick();
        return f;
    }
    QString glosa(bool ocultar, ui::Button resposta)
    {
        // The question about justifications appears only with this parameter on, so the dialog is
        // expected only then. The answer reaches the statement through the dialog, not through an
        // argument.
        if (ocultar) {
            parametro(QStringLiteral("OcultarJustificativaGlosa"), QStringLiteral("S"));
            dialogs.expect(ui::Confirmation, QStringLiteral("Deseja exibir Justificativa?"), resposta);
        }
        TFormConta& f = abre(QStringLiteral("Imprimindo Conta com Glosa..."));
        // The answer's number goes into the file name, so the three runs of one test write
        // separate files and none can pass by reading an earlier PDF.
        const QString pdf = pasta.filePath(QStringLiteral("glosa%1.pdf").arg(int(resposta)));
        f.SalvarArquivo = pdf;
        f.w_PreviewClick();
        f.FormClose();
        EXPECT_TRUE(QFile::exists(pdf));
        return support::pdfText(pdf);
    }
    int consulta = 0;
};

TEST_F(ContaDoDialogo, theRecordsRunGetsThePreparedPlainAccount)
{
    // The report comes back unprinted, and the test renders it itself. The total of 10 + 30 =
    // 40,00 shows that the plain account keeps the disallowed value.
    std::unique_ptr<report::Report> conta = TFormConta::Instancia().ContaDoRegistro(QStringLiteral("prepare"));
    ASSERT_TRUE(conta);
    const QString texto = textoImpresso(*conta);
    EXPECT_TRUE(texto.contains(QStringLiteral("AUTORIZAÇÃO DE PAGAMENTO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSULTA EM PRONTO SOCORRO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("(99) Total Geral 40,00")));
}

TEST_F(ContaDoDialogo, thePlainAccountGoesToTheDialogsFileAndReturnsNoForm)
{
    TFormConta& f = abre(QStringLiteral("Imprimindo Conta de Internamento..."));
    const QString pdf = pasta.filePath(QStringLiteral("conta.pdf"));
    EscolhasContaInternacao escolhas = f.Escolhas();
    escolhas.opcoes.arquivo = pdf;
    // An empty result means that the hook wrote the statement itself and leaves no report for the
    // form to print. The file name travels in the choices, not in SalvarArquivo.
    EXPECT_FALSE(Ganchos_ContaInternamento().ContaPadrao(escolhas));
    f.FormClose();
    EXPECT_TRUE(support::pdfText(pdf).contains(QStringLiteral("CONSULTA EM PRONTO SOCORRO")));
}

TEST_F(ContaDoDialogo, theDisallowanceAccountPrintsItsJustificationsUnlessTheUserHidesThem)
{
    // The run without the parameter comes first and needs no answer. With it on, No removes the
    // justification but keeps the report, and Yes prints it again.
    const QString com = glosa(false, ui::Button::None);
    EXPECT_TRUE(com.contains(QStringLiteral("RELATORIO DE REAPRESENTAÇÃO DE GLOSA"))) << com.toStdString();
    EXPECT_TRUE(com.contains(QStringLiteral("Justificativa: SEM LAUDO")));
    const QString sem = glosa(true, ui::Button::No);
    EXPECT_TRUE(sem.contains(QStringLiteral("RELATORIO DE REAPRESENTAÇÃO DE GLOSA")));
    EXPECT_FALSE(sem.contains(QStringLiteral("Justificativa:"))) << sem.toStdString();
    EXPECT_TRUE(glosa(true, ui::Button::Yes).contains(QStringLiteral("Justificativa: SEM LAUDO")));
}

TEST_F(ContaDoDialogo, theFeeExportPreviewsTheSummaryFromBillingToDischarge)
{
    // The two dates bound the summary's period and are three days apart, so they can be told apart
    // in the text. The refresh is needed because the update goes straight to the table while CPS1
    // is already open.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET A_DATAFAT = :F, DATASAIDA = :S WHERE CODIGOCPS = :C"),
             {{"F", dia(referencia())}, {"S", dia(referencia().addDays(3))}, {"C", cps}});
    Dados->CPS1->refresh();
    QString texto;
    const auto antes = SaidaImpresso();
    // The summary must arrive as a preview, with direto false. The text is taken here, while the
    // report is still available.
    SaidaImpresso() = [&](report::Report& r, bool direto) {
        EXPECT_FALSE(direto);
        texto = textoImpresso(r);
    };
    TFormConta& f = abre(QStringLiteral("Imprimindo Conta de Internamento..."));
    // The form closes the export with this message, so it has to be expected before the click.
    dialogs.expect(ui::Information, QStringLiteral("Final do Processo"));
    f.ExportarHonorariosClick();
    f.FormClose();
    SaidaImpresso() = antes;
    EXPECT_TRUE(texto.contains(QStringLiteral("Honorários Profissional"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Fachamento Enviadas")));
    EXPECT_TRUE(texto.contains(referencia().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(texto.contains(referencia().addDays(3).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("999999999")));
}

}  // namespace
}  // namespace extratostest
