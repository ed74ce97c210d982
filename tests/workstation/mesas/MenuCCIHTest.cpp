// The infection-control entries of the menu "Outros": enabled by their hooks; the reports'
// filter and the sepsis filter open after the access check of their entry, the notice on demand.
#include <QAction>
#include <QMenu>

#include "MesasFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"

namespace mesastest {
namespace {

// The base fixture does not reset these three hooks, so this class does.
class MenuCCIH : public Mesas {
protected:
    // The hooks outlive a test, while the lambdas put in them refer to its local counters.
    // Clearing them here also covers a test that stops early at a failed assertion.
    void TearDown() override
    {
        MostraFiltroData() = nullptr;
        MostraAvisoCCIH() = nullptr;
        MostraFiltroRotaSepse() = nullptr;
        Mesas::TearDown();
    }
};

TEST_F(MenuCCIH, eachFormHasAnEntryCaptionedAsTheForm)
{
    int filtro = 0, aviso = 0, sepse = 0;
    // Set before the login, because the entries are expected to be enabled right after it with no
    // further call.
    MostraFiltroData() = [&](QWidget*) { ++filtro; };
    MostraAvisoCCIH() = [&](QWidget*) { ++aviso; };
    MostraFiltroRotaSepse() = [&](QWidget*) { ++sepse; };
    entraNoSistema();
    const struct {
        QAction* item;
        // Serves both as the expected caption and as the PROGRAMA value under which the right is
        // stored.
        const char* titulo;
        bool verificaAcesso;
        const int* aberturas;
    } casos[] = {{Principal->Opcao270, "Filtro de Data", true, &filtro},
                 {Principal->Opcao271, "AvisoCCIH", false, &aviso},
                 {Principal->Opcao272, "Relatório Rota sepse", true, &sepse}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ASSERT_NE(c.item, nullptr);
        EXPECT_TRUE(Principal->MenuOutros->actions().contains(c.item));
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(c.item->isEnabled());
        // First the refusal, with the counter still at 0, then the right for operator 7. Acesso is
        // an open data set, so the new row counts only after refresh().
        if (c.verificaAcesso) {
            dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
            c.item->trigger();
            EXPECT_EQ(*c.aberturas, 0);
            support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", QString::fromUtf8(c.titulo)}});
            Dados->Acesso->refresh();
        }
        // The notice gets here without any row in ACESSOSM and must open at once.
        c.item->trigger();
        EXPECT_EQ(*c.aberturas, 1);
    }
    MostraFiltroData() = nullptr;
    MostraAvisoCCIH() = nullptr;
    MostraFiltroRotaSepse() = nullptr;
    // Clearing a hook does not touch its menu entry; the enabled state is worked out again here.
    Principal->HabilitaMesas();
    for (QAction* a : {Principal->Opcao270, Principal->Opcao271, Principal->Opcao272})
        EXPECT_FALSE(a->isEnabled());
}

}  // namespace
}  // namespace mesastest
