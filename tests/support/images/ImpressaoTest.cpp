// The print of a stored picture: the fit, the bands, and what the page says.
#include <QCheckBox>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "BancoImagensFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Document.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "support/images/xQRListForm1.h"

namespace imagenstest {
namespace {

// A stored picture is printed through the frame's Impressora button, and imprime() catches the
// document that the preview was given. Tests measure the picture in that document, or look at
// QRListForm1, which is still there after the preview closes. The company row is written first and
// its dataset reopened, since the page header takes the name from it. Sizes are given in pixels
// and compared through report::px().
class Impressao : public BancoImagensTest {
protected:
    void SetUp() override
    {
        BancoImagensTest::SetUp();
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL SANTA CLARA"}});
        Dados->Empresas->close();
        Dados->Empresas->open();
    }

    // Presses "Imprimir" and returns the document the preview showed.
    report::Document imprime(TBancoImagens& f)
    {
        // A copy, so that the document can be examined after the preview is gone.
        report::Document mostrado;
        modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
            mostrado = w.document();
            // Ends the preview, so that the click below returns.
            return 0;
        });
        f.Impressora->click();
        return mostrado;
    }

    // The pointer leads into d, so the document must live as long as it is used. The result is
    // null when the first page has no such picture.
    static const report::PictureItem* foto(const report::Document& d)
    {
        // page(0) needs at least one page.
        if (d.isEmpty())
            return nullptr;
        for (const report::Item* i : d.page(0).itemsNamed(QStringLiteral("FOTOGRAFIA")))
            if (auto* p = std::get_if<report::PictureItem>(i))
                return p;
        return nullptr;
    }
};

TEST_F(Impressao, caixaAjustadaEmPixelsInteiros)
{
    struct Caso {
        QSize figura;
        bool ajuste;
        QSize caixa;
    };
    // The box is 698 x 915 and the tighter side decides. For 1396 x 500 it is the width: 500 * 698
    // / 1396 = 250. For 500 x 1830 it is the height: 500 * 915 / 1830 = 250. Without the fit, or
    // without a picture size, the whole box is kept.
    const Caso casos[] = {
        {{1396, 500}, true, {698, 250}},
        {{500, 1830}, true, {250, 915}},
        {{1000, 1000}, true, {698, 698}},
        {{700, 917}, true, {698, 914}},   // 917 * 698 / 700 = 914.4, cut
        {{1396, 500}, false, {698, 915}},
        {{}, true, {698, 915}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TQRListForm1::CaixaAjustada(c.figura, {698, 915}, c.ajuste), c.caixa) << c.figura.width();
}

TEST_F(Impressao, figuraAjustadaSaiNoTamanhoCalculado)
{
    struct Caso {
        QSize figura;
        QSize impressa;
    };
    const Caso casos[] = {{{1396, 500}, {698, 250}}, {{500, 1830}, {250, 915}}};
    for (const Caso& c : casos) {
        linha("paciente5", "RAIO X", jpeg(c.figura.width(), c.figura.height()), "JPG");
        TBancoImagens& f = quadro();
        // Rows of earlier turns are still in the bank, so the one just added is the last.
        f.Imag->last();
        const report::Document d = imprime(f);
        const report::PictureItem* p = foto(d);
        ASSERT_TRUE(p) << c.figura.width();
        EXPECT_NEAR(p->box.width(), report::px(c.impressa.width()), 0.01);
        EXPECT_NEAR(p->box.height(), report::px(c.impressa.height()), 0.01);
        EXPECT_TRUE(QRListForm1->FOTOGRAFIA->stretch);
        EXPECT_TRUE(f.Impressora->isEnabled());
    }
}

TEST_F(Impressao, semAjusteAFiguraNaoEEsticada)
{
    linha("paciente5", "RAIO X", jpeg(400, 300), "JPG");
    TBancoImagens& f = quadro();
    // The box is checked when the frame opens, so the fit has to be switched off.
    f.Redimensionar->setChecked(false);
    const report::Document d = imprime(f);
    EXPECT_FALSE(QRListForm1->FOTOGRAFIA->stretch);
    const report::PictureItem* p = foto(d);
    ASSERT_TRUE(p);
    // The picture keeps its own 400 x 300 and is not enlarged to the box.
    EXPECT_NEAR(p->box.width(), report::px(400), 0.01);
    EXPECT_NEAR(p->box.height(), report::px(300), 0.01);
}

TEST_F(Impressao, semDescricaoAFaixaTem16)
{
    linha("paciente5", "RAIO X", jpeg(40, 30), "JPG");
    linha("paciente5", "LAUDO", jpeg(40, 30), "JPG", {{"DESCRICAO", "Fratura de rádio distal"}});
    TBancoImagens& f = quadro();
    imprime(f);
    // With no description the band shrinks to 16 and its text is disabled; the second row brings
    // back 42 in the same form.
    EXPECT_DOUBLE_EQ(QRListForm1->ChildBand1->height, report::px(16));
    EXPECT_FALSE(QRListForm1->QRDBRichText1->enabled);
    f.Imag->last();
    imprime(f);
    EXPECT_DOUBLE_EQ(QRListForm1->ChildBand1->height, report::px(42));
    EXPECT_TRUE(QRListForm1->QRDBRichText1->enabled);
}

TEST_F(Impressao, paginaEmPDFTemEmpresaDescricaoNomeETipo)
{
    linha("paciente5", "LAUDO TORAX", jpeg(300, 200), "JPG", {{"DESCRICAO", "Sem alterações agudas"}});
    TBancoImagens& f = quadro();
    const report::Document d = imprime(f);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.title, "Relatório do TREVANO");

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("imagem.pdf");
    QRListForm1->ImprimeImagem.exportPdf(arquivo);
    QProcess p;
    // An outside program, which has to be installed; the final "-" sends the text to standard
    // output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // Also false when the program could not be started.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado : {"HOSPITAL SANTA CLARA", "Descrição:", "LAUDO TORAX", "paciente5", "Sem alterações agudas"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(Impressao, semCabecalhoSoAFigura)
{
    // Has a description, so its absence from the page can only come from the header being switched
    // off.
    linha("paciente5", "LAUDO", jpeg(300, 200), "JPG", {{"DESCRICAO", "texto"}});
    TBancoImagens& f = quadro();
    f.Cabecalho->setChecked(false);
    f.Paisagem->setChecked(true);
    const report::Document d = imprime(f);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.page(0).orientation, report::Orientation::Landscape);
    EXPECT_FALSE(d.page(0).contains("HOSPITAL SANTA CLARA"));
    EXPECT_FALSE(d.page(0).contains("Descrição:"));
    EXPECT_TRUE(foto(d));
}

