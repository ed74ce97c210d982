// The pressure-injury prevention entry of the menu "Outros": enabled by its hook, opened
// after the access check without a current patient.
#include <QAction>
#include <QMenu>

#include "MesasFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"

namespace mesastest {
namespace {

class MenuPrevencao : public Mesas {
protected:
    // The hook outlives the test and its lambda refers to a local counter, so it is emptied even
    // when an assertion ends the test early.
    void TearDown() override
    {
        MostraPrevencaoLesaoPele() = nullptr;
        Mesas::TearDown();
    }
};

TEST_F(MenuPrevencao, entradaAbreAposVerificarAcesso)
{
    int aberturas = 0;
    // Has to be in place before the login, after which the entry is expected to be enabled.
    MostraPrevencaoLesaoPele() = [&](QMdiArea&) { ++aberturas; };
    entraNoSistema();
    QAction* item = Principal->Opcao125;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Principal->MenuOutros->actions().contains(item));
    EXPECT_EQ(item->text(), QString::fromUtf8("Prevenção Lesão de Pele"));
    EXPECT_TRUE(item->isEnabled());
    dialogs.expect(ui::Information, QString::fromUtf8("Usuário sem acesso a este programa."));
    item->trigger();
    EXPECT_EQ(aberturas, 0);
    // PROGRAMA must equal the caption exactly, since the right is looked up by it. The refresh()
    // that follows makes the already open access table see the row.
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", QString::fromUtf8("Prevenção Lesão de Pele")}});
    Dados->Acesso->refresh();
    item->trigger();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(Principal->LabelTopo->text(), QString::fromUtf8("Prevenção Lesão de Pele"));

    MostraPrevencaoLesaoPele() = nullptr;
    // The entry follows the hook only when the desks are enabled anew.
    Principal->HabilitaMesas();
    EXPECT_FALSE(item->isEnabled());
}

}  // namespace
}  // namespace mesastest
