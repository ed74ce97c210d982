// What the period form offers by installation, user and plan.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "PeriodosFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBRadioGroup.h"

namespace periodostest {
namespace {

// Checks which choices, groups, buttons and pages the period form offers under given parameters,
// user rights and plans. Parameter-driven choices are tested on a TInsInter2 built after the
// parameter is set, while the right and the plan are tested on the shared form(), shown through
// Mostra.
TEST_F(Periodos, theEndoscopyBillingTypeIsOfferedOnlyWhereConfigured)
{
    EXPECT_FALSE(form().DBRadioFatura->values().contains("6"));
}

TEST_F(Periodos, anEndoscopyInstallationAddsItsBillingTypeAndHidesTheWardGroups)
{
    parametro("InstTratamentoEndoscopia", "S");
    TInsInter2 f;
    EXPECT_TRUE(f.DBRadioFatura->values().contains("6"));
    EXPECT_TRUE(f.DBRadioFatura->items().contains("Endoscopia"));
    // isHidden reports an explicit hide, so it works on this form, which is never shown; isVisible
    // would be false here whatever the parameter.
    EXPECT_TRUE(f.GrupoEnfermaria->isHidden());
    EXPECT_TRUE(f.GrupoPendencias->isHidden());
}

TEST_F(Periodos, theIntervalButtonIsShownOnlyToTheExtendedRight)
{
    internacao();
    TInsInter2::Mostra(nullptr, false);
    EXPECT_FALSE(form().SpeedButton12->isVisibleTo(&form()));
    form().hide();
    db::exec(db(), "UPDATE USUARIOS SET SUPERACESSO2 = 'S' WHERE CODIGO = :C", {{"C", kUsuario}});
    // The right changes in the table, so the loaded user row has to be refreshed before the form
    // is shown again.
    Dados->Vendedor->refresh();
    TInsInter2::Mostra(nullptr, false);
    EXPECT_TRUE(form().SpeedButton12->isVisibleTo(&form()));
}

TEST_F(Periodos, aPlanOfOrigin13CallsTheRequestGuideAnInvoice)
{
    convenio({{"FROMCONVENIO", 13}});
    internacao();
    TInsInter2::Mostra(nullptr, false);
    EXPECT_EQ(form().LabelGuiaSol->text(), "Nota Fiscal");
    inter2().edit();
    // The label follows the plan field as soon as it changes, before a post; the cancel below
    // drops the change.
    periodoCampo("CONVENIO").setAsInteger(kConvenio2);
    EXPECT_EQ(form().LabelGuiaSol->text(), QString::fromUtf8("Guia Solicitação"));
    inter2().cancel();
}

TEST_F(Periodos, hiddenPagesFollowTheInstallation)
{
    parametro("ocultatratprogdesconto", "S");
    parametro("enfermariaparahospitaldia", "S");
    TInsInter2 f;
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet3)));
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.tsDescontos)));
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.tsAcompanhamento)));
    EXPECT_EQ(f.DBRadioTipoGuia->button(0)->text(), "Hospital Dia");
    EXPECT_EQ(f.DBRadioTipoGuia->values().first(), "1");   // the stored value stays
}

}  // namespace
}  // namespace periodostest