TEST_F(Impressao, duploCliqueNaListaImprimeAjustadoSoComDescricao)
{
    linha("paciente5", "SEM TEXTO", jpeg(1396, 500), "JPG");
    linha("paciente5", "COM TEXTO", jpeg(1396, 500), "JPG", {{"DESCRICAO", "Laudo anexo"}});
    TBancoImagens& f = quadro();
    // Unchecked first, to show that a double click checks it, and only when it really prints.
    f.Redimensionar->setChecked(false);
    f.DBGrid4->onDblClick(*f.DBGrid4);
    // The first row has no description: no preview opens and the option stays as it was.
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 0);
    EXPECT_FALSE(f.Redimensionar->isChecked());

    f.Imag->last();
    report::Document mostrado;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        mostrado = w.document();
        return 0;
    });
    f.DBGrid4->onDblClick(*f.DBGrid4);
    EXPECT_TRUE(f.Redimensionar->isChecked());
    const report::PictureItem* p = foto(mostrado);
    ASSERT_TRUE(p);
    // 1396 x 500 fitted to the width gives 250.
    EXPECT_NEAR(p->box.height(), report::px(250), 0.01);
}

TEST_F(Impressao, conteudoQueNaoEJPEGNaoImprime)
{
    const int numero = linha("paciente5", "DOC", QByteArray("nao e figura"), "DOCX");
    TBancoImagens& f = quadro();
    // The frame hides its print button for a DOCX, so the report form is made and run directly.
    CriaQRListForm1(&imagens(), &imagens().defaultTransaction());
    QRListForm1->Imag->close();
    // The parameter is set while the dataset is closed, so that the next opening reads this row.
    QRListForm1->Imag->param("NUMERO").setValue(numero);
    dialogs.expect(ui::Error, "O documento não contém uma imagem JPEG; nada foi impresso");
    const report::Document& d = QRListForm1->ImprimeImagem.render();
    // Either no page at all or a page without the picture will do.
    EXPECT_TRUE(d.isEmpty() || !foto(d));
    (void)f;
}

}  // namespace
}  // namespace imagenstest
