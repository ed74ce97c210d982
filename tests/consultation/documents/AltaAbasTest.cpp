// The discharge report's inner tabs drawn in the installation's colours with the tab under
// the mouse pointer, the images sheet's kinds, and the help page.
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QMouseEvent>
#include <QToolButton>

#include "ModelosFixture.h"
#include "printing/xAbasProntuario.h"
#include "consultation/documents/xCadAlta.h"
#include "data/xGanchosSolicitaInter.h"
#include "fixtures/AjudaGravada.h"
#include "core/xPrograma.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"

namespace altaabastest {
namespace {

// Keeps the kinds the form opens the frame on.
class BancoQueAnota : public BancoImagensQuadro {
public:
    // The list is borrowed from the fixture, which deletes the window, and the frame with it,
    // before the list itself goes.
    BancoQueAnota(QWidget* pai, QStringList* tipos) : BancoImagensQuadro(pai), tipos_(tipos) {}
    void AbreImagens(const QString& tipo) override { tipos_->append(tipo); }

private:
    QStringList* tipos_;
};

// The fixture swaps the factory of the images frame for one that records, and fixes two
// installation colours. Tests add a report with alta(), open the window with abre(), and then read
// tab colours from a grabbed picture or frame kinds from `tipos`.
class AltaAbas : public modelostest::ModelosTest {
protected:
    void SetUp() override
    {
        ModelosTest::SetUp();
        entraCom(1);
        // The factory is shared by the whole program and the replacement captures this fixture, so
        // the previous one is kept here and put back in TearDown.
        fabricaAnterior_ = FabricaBancoImagensQuadro();
        FabricaBancoImagensQuadro() = [this](QWidget* pai) { return new BancoQueAnota(pai, &tipos); };
        // The two colours differ from each other and from Qt::gray, so a sampled pixel tells which
        // of the three rules painted the tab.
        Dados->CorTitulo = QColor(0, 0, 128);
        Dados->CorDBGridTit = QColor(166, 202, 240);
    }
    void TearDown() override
    {
        // A test that opened no window has a null instance here, and deleting null does nothing.
        delete TCad_Alta::Instancia();
        FabricaBancoImagensQuadro() = fabricaAnterior_;
        ModelosTest::TearDown();
    }
    int alta(int cps)
    {
        return support::insertRow(db(), "ALTA",
                                  {{"CODIGOCPS", cps}, {"DATA", QDateTime(QDate(2026, 3, 12), QTime(8, 0))},
                                   {"A_MEDICO", kMedico}, {"MEDRESP", kMedico}, {"TIPO_ALTA", "1"}, {"MOTIVO", "1"}},
                                  "CODIGO")
            .toInt();
    }
    TCad_Alta& abre()
    {
        // The area gets a real size and is shown before the window opens, so that the tabs have
        // proper rectangles to sample and to point at.
        area.resize(1200, 900);
        area.show();
        TCad_Alta::Abre(area, codigocps);
        return *TCad_Alta::Instancia();
    }
    // The colour inside tab `indice`, off its centred caption.
    static QColor corDaAba(TAbasProntuario& abas, int indice)
    {
        const QImage imagem = abas.grab().toImage();
        const QRect r = abas.tabRect(indice);
        // Four pixels in from the top left corner is past the tab's edge and still clear of the
        // text.
        return imagem.pixelColor(r.left() + 4, r.top() + 4);
    }
    static void moveSobre(TAbasProntuario& abas, int indice)
    {
        const QPoint ponto = abas.tabRect(indice).center();
        QMouseEvent movimento(QEvent::MouseMove, ponto, abas.mapToGlobal(ponto), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
        // sendEvent delivers the move before it returns, so the hover index can be checked on the
        // next line without an event loop or the real pointer.
        QApplication::sendEvent(&abas, &movimento);
    }

    QMdiArea area;
    QStringList tipos;

private:
    std::function<BancoImagensQuadro*(QWidget*)> fabricaAnterior_;
};

TEST_F(AltaAbas, aAbaAtivaNaCorDoTituloASobOMouseNaDosTitulosDeGradeAsOutrasCinza)
{
    alta(codigocps);
    TCad_Alta& f = abre();
    ASSERT_TRUE(f.AbasPageControl2);
    TAbasProntuario& abas = *f.AbasPageControl2;
    // -1 stands for no tab under the pointer; otherwise the index is that of the hovered tab.
    EXPECT_EQ(f.FHoverIndex, -1);
    EXPECT_EQ(corDaAba(abas, 0), Dados->CorTitulo);
    EXPECT_EQ(corDaAba(abas, 1), QColor(Qt::gray));
    EXPECT_EQ(corDaAba(abas, 2), QColor(Qt::gray));

    moveSobre(abas, 2);
    EXPECT_EQ(f.FHoverIndex, 2);
    EXPECT_EQ(corDaAba(abas, 2), Dados->CorDBGridTit);
    EXPECT_EQ(corDaAba(abas, 1), QColor(Qt::gray));
    // The active tab keeps its colour with the pointer over it.
    moveSobre(abas, 0);
    // The hover index does follow the pointer to the active tab; it is the painting that lets the
    // title colour win.
    EXPECT_EQ(f.FHoverIndex, 0);
    EXPECT_EQ(corDaAba(abas, 0), Dados->CorTitulo);

    // The leave event is sent by hand too. Without it the last hovered tab would keep its index
    // and its colour.
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(&abas, &saida);
    EXPECT_EQ(f.FHoverIndex, -1);
    EXPECT_EQ(corDaAba(abas, 2), QColor(Qt::gray));

    // Selecting a tab moves the title colour to it.
    f.PageControl2->setCurrentIndex(1);
    EXPECT_EQ(corDaAba(abas, 1), Dados->CorTitulo);
    EXPECT_EQ(corDaAba(abas, 0), QColor(Qt::gray));
}

TEST_F(AltaAbas, aFichaDeVoltaComImagensAtivaAbreOTipoDoAtendimentoAteORelatorioMudar)
{
    alta(codigocps);
    TCad_Alta& f = abre();
    const QString cps = QString::number(codigocps);
    f.PageControl2->setCurrentWidget(f.TabImagens);
    ASSERT_TRUE(f.BancoImagens);
    // A change of tab opens the kind "prontuario" plus the attendance code: attendance 12 gives
    // "prontuario12".
    EXPECT_EQ(tipos.last(), "prontuario" + cps);

    // Leaving for the list and coming back shows the sheet again without a change of tab.
    tipos.clear();
    f.PageControl->setCurrentWidget(f.TabLista);
    f.PageControl->setCurrentWidget(f.TabCadastro);
    // Coming back to the sheet opens the other kind, "cps12" for attendance 12. Comparing the
    // whole list also proves that the frame was opened just once.
    EXPECT_EQ(tipos, QStringList{"cps" + cps});

    // A change of tab replaces it at once.
    tipos.clear();
    f.PageControl2->setCurrentIndex(0);
    f.PageControl2->setCurrentWidget(f.TabImagens);
    EXPECT_EQ(tipos.last(), "prontuario" + cps);

    // So does another current report while the sheet is shown.
    f.PageControl->setCurrentWidget(f.TabLista);
    f.PageControl->setCurrentWidget(f.TabCadastro);
    // The frame is brought back to the "cps" kind first, otherwise the check after the reload
    // could pass on a value left from before.
    EXPECT_EQ(tipos.last(), "cps" + cps);
    // The second report belongs to the same attendance, so the current report is all that changes
    // and the attendance code cannot be the trigger.
    alta(codigocps);
    f.Carrega(codigocps);
    EXPECT_EQ(tipos.last(), "prontuario" + cps);
}

TEST_F(AltaAbas, oBotaoDeAjudaAbreAPaginaDoRelatorioDeAlta)
{
    support::AjudaGravada ajuda(QStringLiteral("https://ajuda.local/manual/relatorio.asp?INDICE="));
    TCad_Alta& f = abre();
    EXPECT_TRUE(f.BotaoAjuda->isEnabled());
    f.BotaoAjuda->click();
    // With the address emptied the second click must warn and open nothing, which is why the list
    // below still holds the single page of the first click, the prefix followed by 233.
    URLIndice.clear();
    dialogs.expect(ui::Information, "A ajuda on-line não está configurada nesta instalação.");
    f.BotaoAjuda->click();
    EXPECT_EQ(ajuda.abertas, QStringList{"https://ajuda.local/manual/relatorio.asp?INDICE=233"});
}

TEST_F(AltaAbas, solicitarExamesSoComOFormularioDePedidosInstalado)
{
    TCad_Alta& f = abre();
    // isVisibleTo asks whether the button would show if its window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(f.SolicitarExame->isVisibleTo(&f));
    int mostrado = 0;
    SolicitaInter() = [&](QWidget* dono, const QString&, const QString&, int solicitacao) {
        EXPECT_EQ(dono, &f);
        EXPECT_EQ(solicitacao, 0);
        ++mostrado;
    };
    // The form was opened before the hook was installed, and activating it makes it look at the
    // hook again.
    f.FormActivate();
    EXPECT_TRUE(f.SolicitarExame->isVisibleTo(&f));
    f.SolicitarExame->click();
    EXPECT_EQ(mostrado, 1);
    // The hook refers to local variables of this test, so it must not outlive it.
    SolicitaInter() = nullptr;
}

TEST_F(AltaAbas, abreNaFichaDoRelatorioComAListaNaOutraAba)
{
    alta(codigocps);
    TCad_Alta& f = abre();
    EXPECT_EQ(f.PageControl->indexOf(f.TabCadastro), 0);
    EXPECT_EQ(f.PageControl->currentWidget(), f.TabCadastro);
    EXPECT_EQ(f.PageControl->tabText(1), "Lista");
}

TEST_F(AltaAbas, cabeNaAreaDasMesasDeUmaTelaDe1366x768)
{
    // The main window's desk area at 1366x768: less the menu, the top bars, the side
    // column and the status bar.
    constexpr int kLarguraArea = 1366 - 215 - 20;
    constexpr int kAlturaArea = 560;
    alta(codigocps);
    TCad_Alta& f = abre();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // expandedTo takes the larger value of each dimension: a hint of 900x500 with a set minimum of
    // 1000x400 gives 1000x500. Both limits hold for the window, so both count.
    const QSize minimo = f.minimumSizeHint().expandedTo(f.minimumSize());
    EXPECT_LE(minimo.width(), kLarguraArea);
    EXPECT_LE(minimo.height(), kAlturaArea);
    // Every inner page fits the same height, the list too.
    for (QTabWidget* abas : {f.PageControl2, static_cast<QTabWidget*>(f.PageControl)})
        for (int i = 0; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            // The layout request is delivered by hand because no event loop runs here; the hint
            // read next would otherwise be from before the page changed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_LE(f.minimumSizeHint().height(), kAlturaArea) << abas->tabText(i).toStdString();
        }
}

}  // namespace
}  // namespace altaabastest
