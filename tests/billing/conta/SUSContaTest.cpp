// The record's SUS handlers: an attendance found by its AIH number, the presentation of
// every item, the presentation filter, the SUS columns and the additional AIH data.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "PaginasContaFixture.h"
#include "billing/sus/xCPSMotivoAIH.h"
#include "billing/sus/xOpmSUS.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// The SUS tests open a record, post items with a given presentation and drive the handlers through
// the buttons, actions and dialogs of the form. Plan types and groups are switched with the record
// already open.
class SUSConta : public PaginasConta {
protected:
    // Posts one item per string, so the list sets the count. The same text goes to both
    // presentation columns, and an expected result does not depend on which of them a handler
    // reads.
    void tresItens(const QStringList& apresentacoes)
    {
        servico(QStringLiteral("10101012"), {{"CH", 10.0}});
        for (const QString& a : apresentacoes)
            lanca(QStringLiteral("10101012"), {{"APRESENTACAO", a}, {"AIH_APRES", a}});
    }
    // Walks the dataset, not the table, so an active filter would shorten the list. The cursor is
    // left at the end, and a test that needs a current item has to move it again.
    QStringList competencias()
    {
        QStringList c;
        for (cps2().first(); !cps2().eof(); cps2().next())
            c << item("AIH_APRES").asString();
        return c;
    }
};

TEST_F(SUSConta, buscarAIHCarregaOOutroAtendimentoEUmNumeroDesconhecidoAvisa)
{
    // The other attendance and its AIH row exist before the record opens on its own account, so a
    // change of CODIGOCPS can come from the search alone.
    const int outro = atendimento();
    support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", outro}, {"AIH_NUM_AIH", "4123456789012"}});
    abreRegistro();
    ASSERT_EQ(cps1().field("CODIGOCPS").asInteger(), codigocps);

    // An empty answer ends the search with no warning, and the loaded attendance stays.
    dialogs.expectInput(QStringLiteral("Codigo..."), QString());
    cad->SpeedButton5->click();
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), codigocps);

    // A number with no AIH row gives the warning and also leaves the attendance as it was.
    dialogs.expectInput(QStringLiteral("Codigo..."), QStringLiteral("999"));
    dialogs.expect(ui::Warning, QStringLiteral("AIH não Encontrada"));
    cad->SpeedButton5->click();
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), codigocps);

    dialogs.expectInput(QStringLiteral("Codigo..."), QStringLiteral("4123456789012"));
    cad->SpeedButton5->click();
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), outro);
}

