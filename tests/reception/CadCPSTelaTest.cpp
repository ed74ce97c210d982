// The attendance record inside the main window's area of a 1366x768 screen (1151x634 once
// the side column, the bars and the menu are drawn): its body scrolls up and down only, and
// every control of its bars, header and pages lies within that width.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "CadCPSRegistroFixture.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/testing/Contraste.h"

namespace cadcpstelatest {
namespace {

using registrocpstest::CadCPSRegistro;

constexpr int kLargura = 1151;
constexpr int kAltura = 634;

// The widgets that ask for more width than `limite` while none of their children does:
// the rows that do not wrap, named in the failure.
void largos(QWidget* w, int limite, QStringList& saida)
{
    bool filho = false;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c->minimumSizeHint().width() > limite) {
            filho = true;
            largos(c, limite, saida);
        }
    if (!filho)
        saida << QStringLiteral("%1: %2").arg(w->objectName()).arg(w->minimumSizeHint().width());
}

class CadCPSTela : public CadCPSRegistro {};

TEST_F(CadCPSTela, cabeNaLarguraDaAreaDeUmaTelaPequenaEmCadaPagina)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}}));
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(rolagem, nullptr);
    area->resize(kLargura, kAltura);
    area->show();
    for (QMdiSubWindow* j : area->subWindowList())
        j->showMaximized();
    // Every page of the record, the internment page's "Leito" among them.
    for (QTabWidget* abas : {f.PageControl1, f.PageControl5})
        for (int i = 0; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            SCOPED_TRACE(abas->tabText(i).toStdString());
            QStringList linhas;
            largos(rolagem->widget(), rolagem->viewport()->width(), linhas);
            EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << linhas.join(QLatin1Char('\n')).toStdString();
        }
    f.PageControl1->setCurrentWidget(f.TelaInternamento);
    f.PageControl5->setCurrentWidget(f.tsAcompanhante);
    QApplication::processEvents();
    // Each control whole and within the width: the plan and the patient where they are
    // typed, the commands of both bars, the ward and the bed of the internment page.
    for (QWidget* w : {static_cast<QWidget*>(f.w_Convenio), static_cast<QWidget*>(f.w_Paciente),
                       static_cast<QWidget*>(f.w_Matricula), static_cast<QWidget*>(f.BotaoNome),
                       static_cast<QWidget*>(f.SpeedButton65), static_cast<QWidget*>(f.SpeedButton10),
                       static_cast<QWidget*>(f.Incluir), static_cast<QWidget*>(f.Confirmar),
                       static_cast<QWidget*>(f.webserviceCancela), static_cast<QWidget*>(f.w_Ala),
                       static_cast<QWidget*>(f.w_Leito), static_cast<QWidget*>(f.BotaoInterna)}) {
        const QRect onde(w->mapTo(rolagem->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(onde.left() >= 0 && onde.right() < rolagem->viewport()->width()) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
    }
}

// The header's captions ("Verifica Marcação", "Competência", "Conferido") are read on the
// colour of the attendance's kind, whichever it is.
TEST_F(CadCPSTela, osTextosDoCabecalhoSeLeemSobreACorDoTipo)
{
    for (int tipo : {1, 2, 3}) {
        SCOPED_TRACE(tipo);
        TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", tipo}}));
        area->resize(kLargura, kAltura);
        area->show();
        QApplication::processEvents();
        EXPECT_EQ(uitest::contrasteBaixo(f), QStringList());
    }
}

}  // namespace
}  // namespace cadcpstelatest
