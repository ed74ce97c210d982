// The exam list filter's entry of the desks menu: off without its library, refused
// without the program right, shown with it.
#include <QAction>

#include "MesasFixture.h"
#include "data/xDados.h"

namespace mesastest {
namespace {

class FiltroExamesMenu : public Mesas {
protected:
    void TearDown() override
    {
        MostraFiltroExames() = nullptr;
        Mesas::TearDown();
    }
};

TEST_F(FiltroExamesMenu, entryCaptionedAsTheDialogAsksItsRight)
{
    entraNoSistema();
    EXPECT_FALSE(Principal->Opcao24->isEnabled());
    int mostras = 0;
    MostraFiltroExames() = [&](QWidget*) { ++mostras; };
    Principal->HabilitaMesas();
    ASSERT_TRUE(Principal->Opcao24->isEnabled());
    EXPECT_EQ(Principal->Opcao24->text(), QString::fromUtf8("Seleção de Exames de Intercorrência"));
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    Principal->Opcao24->trigger();
    EXPECT_EQ(mostras, 0);
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", QString::fromUtf8("Seleção de Exames de Intercorrência")}});
    Dados->Acesso->refresh();
    Principal->Opcao24->trigger();
    EXPECT_EQ(mostras, 1);
}

}  // namespace
}  // namespace mesastest
