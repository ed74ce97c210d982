// The account dialog's TISS guides as the installer gives them to its hooks: the summary
// guide, its continuation page, the other-expenses guide, the individual fee guide and the
// auditor's account, each printed through its real form from the dialog's entry for the
// fixture stay.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

#include "FormContaFixture.h"
#include "billing/internacao/xLigaGuiasConta.h"
#include "billing/internacao/xLigaInternacao.h"
#include "billing/tiss_guides/xLayoutResumoInternacao.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/report/Report.h"

namespace formcontatest {
namespace {

// Runs the dialog's guide entries with the output hook replaced, so that a guide is exported to a
// PDF whose text the tests then search. SetUp fills and commits the fixture stay before a test
// opens the dialog, abreComPeriodo ticks the period, and the click on an entry reaches the
// replaced SaidaGuiaTiss. impressas and diretas grow in step: one index gives the text of a guide
// and the direct-print flag that came with it. With SalvarArquivo set, the guide goes to that file
// and neither list grows.
class GuiasDaConta : public FormConta {
protected:
    void SetUp() override
    {
        FormConta::SetUp();
        LigaGuiasConta();
        // SaidaGuiaTiss() hands out shared state, so the installed output is kept here for
        // TearDown to put back.
        saidaAntes_ = SaidaGuiaTiss();
        SaidaGuiaTiss() = [this](report::Report& guia, bool direto) {
            // The number is the list size before the append, so the first guide becomes g0.pdf and
            // the second g1.pdf, and a second print in one test does not overwrite the first.
            const QString pdf = pasta.filePath(QStringLiteral("g%1.pdf").arg(impressas.size()));
            guia.exportPdf(pdf);
            impressas << support::pdfText(pdf);
            diretas << direto;
        };
        estadia();
        const QDate d = referencia();
        // Both items fall on the fourth day after the reference date and differ in their fourth
        // argument, "S" against "H". The individual fee test relies on that difference: it expects
        // 31005012 in print and 10101012 left out.
        item(periodos[2], "10101012", "H", d.addDays(4), "S", {{"A_HORA", hora(11)}});
        item(periodos[2], "31005012", "H", d.addDays(4), "H");
        // Commits the rows and keeps the transaction in use, before a test opens the dialog that
        // reads them.
        db().defaultTransaction().commitRetaining();
    }
    void TearDown() override
    {
        // The replaced output captures this fixture, so it has to go before the fixture does; a
        // later print would otherwise call into a destroyed object.
        SaidaGuiaTiss() = saidaAntes_;
        FormConta::TearDown();
    }
    // The dialog with the open sent period (treatment 15) ticked.
    TFormConta& abreComPeriodo()
    {
        TFormConta& f = abre();
        // The row ticked must remain the period that holds the items of SetUp, periodos[2],
        // because the tests look for their codes in the print.
        marca(f, {2});
        return f;
    }

    QStringList impressas;
    QList<bool> diretas;
    // The directory is deleted with the fixture, so the exported files last for one test.
    QTemporaryDir pasta;

private:
    std::function<void(report::Report&, bool)> saidaAntes_;
};

TEST_F(GuiasDaConta, theInpatientSideInstallsEveryGuideLayout)
{
    // Emptied first, so that the expectations below can be met only by what LigaInternacao
    // installs.
    Ganchos_ContaInternamento() = {};
    LigaInternacao();
    const GanchosContaInternamento& g = Ganchos_ContaInternamento();
    EXPECT_TRUE(g.ResumoInternacao);
    EXPECT_TRUE(g.ResumoInternacaoVerso);
    EXPECT_TRUE(g.HonorarioIndividual);
    EXPECT_TRUE(g.ContaAuditoria);
    EXPECT_TRUE(g.OutrasDespesas);
    EXPECT_TRUE(g.GuiaResumoInternacao);
}

TEST_F(GuiasDaConta, theProcedureLayoutPreviewsTheGroupedGuideOfTheTickedPeriod)
{
    // Set before the dialog opens. With "S" the entry returns false though it still outputs one
    // guide, whereas the summary test, which leaves the parameter alone, gets true.
    parametro(QStringLiteral("GuiaResumoIntNova"), QStringLiteral("S"));
    TFormConta& f = abreComPeriodo();
    EXPECT_FALSE(f.ResumoInternacaoClick());
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("GUIA DE RESUMO DE INTERNAÇÃO")));
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("Procedimentos e Exames Realizados")));
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("10101012"))) << impressas[0].toStdString();
    EXPECT_FALSE(diretas[0]);
}

