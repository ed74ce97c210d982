// The forms of the menu "Outros" that need no current patient (the wound records, the SQL
// Builder): each entry follows its hook and opens its form as a child window after the
// access check of its caption, the caption shown at the top; the caption's right is
// registered at the place of the menus the administration program lists it under.
#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "MesasFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace mesastest {
namespace {

class MenuSemPaciente : public Mesas {
protected:
    void TearDown() override
    {
        MostraCurativos() = nullptr;
        MostraPrevencaoLesaoPele() = nullptr;
        MostraFormSQL() = nullptr;
        Mesas::TearDown();
    }
};

TEST_F(MenuSemPaciente, cadaFormularioAbreDepoisDoAcesso)
{
    int curativos = 0, prevencao = 0, sql = 0;
    MostraCurativos() = [&](QMdiArea&) { ++curativos; };
    MostraPrevencaoLesaoPele() = [&](QMdiArea&) { ++prevencao; };
    MostraFormSQL() = [&](QMdiArea&) { ++sql; };
    entraNoSistema();
    const struct {
        QAction* item;
        const char* titulo;
        const int* aberturas;
        int menu, posicao;
    } casos[] = {{Principal->Opcao124, "Curativos", &curativos, 1, 24},
                 {Principal->Opcao125, "Prevenção Lesão de Pele", &prevencao, 1, 25},
                 {Principal->Opcao313, "SQL Builder", &sql, 3, 13}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ASSERT_NE(c.item, nullptr);
        EXPECT_TRUE(Principal->MenuOutros->actions().contains(c.item));
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(c.item->isEnabled());
        dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
        c.item->trigger();
        EXPECT_EQ(*c.aberturas, 0);
        const QVariantMap programa{{"P", QString::fromUtf8(c.titulo)}};
        EXPECT_EQ(db::scalar(db(), "SELECT MENUHORIZONTAL FROM PROGRAMASX WHERE PROGRAMA = :P", programa).toInt(),
                  c.menu);
        EXPECT_EQ(db::scalar(db(), "SELECT MENUVERTICAL FROM PROGRAMASX WHERE PROGRAMA = :P", programa).toInt(),
                  c.posicao);
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", QString::fromUtf8(c.titulo)}});
        Dados->Acesso->refresh();
        c.item->trigger();
        EXPECT_EQ(*c.aberturas, 1);
        EXPECT_EQ(Principal->LabelTopo->text(), QString::fromUtf8(c.titulo));
    }
    MostraCurativos() = nullptr;
    MostraPrevencaoLesaoPele() = nullptr;
    MostraFormSQL() = nullptr;
    Principal->HabilitaMesas();
    EXPECT_FALSE(Principal->Opcao124->isEnabled());
    EXPECT_FALSE(Principal->Opcao125->isEnabled());
    EXPECT_FALSE(Principal->Opcao313->isEnabled());
}

}  // namespace
}  // namespace mesastest
