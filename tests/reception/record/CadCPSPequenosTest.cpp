// Small handlers of the attendance record: the authorization date, the specialty box, the
// type before the date and the help topic.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "fixtures/AjudaGravada.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"

namespace cadcpspequenostest {
namespace {

using registrocpstest::CadCPSRegistro;
using CadCPSPequenos = CadCPSRegistro;

// Exercises small handlers of the attendance form through mouse events, a focus change or a direct
// call, and reads the field, dialog, focus or opened address that results. The state of the shared
// CPS1 dataset matters: the same double click is ignored while browsing and fills the date while
// editing. Tests that start an edit or an insertion cancel it before ending, so no pending row is
// left behind.
TEST_F(CadCPSPequenos, dataDaAutorizacaoPorDuploCliqueSoEmEdicao)
{
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& cps = *Dados->CPS1;
    QTest::mouseDClick(f.w_DataAutoriza(), Qt::LeftButton);
    EXPECT_TRUE(cps.field("DATAAUTORIZA").isNull()) << "browsing";
    cps.edit();
    QTest::mouseDClick(f.w_DataAutoriza(), Qt::LeftButton);
    EXPECT_EQ(cps.field("DATAAUTORIZA").asDateTime().date(), QDate(2026, 3, 2));
    cps.cancel();
}

TEST_F(CadCPSPequenos, especialidadeSemProfissionalNaoAbre)
{
    // An empty MEDRESP is the condition for the error; the list must then stay closed despite the
    // click.
    TCad_CPS& f = abreEm(atendimento({{"MEDRESP", QVariant()}}));
    area->show();
    dialogs.expect(ui::Error, QString::fromUtf8("Favor escolher primeiro um Profissional Responsável pelo Atendimento"));
    QTest::mouseClick(f.w_Especialidade(), Qt::LeftButton);
    EXPECT_FALSE(f.w_Especialidade()->view()->isVisible());
}

TEST_F(CadCPSPequenos, especialidadeComProfissionalPassa)
{
    TCad_CPS& f = abreEm(atendimento());
    f.w_EspecialidadeClick();   // no box
    EXPECT_EQ(dialogs.messages().size(), 0u);
}

TEST_F(CadCPSPequenos, semTipoADataLevaAoTipo)
{
    TCad_CPS& f = abreEm(atendimento());
    area->show();
    area->activateWindow();
    // Qt gives keyboard focus only within an active window, so without this wait hasFocus() below
    // could fail for reasons unrelated to the handler.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    Dados->CPS1->append();
    Dados->CPS1->field("CODIGOPLA").clear();
    f.w_Data->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.w_TipoAtende()->hasFocus());
    Dados->CPS1->cancel();
}

TEST_F(CadCPSPequenos, ajudaNoTopico58)
{
    support::AjudaGravada ajuda("https://ajuda.exemplo/?INDICE=");
    TCad_CPS& f = abreEm(atendimento());
    f.BotaoAjuda()->click();
    EXPECT_EQ(ajuda.abertas, QStringList{"https://ajuda.exemplo/?INDICE=58"});
}

}  // namespace
}  // namespace cadcpspequenostest