TEST_F(GuiasDaConta, theSummaryEntryPrintsTheGuideOfTheTickedPeriod)
{
    TFormConta& f = abreComPeriodo();
    EXPECT_TRUE(f.ResumoInternacaoClick());
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_TRUE(impressas[0].contains(TituloResumoInternacao())) << impressas[0].toStdString();
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("10101012")));
    EXPECT_FALSE(diretas[0]);

    // "Enviar para Impressora" of the guides prints it; a file of the dialog takes it instead.
    f.CheckBox1->setChecked(true);
    // CheckBox1 is read at the click: the same dialog gave false for the first guide and gives
    // true for this one.
    f.ResumoInternacaoClick();
    ASSERT_EQ(diretas.size(), 2);
    EXPECT_TRUE(diretas[1]);
    const QString pdf = pasta.filePath(QStringLiteral("resumo.pdf"));
    // The file wins over the printer box, which is still ticked: the lists stay at two entries.
    // The entry also empties SalvarArquivo, so a name serves one guide and has to be set again for
    // the next.
    f.SalvarArquivo = pdf;
    f.ResumoInternacaoClick();
    EXPECT_EQ(impressas.size(), 2);
    EXPECT_TRUE(support::pdfText(pdf).contains(TituloResumoInternacao()));
    EXPECT_TRUE(f.SalvarArquivo.isEmpty());
    f.CheckBox1->setChecked(false);
}

TEST_F(GuiasDaConta, theContinuationPageIsPreviewedForTheTickedPeriod)
{
    TFormConta& f = abreComPeriodo();
    // Ticked on purpose: the continuation page still arrives with the direct flag false, so this
    // entry does not follow the printer box.
    f.CheckBox1->setChecked(true);
    f.ResumoVersoClick();
    f.CheckBox1->setChecked(false);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("Procedimentos e Exames Realizados (Continuação)")))
        << impressas[0].toStdString();
    EXPECT_FALSE(diretas[0]);
}

TEST_F(GuiasDaConta, theOtherExpensesEntryPrintsTheOlderGuideWithoutTheUntickedKinds)
{
    // Adds one item for each of the kinds D, T, X and R on the day of the two from SetUp. The
    // first three are expected on the guide; the R item and the S and H items are not.
    const QDate d = referencia().addDays(4);
    item(periodos[2], "60000010", "D", d);
    item(periodos[2], "60000020", "T", d);
    item(periodos[2], "60000030", "X", d);
    item(periodos[2], "40800010", "R", d);
    db().defaultTransaction().commitRetaining();
    TFormConta& f = abreComPeriodo();
    EXPECT_TRUE(f.OutrasDespesasClick());
    ASSERT_EQ(impressas.size(), 1);
    const QString& guia = impressas[0];
    EXPECT_TRUE(guia.contains(QStringLiteral("Ficha_Tiss_Despesas1"))) << guia.toStdString();
    for (const char* c : {"60000010", "60000020", "60000030"})
        EXPECT_TRUE(guia.contains(QStringLiteral("PROCEDIMENTO ") + QLatin1String(c))) << c;
    for (const char* c : {"40800010", "10101012", "31005012"})
        EXPECT_FALSE(guia.contains(QStringLiteral("PROCEDIMENTO ") + QLatin1String(c))) << c;
    EXPECT_FALSE(diretas[0]);

    // The daily rate unticked leaves it out of this layout.
    f.CheckListBoxTipo->item(TiposQuadrosConta().indexOf(u'D'))->setCheckState(Qt::Unchecked);
    f.OutrasDespesasClick();
    // Ticked again once the guide is out; the entry uses the ticks as they stand at the click. The
    // row is found by the position of the letter in TiposQuadrosConta(), so the list has to keep
    // that order.
    f.CheckListBoxTipo->item(TiposQuadrosConta().indexOf(u'D'))->setCheckState(Qt::Checked);
    ASSERT_EQ(impressas.size(), 2);
    EXPECT_FALSE(impressas[1].contains(QStringLiteral("PROCEDIMENTO 60000010")));
    EXPECT_TRUE(impressas[1].contains(QStringLiteral("PROCEDIMENTO 60000020")));
}