TEST_F(SUSConta, mudarCompetenciaComNaoNaoMudaNadaEComSimMudaTodos)
{
    abreRegistro();
    tresItens({"012025", "", "022025"});
    // The dialog proposes the presentation of the current item, so the cursor is put on the first
    // one, whose 012025 is checked below.
    cps2().first();
    dialogs.expectInput(QStringLiteral("mês"), QStringLiteral("032025"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Você tem certeza?"), ui::Button::No);
    conta->MudarCompetncia1Click();
    // Answering No leaves the values as they were, including the empty one in the middle.
    EXPECT_EQ(competencias(), (QStringList{"012025", "", "022025"}));
    EXPECT_EQ(dialogs.inputs().back().value, "012025");

    dialogs.expectInput(QStringLiteral("mês"), QStringLiteral("032025"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Você tem certeza?"), ui::Button::Yes);
    conta->MudarCompetncia1Click();
    EXPECT_EQ(competencias(), (QStringList{"032025", "032025", "032025"}));
    // The dataset alone could show values that were never posted, so the rows are counted in the
    // table as well.
    EXPECT_EQ(support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND AIH_APRES = '032025'", {{"C", codigocps}}), 3);
}

TEST_F(SUSConta, oFiltroDeApresentacaoVazioListaTodos)
{
    abreRegistro();
    tresItens({"012025", "022025", "012025"});
    conta->w_TipoFiltro->setChecked(true);
    conta->w_Apresentacao->setText(QStringLiteral("01/2025"));
    // Setting the text from code does not make the field lose focus, so its exit handler is called
    // by hand. The 01/2025 typed with a slash has to match the stored 012025, which two of the
    // three items have.
    conta->w_ApresentacaoExit();
    EXPECT_EQ(cps2().recordCount(), 2);
    conta->w_TipoFiltro->setChecked(false);
    conta->w_Apresentacao->setText(QStringLiteral("02/2025"));
    conta->w_ApresentacaoExit();
    EXPECT_EQ(cps2().recordCount(), 1);
    // With an empty text the filter has to be lifted and not look for items with an empty
    // presentation, in both states of the check box.
    for (bool marcado : {true, false}) {
        conta->w_TipoFiltro->setChecked(marcado);
        conta->w_Apresentacao->clear();
        conta->w_ApresentacaoExit();
        EXPECT_EQ(cps2().recordCount(), 3);
    }
}

TEST_F(SUSConta, grupoSUSNumPlanoParticularEscondeAsColunasSeisEVinte)
{
    abreRegistro();
    cad->colunatipoatend = QStringLiteral("S");
    tipoDoPlano(10);
    // Triggering a checkable action in Qt turns its mark over before the handler runs, so this
    // first trigger switches the group on and the later one switches it off.
    cad->GrupoSUS1->trigger();
    EXPECT_TRUE(cad->GrupoSUS1->isChecked());
    EXPECT_TRUE(conta->GridProcedimento->colunaVisivel(colproc::GRUPOSUS));
    EXPECT_TRUE(conta->GridProcedimento->colunaVisivel(colproc::SUSTIPOATO));
    EXPECT_TRUE(conta->GridProcedimento->colunaVisivel(colproc::SUSCNPJ));

    tipoDoPlano(13);
    cad->GrupoSUS1->trigger();
    EXPECT_FALSE(cad->GrupoSUS1->isChecked());
    EXPECT_FALSE(conta->GridProcedimento->colunaVisivel(colproc::GRUPOSUS));
    EXPECT_FALSE(conta->GridProcedimento->colunaVisivel(colproc::SUSTIPOATO));
}

TEST_F(SUSConta, osDadosDoOPMEDigitadosNoDialogoAparecemNoOPM)
{
    abreRegistro({{"CODIGOPLA", 7}});
    tresItens({"012025"});
    tipoDoPlano(10);
    // Group 07 decides which page the dialog opens on. It is written by SQL, so the dataset is
    // refreshed before the double click reads it.
    db::exec(db(), "UPDATE CPS2 SET GRUPOSUS = '07' WHERE CODIGOCPS2 = :C", {{"C", codigocps}});
    cps2().refresh();
    // The answers are registered before the double click, which does not return until the dialog
    // has closed.
    modal.answer<TCPSMotivoAIH>([](TCPSMotivoAIH& f) {
        EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheetDadosOPME);
        f.w_Serie->setText(QStringLiteral("SER-1"));
        f.w_Lote->setText(QStringLiteral("L77"));
        f.w_CNPJFabricante->setText(QStringLiteral("11222333000144"));
        f.w_RegistroAnvisa->setText(QStringLiteral("80012345"));
        f.BitBtn1->click();
    });
    conta->GridProcedimentoDblClick();
    // Confirming the dialog has to post the item, as the second form is opened from the stored
    // values.
    EXPECT_EQ(cps2().state(), db::State::Browse);
    modal.answer<TOpmSUS>([](TOpmSUS& f) {
        EXPECT_EQ(f.edSerie->text(), "SER-1");
        EXPECT_EQ(f.edLote->text(), "L77");
        EXPECT_EQ(f.edCNPJFabricante->text(), "11222333000144");
        EXPECT_EQ(f.edANVISA->text(), "80012345");
        return 2;
    });
    conta->GridProcedimentoEditButtonClick(QStringLiteral("SUSNOTA"));
    EXPECT_EQ(modal.count<TOpmSUS>(), 1);
    // The serial number is stored in PRESENHA, a column whose name does not suggest it. Both
    // dialogs depend on that mapping.
    EXPECT_EQ(coluna("CPS2", "PRESENHA", "CODIGOCPS2", codigocps).toString(), "SER-1");
}

TEST_F(SUSConta, oCancelarDoDialogoDesfazAEdicao)
{
    abreRegistro({{"CODIGOPLA", 7}});
    tresItens({"012025"});
    tipoDoPlano(10);
    modal.answer<TCPSMotivoAIH>([](TCPSMotivoAIH& f) {
        // Without group 07 the same double click opens the page of the presentation, not that of
        // the OPME.
        EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheetCompetencia);
        f.w_Competencia->setText(QStringLiteral("122024"));
        // The commit passes the typed text on as leaving the field would. Without it there might
        // be no change for the cancel button to undo.
        f.w_Competencia->commit();
        f.BitBtn2->click();
    });
    conta->GridProcedimentoDblClick();
    EXPECT_EQ(cps2().state(), db::State::Browse);
    EXPECT_EQ(coluna("CPS2", "AIH_APRES", "CODIGOCPS2", codigocps).toString(), "012025");
}

}  // namespace
}  // namespace paginascontatest
