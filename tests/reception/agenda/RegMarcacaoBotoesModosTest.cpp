// The book's mode buttons as the user reaches them: by Tab and Space as well as by the
// mouse, read by a screen reader, and a move armed by them dropped by a double click on
// the row the user aimed at before arming.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "RegMarcacaoLivroFixture.h"
#include "platform/ui/DBGrid.h"

namespace regmarcacaobotoesmodostest {
namespace {

using regmarcacaolivro::LivroTest;

const QDate kHoje = QDate::currentDate();

class RegMarcacaoBotoesModos : public LivroTest {
protected:
    TRegMarcacao& mostra(int numero)
    {
        TRegMarcacao& f = em(numero);
        f.resize(1366, 740);
        f.show();
        f.PageControl1->setCurrentWidget(f.Tela1);
        QApplication::processEvents();
        return f;
    }
    // The grid row of that appointment, as the grid shows it now.
    int linhaDe(TRegMarcacao& f, int numero)
    {
        const QVariant atual = Dados->Marcacao->field(QStringLiteral("NUMERO")).value();
        EXPECT_TRUE(Dados->Marcacao->locate(QStringLiteral("NUMERO"), numero));
        const int linha = f.DBGrid1->currentIndex().row();
        Dados->Marcacao->locate(QStringLiteral("NUMERO"), atual);
        return linha;
    }
};

TEST_F(RegMarcacaoBotoesModos, theModesAreButtonsTheKeyboardReachesAndAScreenReaderNames)
{
    const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA");
    TRegMarcacao& f = mostra(origem);
    const std::pair<QPushButton*, const char*> modos[] = {{f.PanelMarcar, "Marcar"},
                                                          {f.Panel13, "Marcar Rápido"},
                                                          {f.PanelTransferir, "Remarcar"},
                                                          {f.PanelRemarcar, "Copiar/Retorno"}};
    for (const auto& [botao, legenda] : modos) {
        SCOPED_TRACE(legenda);
        EXPECT_EQ(botao->text(), QString::fromUtf8(legenda));
        EXPECT_TRUE(botao->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(botao->isVisible());
    }
    // The two figure-only buttons beside the edit panel's tabs say what they do.
    EXPECT_EQ(f.w_Post->accessibleName(), "Gravar");
    EXPECT_FALSE(f.w_Post->toolTip().isEmpty());
    EXPECT_EQ(f.w_Cancel->accessibleName(), "Cancelar");
    EXPECT_FALSE(f.w_Cancel->toolTip().isEmpty());

    // Space on the focused "Copiar/Retorno" holds the current appointment; "Cancelar" of
    // its banner lets it go.
    f.PanelRemarcar->setFocus();
    QTest::keyClick(f.PanelRemarcar, Qt::Key_Space);
    ASSERT_TRUE(f.PainelArmado(f.PanelRemarcar));
    EXPECT_EQ(f.PanelRemarcar->toolTip(), "ANA");
    EXPECT_TRUE(f.pnMarcacao->isVisible());
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_FALSE(f.PainelArmado(f.PanelRemarcar));
    EXPECT_TRUE(f.pnMarcacao->isHidden());
}

TEST_F(RegMarcacaoBotoesModos, aDoubleClickAfterArmingTheMoveDropsItOnTheRowAimedAt)
{
    const int origem = booked(kHoje, QTime(8, 0), kAna, "ANA");
    const int alvo = slot(kHoje, QTime(8, 30));
    const int seguinte = slot(kHoje, QTime(9, 0));
    TRegMarcacao& f = mostra(origem);
    const int linha = linhaDe(f, alvo);
    ASSERT_GE(linha, 0);
    ASSERT_NE(linha, linhaDe(f, seguinte));
    // Where the user sees the target row, before arming.
    const QPoint naJanela =
        f.DBGrid1->viewport()->mapTo(&f, f.DBGrid1->visualRect(f.DBGrid1->model()->index(linha, 0)).center());
    const QPoint gradeAntes = f.DBGrid1->mapTo(&f, QPoint(0, 0));

    QTest::mouseClick(f.PanelTransferir, Qt::LeftButton);
    ASSERT_TRUE(f.PainelArmado(f.PanelTransferir));
    QApplication::processEvents();
    EXPECT_TRUE(f.pnMarcacao->isVisible());
    EXPECT_EQ(f.DBGrid1->mapTo(&f, QPoint(0, 0)), gradeAntes);

    dialogs.expectInput(QStringLiteral("Motivo"), QStringLiteral("pediu mais cedo"));
    QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->viewport()->mapFrom(&f, naJanela));
    dialogs.verify();
    EXPECT_FALSE(f.PainelArmado(f.PanelTransferir));
    // Read from the test's own attachment: the move is stored on the row aimed at.
    EXPECT_EQ(de(alvo, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(de(alvo, "CODIGOPAC").toLongLong(), kAna);
    EXPECT_TRUE(de(seguinte, "PACIENTE").isNull());
    EXPECT_TRUE(de(origem, "PACIENTE").isNull());
}

}  // namespace
}  // namespace regmarcacaobotoesmodostest