TEST_F(GuiasDaConta, theOtherExpensesEntryPrintsThePlansLayoutAndLeavesPackagesOutWhenItSays)
{
    const QDate d = referencia().addDays(4);
    item(periodos[2], "60000010", "D", d);
    item(periodos[2], "60000030", "X", d);
    db().defaultTransaction().commitRetaining();
    // The plan's schema version picks the layout: with 3.02.00 the title is "Anexo de Outras
    // Despesas" instead of the "Ficha_Tiss_Despesas1" of the test above.
    convenio({{"VERSAO_SCHEMA", "3.02.00"}});
    // The parameter is stored per plan, under CONVENIO followed by the plan's number. With "S" the
    // X item 60000030 is left out, while the D item is printed although its kind is unticked.
    parametroSistema(QStringLiteral("CONVENIO%1").arg(contatest::kConvenio), QStringLiteral("RetiraPacoteOutraDespInt"),
                     QStringLiteral("S"));
    TFormConta& f = abreComPeriodo();
    // The 3.02.00 layout lists the kinds the dialog left unticked.
    f.CheckListBoxTipo->item(TiposQuadrosConta().indexOf(u'D'))->setCheckState(Qt::Unchecked);
    const QString pdf = pasta.filePath(QStringLiteral("despesas.pdf"));
    f.SalvarArquivo = pdf;
    EXPECT_TRUE(f.OutrasDespesasClick());
    f.CheckListBoxTipo->item(TiposQuadrosConta().indexOf(u'D'))->setCheckState(Qt::Checked);
    EXPECT_TRUE(impressas.isEmpty());
    EXPECT_TRUE(f.SalvarArquivo.isEmpty());
    const QString guia = support::pdfText(pdf);
    EXPECT_TRUE(guia.contains(QStringLiteral("Anexo de Outras Despesas"))) << guia.toStdString();
    EXPECT_TRUE(guia.contains(QStringLiteral("PROCEDIMENTO 60000010")));
    EXPECT_FALSE(guia.contains(QStringLiteral("PROCEDIMENTO 60000030")));
}

TEST_F(GuiasDaConta, theIndividualFeeEntryPrintsTheFeesTheProfessionalBills)
{
    TFormConta& f = abreComPeriodo();
    // The entry asks for a code, so the answer is queued before the click.
    dialogs.expectInput("Código", QStringLiteral("0"));
    f.HonorarioIndividualClick();
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("GUIA DE HONORÁRIO INDIVIDUAL"))) << impressas[0].toStdString();
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("31005012")));
    EXPECT_FALSE(impressas[0].contains(QStringLiteral("10101012")));
}

TEST_F(GuiasDaConta, theAuditEntryPrintsTheAuditorsAccountOfTheWindow)
{
    TFormConta& f = abreComPeriodo();
    f.CheckBox3->setChecked(false);
    // The window runs from the reference date to six days later and so takes in the items of day
    // four.
    f.w_Data1->setDate(referencia());
    f.w_Data2->setDate(referencia().addDays(6));
    f.ContaAuditoriaClick();
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("CONTA DE SERVIÇOS MÉDICOS / HOSPITALARES - AUDITORIA")))
        << impressas[0].toStdString();
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("10101012")));
    EXPECT_FALSE(diretas[0]);
}

}  // namespace
}  // namespace formcontatest
