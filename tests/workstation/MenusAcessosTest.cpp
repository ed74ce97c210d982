// The names an administrator reads on the main window are the names ws-acessos grants by:
// every entry of its menus and the side bar's buttons that open a desk behind a rights check.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "PrincipalFixture.h"
#include "core/xLegendasProgramas.h"
#include "core/xRotinasTexto.h"
#include "workstation/xPrincipal.h"

namespace principaltest {
namespace {

using MenusAcessos = PrincipalTest;

namespace WS_UNIDADE {

void entradas(QMenu* menu, QStringList& nomes)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            entradas(a->menu(), nomes);
        else
            nomes << TiraAtalho(a->text()).simplified();
    }
}

}  // namespace WS_UNIDADE

TEST_F(MenusAcessos, everyMenuEntryAndCheckedSideButtonIsANameTheRightsToolTakes)
{
    criaPrincipal();
    QStringList nomes;
    for (QAction* a : Principal->menuBar()->actions())
        if (a->menu())
            WS_UNIDADE::entradas(a->menu(), nomes);
    ASSERT_FALSE(nomes.isEmpty());
    // Entries that open for every user, without a rights check.
    const QStringList livres = {"Sobre", "Exibir/Esconder Barra de Atalho", "Mudar Dados/Correio Eletrônico"};
    for (const QString& n : nomes) {
        if (!livres.contains(n)) {
            EXPECT_TRUE(ProgramaConhecido(n)) << n.toStdString();
        }
    }

    // The side bar's buttons whose desks check a program, by the lines their captions read.
    for (QFrame* botao : {Principal->Panel17, Principal->PanelPrescricao, Principal->PanelEvolucao, Principal->PanelExames}) {
        QStringList linhas;
        for (QLabel* l : botao->findChildren<QLabel*>())
            if (!l->text().trimmed().isEmpty())
                linhas << l->text();
        ASSERT_FALSE(linhas.isEmpty()) << botao->objectName().toStdString();
        const QString legenda = linhas.join(QLatin1Char(' ')).simplified();
        EXPECT_TRUE(ProgramaConhecido(legenda)) << legenda.toStdString();
    }
}

}  // namespace
}  // namespace principaltest
