// The wound records in the menu "Outros": each entry follows its hook and opens its record
// as a child window after the access check of its caption, without a current patient,
// the caption shown at the top.
#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "MesasFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"

namespace mesastest {
namespace {

class MenuLesoes : public Mesas {
protected:
    void TearDown() override
    {
        MostraCurativos() = nullptr;
        MostraPrevencaoLesaoPele() = nullptr;
        Mesas::TearDown();
    }
};

TEST_F(MenuLesoes, cadaRegistroAbreDepoisDoAcesso)
{
    int curativos = 0, prevencao = 0;
    MostraCurativos() = [&](QMdiArea&) { ++curativos; };
    MostraPrevencaoLesaoPele() = [&](QMdiArea&) { ++prevencao; };
    entraNoSistema();
    const struct {
        QAction* item;
        const char* titulo;
        const int* aberturas;
    } casos[] = {{Principal->Opcao124, "Curativos", &curativos},
                 {Principal->Opcao125, "Prevenção Lesão de Pele", &prevencao}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ASSERT_NE(c.item, nullptr);
        EXPECT_TRUE(Principal->MenuOutros->actions().contains(c.item));
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(c.item->isEnabled());
        dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
        c.item->trigger();
        EXPECT_EQ(*c.aberturas, 0);
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", QString::fromUtf8(c.titulo)}});
        Dados->Acesso->refresh();
        c.item->trigger();
        EXPECT_EQ(*c.aberturas, 1);
        EXPECT_EQ(Principal->LabelTopo->text(), QString::fromUtf8(c.titulo));
    }
    MostraCurativos() = nullptr;
    MostraPrevencaoLesaoPele() = nullptr;
    Principal->HabilitaMesas();
    EXPECT_FALSE(Principal->Opcao124->isEnabled());
    EXPECT_FALSE(Principal->Opcao125->isEnabled());
}

}  // namespace
}  // namespace mesastest
