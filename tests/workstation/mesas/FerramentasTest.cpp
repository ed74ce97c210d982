/*
 * Exercises two helpers of the main window: the shortcut that describes the database field behind
 * the focused control, and the code audit trace with the JPEG conversion. For the first, mesa()
 * builds a small data-bound desk inside the MDI area, foca() moves the focus from control to
 * control, and the dialog text is compared for each. The desk needs a logged-in window, so
 * entraNoSistema() comes before mesa().
 */
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "MesasFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"

namespace mesastest {
namespace {

class Ferramentas : public Mesas {
protected:
    // A desk window with a required edit, a lookup combo and a plain button.
    void mesa()
    {
        // The data sets, sources and controls are children of janela, which passes to the MDI
        // area, so the raw pointers kept in the fixture own nothing.
        auto* janela = new QWidget;
        auto* layout = new QVBoxLayout(janela);
        auto* tabela = new db::DataSet(SGBD->Fatura, SGBD->TransFatura, janela);
        // The dialog names the table by this object name in upper case: the query reads CPS1, yet
        // the expected text says ADMISSAO.
        tabela->setObjectName("Admissao");
        tabela->sql().setText("SELECT CODIGOCPS, MEDRESP FROM CPS1");
        // The required flag is what the dialog reports as "CAMPO OBRIGATÓRIO"; MEDRESP leaves it
        // unset to get the opposite text.
        tabela->addField("CODIGOCPS", db::FieldType::Integer).required = true;
        tabela->addField("MEDRESP", db::FieldType::Integer);
        auto* lista = new db::DataSet(SGBD->Fatura, SGBD->TransFatura, janela);
        lista->setObjectName("Medicos");
        lista->sql().setText("SELECT A_MEDICOS, A_NOME FROM MEDICOS");
        auto* fonte = new db::DataSource(tabela, janela);
        auto* fonteLista = new db::DataSource(lista, janela);
        tabela->open();
        lista->open();
        edit = new ui::DBEdit(janela);
        edit->bind(fonte, "CODIGOCPS");
        busca = new ui::DBLookupComboBox(janela);
        busca->bind(fonte, "MEDRESP");
        busca->setList(fonteLista, "A_MEDICOS", "A_NOME");
        botao = new QPushButton("Gravar", janela);
        // The casts give the braced list a single element type, without which the range cannot be
        // deduced.
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(busca), static_cast<QWidget*>(botao)})
            layout->addWidget(w);
        Principal->AreaMDI->addSubWindow(janela)->show();
        Principal->AreaCentral->setCurrentWidget(Principal->AreaMDI);
        Principal->show();
        Principal->activateWindow();
        // Qt gives keyboard focus only to widgets in the active window, so the area is brought to
        // the front, shown and activated before a test asks for focus.
        QApplication::setActiveWindow(Principal);
    }

    // Reports whether the focus really moved, after pending events have been handled; a platform
    // without window activation makes it false.
    bool foca(QWidget* w)
    {
        w->setFocus();
        QCoreApplication::processEvents();
        return QApplication::focusWidget() == w;
    }

    ui::DBEdit* edit = nullptr;
    ui::DBLookupComboBox* busca = nullptr;
    QPushButton* botao = nullptr;
};

TEST_F(Ferramentas, ctrlAltIShowsTheTableAndFieldBehindTheFocusedControl)
{
    entraNoSistema();
    Principal->Action1Execute();   // no desk open: nothing
    mesa();
    // The first attempt decides whether the platform can give focus at all and skips if not. Once
    // it has worked, later failures are real ones and are asserted.
    if (!foca(edit))
        GTEST_SKIP() << "the platform gives no focus to the window";
    dialogs.expect(ui::Information,
                   "INFORMAÇÕES SOBRE O CAMPO\r\rNOME DO CAMPO:CODIGOCPS\rTabela:ADMISSAO\rCAMPO OBRIGATÓRIO");
    // Goes through the action, the path the shortcut takes; the later calls use the handler
    // directly.
    Principal->Action1->trigger();
    ASSERT_TRUE(foca(busca));
    dialogs.expect(ui::Information, "INFORMAÇÕES SOBRE O CAMPO\r\rNOME DO CAMPO:MEDRESP\rTabela:ADMISSAO\r"
                                    "CAMPO NÃO OBRIGATÓRIO\r\rO VALOR DO CAMPO ACIMA VEM DO CAMPO A_MEDICOS\r"
                                    "QUE ESTA NA TABELA MEDICOS");
    Principal->Action1Execute();
    ASSERT_TRUE(foca(botao));
    Principal->Action1Execute();   // a plain control: nothing
}

TEST_F(Ferramentas, theCodeAuditTraceAndTheJpegPicture)
{
    entraNoSistema();
    Principal->MostraAuditoriaCodigo("Calculando CPS2");
    // With AuditoriaCodigo still off, the text must not reach the label.
    EXPECT_NE(Principal->w_Arquivos->text(), "Calculando CPS2");
    Principal->AuditoriaCodigo = true;
    Principal->MostraAuditoriaCodigo("Calculando CPS2");
    EXPECT_EQ(Principal->w_Arquivos->text(), "Calculando CPS2");

    const QPixmap figura = TPrincipal::JpegParaBitmap(jpeg(Qt::green));
    ASSERT_FALSE(figura.isNull());
    EXPECT_EQ(figura.size(), QSize(8, 8));
    // JPEG is lossy, so the green channel is compared with a threshold instead of the exact 255.
    EXPECT_GT(figura.toImage().pixelColor(4, 4).green(), 200);
    // Bytes that are no JPEG give a null pixmap, which the caller has to test for.
    EXPECT_TRUE(TPrincipal::JpegParaBitmap("nada").isNull());
}

}  // namespace
}  // namespace mesastest
