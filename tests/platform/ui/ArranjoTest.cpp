// The arrangement check the window walks rely on tells each fault a user meets: a group
// box drawn below the height its rows need, a button shorter than its caption, two
// controls side by side drawn over each other, an input without a name, a selected tab
// whose caption does not read on its colour; and it is silent on a window laid out right.
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/testing/Arranjo.h"

namespace {

struct Janela {
    QWidget w;
    QVBoxLayout* l = new QVBoxLayout(&w);
    QLineEdit* nome = new QLineEdit;

    Janela()
    {
        auto* linha = new QHBoxLayout;
        auto* rotulo = new QLabel(QStringLiteral("Nome"));
        rotulo->setBuddy(nome);
        linha->addWidget(rotulo);
        linha->addWidget(nome);
        l->addLayout(linha);
        auto* abas = new QTabWidget;
        abas->addTab(new QWidget, QStringLiteral("Geral"));
        abas->addTab(new QWidget, QStringLiteral("Leito"));
        l->addWidget(abas);
        l->addWidget(new QPushButton(QStringLiteral("Confirmar")));
        w.resize(600, 400);
        w.show();
    }
};

TEST(Arranjo, aWindowLaidOutRightHasNoFinding)
{
    Janela j;
    EXPECT_EQ(uitest::confereArranjo(j.w).join('\n'), QString());
}

TEST(Arranjo, eachFaultIsTold)
{
    Janela j;
    // A group whose height was fixed below what its rows need.
    auto* grupo = new QGroupBox(QStringLiteral("Internamento"));
    auto* g = new QVBoxLayout(grupo);
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit;
        e->setAccessibleName(QStringLiteral("Campo %1").arg(i));
        g->addWidget(e);
    }
    grupo->setFixedHeight(20);
    j.l->addWidget(grupo);
    // A box without a caption, and a button drawn over it.
    auto* solto = new QLineEdit(&j.w);
    solto->setGeometry(10, 10, 100, 24);
    auto* botao = new QPushButton(QStringLiteral("Etiq. Exame"), &j.w);
    botao->setGeometry(50, 12, 100, 8);
    solto->show();
    botao->show();
    // The selected tab painted dark on dark.
    auto* abas = j.w.findChild<QTabWidget*>();
    abas->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: #00008b; color: #000033; }"));
    QApplication::processEvents();

    const QString achados = uitest::confereArranjo(j.w).join('\n');
    EXPECT_TRUE(achados.contains(QStringLiteral("caixa esmagada: 'Internamento'"))) << achados.toStdString();
    EXPECT_TRUE(achados.contains(QStringLiteral("achatado: Etiq. Exame"))) << achados.toStdString();
    EXPECT_TRUE(achados.contains(QStringLiteral("sobrepostos:"))) << achados.toStdString();
    EXPECT_TRUE(achados.contains(QStringLiteral("sem nome acessível:  (QLineEdit)"))) << achados.toStdString();
    EXPECT_TRUE(achados.contains(QStringLiteral("aba selecionada ilegível: 'Geral'"))) << achados.toStdString();
}

}  // namespace
