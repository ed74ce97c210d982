// The period form on a small screen and its hours: the window inside the screen's free
// area with Confirm and Cancel in sight, the start and end hours shown and typed as times
// of day and stored on 30/12/1899.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "PeriodosFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/AreaDasMesas.h"

namespace periodostest {
namespace {

TEST_F(Periodos, aJanelaCabeNaTelaComConfirmarECancelarAVista)
{
    internacao({}, {}, false);
    novoPeriodo();
    QApplication::processEvents();
    TInsInter2& f = form();
    const QRect livre = f.screen()->availableGeometry();
    EXPECT_TRUE(livre.contains(f.frameGeometry())) << "window " << f.frameGeometry().width() << "x"
                                                   << f.frameGeometry().height() << " on a screen of "
                                                   << livre.width() << "x" << livre.height();
    for (QPushButton* b : {f.Confirmar, f.NaoConfirmar}) {
        ASSERT_TRUE(b->isVisible());
        const QRect naTela(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(livre.contains(naTela)) << b->text().toStdString();
    }
    inter2().cancel();
}

TEST_F(Periodos, asHorasSaoMostradasEDigitadasComoHorasDoDia)
{
    internacao();   // a period from the reference day at 10:00
    inter2().first();
    TInsInter2::Mostra(nullptr, false);
    TInsInter2& f = form();
    EXPECT_EQ(f.DBEditHora->text(), "10:00");
    inter2().edit();
    f.DBEditHoraFim->setFocus();
    f.DBEditHoraFim->selectAll();
    QTest::keyClicks(f.DBEditHoraFim, "1735");
    inter2().field(QStringLiteral("A_DATAFIM")).setValue(dia(referencia().addDays(1)));
    f.Confirmar->click();
    const int chave = inter2().field(QStringLiteral("INTER2NO")).asInteger();
    EXPECT_EQ(colunaPeriodo(chave, "A_HORAFIM").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(17, 35)));
    EXPECT_EQ(f.DBEditHoraFim->text(), "17:35");

    // A time that is none is refused with its own message, and nothing is stored.
    inter2().edit();
    try {
        inter2().field(QStringLiteral("A_HORAFIM")).setText(QStringLiteral("25:70"));
        ADD_FAILURE() << "25:70 taken as a time";
    } catch (const db::DataError& e) {
        EXPECT_STREQ(e.what(), "'25:70' não é uma hora válida");
    }
    inter2().cancel();
    EXPECT_EQ(colunaPeriodo(chave, "A_HORAFIM").toDateTime().time(), QTime(17, 35));
}

// Each page of the form fits a 1366-px screen across, and the window opens as wide as its
// widest page needs (within its screen): no page of it is read by scrolling sideways where
// the screen has the room.
// The form opened on the first period, laid out, and its pages' scroll area.
class PeriodosNaTela : public Periodos {
protected:
    QScrollArea* abre()
    {
        internacao();
        inter2().first();
        TInsInter2::Mostra(nullptr, false);
        form().PageControl1->setCurrentWidget(form().TabSheet1);
        uitest::assentaLayouts();
        QApplication::processEvents();
        return form().findChild<QScrollArea*>(QStringLiteral("rolagemPaginas"));
    }
};

TEST_F(PeriodosNaTela, nenhumaPaginaRolaParaOsLados)
{
    QScrollArea* rolagem = abre();
    ASSERT_NE(rolagem, nullptr);
    TInsInter2& f = form();
    const int paginas = f.PageControl1->minimumSizeHint().width();
    EXPECT_LE(paginas, 1366 - 60);
    EXPECT_GE(f.width(), std::min(paginas, f.screen()->availableGeometry().width() - 40));
    if (f.width() < f.screen()->availableGeometry().width()) {
        EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << paginas << " in a window of " << f.width();
    }
}

// On a screen narrower than the data page's two halves side by side, the right half
// stands below the left: every button keeps its whole caption and the page is not read by
// scrolling sideways.
TEST_F(PeriodosNaTela, aPaginaDeDadosCabeNaLarguraDaTelaSemCortarBotoes)
{
    QScrollArea* rolagem = abre();
    ASSERT_NE(rolagem, nullptr);
    TInsInter2& f = form();
    const QRect livre = f.screen()->availableGeometry();
    EXPECT_LE(f.frameGeometry().width(), livre.width());
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0)
        << f.TabSheet1->minimumSizeHint().width() << " in a window of " << f.width() << " on " << livre.width();
    for (QPushButton* b : {f.BuscarTratamento, f.BuscarTratamento2, f.LimpaDataEnvio, f.LimpaTravaDia,
                           f.LimpaAuditExterna, f.LimpaDataFinal, f.LimpaDataFatura}) {
        SCOPED_TRACE(b->text().toStdString());
        // Some of them only where the installation uses their dates.
        if (b->isHidden())
            continue;
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_LE(b->mapTo(rolagem->viewport(), QPoint(b->width(), 0)).x(), rolagem->viewport()->width());
    }
}

}  // namespace
}  // namespace periodostest

namespace periodostest {
namespace {

// Each box is named by the label beside it, so that a screen reader (and the keyboard's
// mnemonic) reaches the period's plan and professional by what the user reads.
TEST_F(Periodos, cadaCaixaTemONomeDoSeuRotulo)
{
    internacao();
    inter2().first();
    TInsInter2::Mostra(nullptr, false);
    TInsInter2& f = form();
    const struct {
        QWidget* caixa;
        const char* rotulo;
    } casos[] = {{f.DBEditTratamento, "Tratamento"}, {f.DBEditConvenio, "Convênio"}, {f.DBEditMedico, "Médico"}};
    for (const auto& c : casos) {
        QString nome;
        for (const QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() == c.caixa)
                nome = l->text();
        EXPECT_EQ(nome, QString::fromUtf8(c.rotulo));
    }
}

}  // namespace
}  // namespace periodostest
