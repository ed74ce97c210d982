// Showing a row: pictures, the conversion of bitmaps, kind icons, PDFs and thumbnails.
#include <QCheckBox>
#include <QPdfDocument>
#include <QPushButton>
#include <QTabWidget>

#include "BancoImagensFixture.h"
#include "data/xDados.h"
#include "data/xFigura.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CheckDBGrid.h"

namespace imagenstest {
namespace {

// Rows go into the bank with linha(), and quadro() then opens the frame, which shows its current
// row at once. Moving Imag with first() and next() makes the frame show the next document, so the
// tests read Foto, PanelPDF and the buttons right after each move. coluna() reads the stored row
// apart from the frame, which tells what was shown from what was written. Dialogs a showing will
// raise must be announced before quadro(), because the first row is shown while it opens.
class Exibe : public BancoImagensTest {};

enum class Mostra { Figura, Icone, Nada, Visor };

struct CasoTipo {
    const char* extensao;
    QByteArray conteudo;
    Mostra mostra;
    // Index into ImageList1, read just for Icone rows; the others carry -1.
    int icone;              // Icone
    bool impressao;         // the print button and its options
    // Follows the extension and not the content: an empty DOCX is still unstretched, while the EML
    // icon is stretched.
    bool esticada;
};

TEST_F(Exibe, cadaTipoMostraSeuConteudo)
{
    const QByteArray foto = jpeg(30, 20);
    // An empty extension and a MIME name both count as JPEG here. "application/pdf" gets icon 2
    // and stays out of the viewer, which the "PDF" extension opens in the next test. The space
    // after \x04 matters in the DOCX bytes: without it the "d" of "documento" would be read as
    // another hex digit.
    const CasoTipo casos[] = {
        {"", foto, Mostra::Figura, -1, true, true},
        {"JPG", foto, Mostra::Figura, -1, true, true},
        {"JPEG", foto, Mostra::Figura, -1, true, true},
        {"image/jpeg", foto, Mostra::Figura, -1, true, true},
        {"TIF", figura(30, 20, "TIFF"), Mostra::Figura, -1, false, true},
        {"application/pdf", pdf(1), Mostra::Icone, 2, false, true},
        {"DOCX", QByteArray("PK\x03\x04 documento"), Mostra::Icone, 5, false, false},
        {"XLSX", QByteArray("PK\x03\x04 planilha"), Mostra::Icone, 0, false, false},
        {"EML", QByteArray("From: a"), Mostra::Icone, 10, false, true},
        {"ABC", QByteArray("qualquer"), Mostra::Nada, -1, false, true},
        {"DOCX", QByteArray(), Mostra::Nada, -1, false, false},
    };
    for (const CasoTipo& c : casos)
        linha("paciente5", QStringLiteral("DOC %1").arg(QString::fromLatin1(c.extensao)), c.conteudo,
              QString::fromLatin1(c.extensao));
    TBancoImagens& f = quadro();
    int i = 0;
    // Rows and table are paired by position, so casos[i] fits only while Imag lists the rows in
    // the order they were inserted. The name can't serve as a key, as two rows are called "DOC
    // DOCX".
    for (f.Imag->first(); !f.Imag->eof(); f.Imag->next(), ++i) {
        const CasoTipo& c = casos[i];
        SCOPED_TRACE(c.extensao);
        switch (c.mostra) {
        case Mostra::Figura: EXPECT_EQ(f.Foto->picture().size(), QSize(30, 20)); break;
        case Mostra::Icone: EXPECT_EQ(f.Foto->picture(), f.ImageList1.at(c.icone)); break;
        case Mostra::Nada: EXPECT_TRUE(f.Foto->isEmpty()); break;
        case Mostra::Visor: break;
        }
        // isHidden() looks at the widget's own flag, so a button still counts as shown when the
        // tab around it is not in front.
        EXPECT_EQ(!f.Impressora->isHidden(), c.impressao);
        EXPECT_EQ(!f.Redimensionar->isHidden(), c.impressao);
        EXPECT_EQ(f.Foto->stretch(), c.esticada);
        EXPECT_TRUE(f.PanelPDF->isHidden());
        EXPECT_FALSE(f.AreaFoto->isHidden());
    }
}

TEST_F(Exibe, pdfApareceNoVisorLidoDoBanco)
{
    linha("paciente5", "LAUDO", pdf(3), "PDF");
    TBancoImagens& f = quadro();
    EXPECT_FALSE(f.PanelPDF->isHidden());
    EXPECT_TRUE(f.AreaFoto->isHidden());
    EXPECT_TRUE(f.Impressora->isHidden());
    EXPECT_EQ(f.DocumentoPDF->status(), QPdfDocument::Status::Ready);
    // Three pages prove that the stored bytes were loaded, not just that the panel appeared.
    EXPECT_EQ(f.DocumentoPDF->pageCount(), 3);
}

TEST_F(Exibe, bitmapEConvertidoUmaVezParaJPEG)
{
    const int numero = linha("paciente5", "RAIO X", figura(40, 30, "BMP"), "BMP");
    TBancoImagens& f = quadro();
    EXPECT_EQ(f.Foto->picture().size(), QSize(40, 30));
    const QByteArray guardado = coluna(numero, "IMAGEM").toByteArray();
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_TRUE(guardado.startsWith("\xFF\xD8")) << "JPEG";
    // The extension stays BMP although the bytes are now JPEG, so the column alone does not tell
    // the format of the content.
    EXPECT_EQ(coluna(numero, "EXTENSAO").toString(), "BMP");
    // The conversion counts as a change by the logged user: USER2 and DATA2 are filled, and the
    // dataset is back in Browse afterwards.
    EXPECT_EQ(coluna(numero, "USER2").toInt(), kUsuario);
    const QVariant alterado = coluna(numero, "DATA2");
    EXPECT_FALSE(alterado.isNull());
    EXPECT_EQ(f.Imag->state(), db::State::Browse);

    // Shown again, it is already JPEG: nothing is written.
    f.Imag->close();
    f.Imag->open();
    // The bytes would show a second encoding, and DATA2 a second write.
    EXPECT_EQ(coluna(numero, "IMAGEM").toByteArray(), guardado);
    EXPECT_EQ(coluna(numero, "DATA2"), alterado);
    EXPECT_EQ(f.Foto->picture().size(), QSize(40, 30));
}

TEST_F(Exibe, conteudoQueNaoEFiguraMostraOErroEFicaComoEstava)
{
    const int numero = linha("paciente5", "RAIO X", QByteArray("nada de imagem"), "JPG");
    // Announced before the frame exists, since opening it already shows this row and raises the
    // error.
    dialogs.expect(ui::Error, "O conteúdo do documento \"RAIO X\" não é uma imagem válida");
    TBancoImagens& f = quadro();
    EXPECT_EQ(coluna(numero, "IMAGEM").toByteArray(), QByteArray("nada de imagem"));
    // With USER2 still null and the dataset in Browse, the failed conversion left neither a write
    // nor an open edit.
    EXPECT_TRUE(coluna(numero, "USER2").isNull());
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
}

TEST_F(Exibe, miniaturasNaoTemTIFNemRTF)
{
    struct Caso {
        const char* extensao;
        QByteArray conteudo;
        int icone;   // -1: empty
    };
    // The TIF that Foto shows in full has no miniature; PDF and DOC get the same icons as in the
    // large view.
    const Caso casos[] = {
        {"TIF", figura(30, 20, "TIFF"), -1},
        {"RTF", QByteArray("{\\rtf1 texto}"), -1},
        {"PDF", pdf(1), 2},
        {"DOC", QByteArray("documento"), 5},
    };
    for (const Caso& c : casos)
        linha("paciente5", QString::fromLatin1(c.extensao), c.conteudo, QString::fromLatin1(c.extensao));
    TBancoImagens& f = quadro();
    int i = 0;
    for (f.Imag->first(); !f.Imag->eof(); f.Imag->next(), ++i) {
        // A new Figura for each row, so no picture is carried over from the row before.
        Figura mini;
        f.ObtemImagemMini(mini);
        if (casos[i].icone < 0)
            EXPECT_TRUE(mini.isEmpty()) << casos[i].extensao;
        else
            EXPECT_EQ(mini.picture(), f.ImageList1.at(casos[i].icone)) << casos[i].extensao;
    }
}

TEST_F(Exibe, noveLinhasFazemTresLinhasDeMiniaturas)
{
    QList<int> numeros;
    // CODIGO starts as N, which the check box test further down turns to S and back.
    for (int i = 0; i < 9; ++i)
        numeros << linha("paciente5", QStringLiteral("PAGINA %1").arg(i + 1), jpeg(30, 20), {}, {{"CODIGO", "N"}});
    TBancoImagens& f = quadro();
    // Bringing the tab to the front is what builds the miniatures, hides the grid and narrows the
    // left panel from 481 to 23.
    f.PageControl1->setCurrentWidget(f.TabLista);
    EXPECT_TRUE(f.DBGrid4->isHidden());
    EXPECT_EQ(f.PainelEsquerdo->width(), 23);
    for (int i = 0; i < 9; ++i) {
        auto* caixa = f.ConteudoImagens->findChild<QCheckBox*>(QStringLiteral("Check_%1").arg(numeros[i]));
        auto* mini = f.ConteudoImagens->findChild<Figura*>(QStringLiteral("foto_%1").arg(numeros[i]));
        ASSERT_TRUE(caixa && mini) << i;
        // Four columns of 300 and lines of 220, the top 20 being the check box. For i = 5 the box
        // is at (300, 220) and the picture at (300, 240).
        EXPECT_EQ(caixa->geometry(), QRect((i % 4) * 300, (i / 4) * 220, 120, 20)) << i;
        EXPECT_EQ(mini->geometry(), QRect((i % 4) * 300, (i / 4) * 220 + 20, 300, 200)) << i;
        EXPECT_EQ(caixa->property("tag").toInt(), 89);
        EXPECT_EQ(mini->picture().size(), QSize(30, 20));
    }
    // The ninth row has 8 / 4 = 2, so it opens the third line at 2 * 220 = 440.
    EXPECT_EQ(f.ConteudoImagens->findChild<QCheckBox*>(QStringLiteral("Check_%1").arg(numeros[8]))->y(), 440);

    auto* caixa = f.ConteudoImagens->findChild<QCheckBox*>(QStringLiteral("Check_%1").arg(numeros[4]));
    // The click is stored at once: coluna() sees S with no save in between.
    caixa->click();
    EXPECT_EQ(coluna(numeros[4], "CODIGO").toString().trimmed(), "S");
    caixa->click();
    EXPECT_EQ(coluna(numeros[4], "CODIGO").toString().trimmed(), "N");

    // Back to another tab, and again: the list is made anew, not twice.
    f.PageControl1->setCurrentWidget(f.TabImagem);
    EXPECT_FALSE(f.DBGrid4->isHidden());
    EXPECT_EQ(f.PainelEsquerdo->width(), 481);
    f.PageControl1->setCurrentWidget(f.TabLista);
    // Boxes of the first build that were merely waiting for deletion would still be found as
    // children, giving 18.
    EXPECT_EQ(f.ConteudoImagens->findChildren<QCheckBox*>().size(), 9);
}

TEST_F(Exibe, fotoDaCameraEAMaisNova)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 42}, {"A_NOME", "JOSE DA SILVA"}});
    Dados->FixaPaciente("42");
    // Each picture has its own size, so the size alone tells which row was read. The second one is
    // there to show that the name FOTO counts.
    linha("paciente42", "FOTO", jpeg(10, 10, Qt::red), "JPG");
    linha("paciente42", "IDENTIDADE", jpeg(12, 12, Qt::green), "JPG");
    linha("paciente42", "FOTO", jpeg(20, 20, Qt::blue), "JPG");
    // Opened on another type on purpose: ObtemImagemCamera() has to move the frame to the fixed
    // patient, as tipoAberto() confirms.
    TBancoImagens& f = quadro("medicos3");
    Figura foto;
    f.ObtemImagemCamera(foto, false);
    EXPECT_EQ(f.tipoAberto(), "paciente42");
    EXPECT_EQ(foto.picture().size(), QSize(20, 20));

    linha("paciente42", "FOTO", jpeg(30, 30, Qt::blue), "JPG");
    f.ObtemImagemCamera(foto, false);   // already there: nothing read
    EXPECT_EQ(foto.picture().size(), QSize(20, 20));
    // Unlike the call above, this one reads again although the Figura already holds a picture, and
    // so finds the 30 x 30 row.
    f.ObtemImagemCameraRec(foto, false);
    EXPECT_EQ(foto.picture().size(), QSize(30, 30));
}

TEST_F(Exibe, semFotoLimpa)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 43}, {"A_NOME", "ANA"}});
    Dados->FixaPaciente("43");
    TBancoImagens& f = quadro();
    Figura foto;
    // Starts with a picture, so that being empty at the end can only come from the call.
    foto.setPicture(QImage(5, 5, QImage::Format_RGB32));
    f.ObtemImagemCamera(foto, true);
    EXPECT_TRUE(foto.isEmpty());
}

}  // namespace
}  // namespace imagenstest
