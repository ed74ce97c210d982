// The images of an issued printed form and the print of its report with the photographs.
#include <QPushButton>

#include "ReceitasFixture.h"
#include "consultation/xImagensLaudo.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"

namespace {

using receitastest::ReceitasTest;

// Follows the images of an issued form from the desk's button to the printed report. A test stores
// a form and its images, opens the desk and presses the button, with the modal dialog's answer
// queued beforehand. Prints are collected in laudos, where the number, order and colour of the
// photographs are checked. The images belong to a form through the type "ImagLaudo" followed by
// the form's INDICE.
class ImagensLaudo : public ReceitasTest {
protected:
    int impresso()
    {
        return support::insertRow(db(), "CPSIMPRESSO",
                                  {{"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente}, {"TITULO", "LAUDO"}, {"CABECALHO", "L"}},
                                  "INDICE")
            .toInt();
    }
    // The desk's "Imgs" with the dialog answered by pressing "Imprimir Laudo" and closing.
    void imprime(TCad_CPSMed& m)
    {
        // Queued before the click because the dialog is modal: it is shown, answered and closed
        // while click() is still running.
        modal.answer<TImagensLaudo>([](TImagensLaudo& d) {
            d.ImprimirLaudo->click();
            d.reject();
        });
        m.BotaoPegaImagem()->click();
    }
    // JPEG does not give colours back exactly, so the low four bits of each channel are dropped
    // along with the alpha: 0xFE0103 and 0xFF0000 both become 0xF00000. A missing image gives 0,
    // which matches none of the colours.
    static QRgb cor(const QImage& img) { return img.isNull() ? 0 : img.pixel(4, 4) & 0xF0F0F0; }
    static constexpr QRgb cores[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
};

TEST_F(ImagensLaudo, withoutAnIssuedFormNothingOpens)
{
    TCad_CPSMed& m = mesaNasReceitas();
    dialogs.expect(ui::Information, QStringLiteral("Favor incluir um impresso antes de anexar imagens"));
    m.BotaoPegaImagem()->click();
    // The message alone is not enough; this makes sure that no dialog was opened after it.
    EXPECT_EQ(modal.shown().size(), 0u);
}

TEST_F(ImagensLaudo, theDialogShowsTheImagesOfTheCurrentForm)
{
    const int indice = impresso();
    TCad_CPSMed& m = mesaNasReceitas();
    QString tipo;
    modal.answer<TImagensLaudo>([&](TImagensLaudo& d) {
        tipo = d.BancoImagensLaudo->tipoAberto();
        d.reject();
    });
    m.BotaoPegaImagem()->click();
    EXPECT_EQ(tipo, QStringLiteral("ImagLaudo") + QString::number(indice));
    ASSERT_NE(m.ImagensLaudo(), nullptr);
    EXPECT_EQ(m.ImagensLaudo()->IndiceLaudo, indice);
}

TEST_F(ImagensLaudo, fiveTickedImagesFillFourBoxesOrFiveOfSix)
{
    ligaImpressoes();
    const int indice = impresso();
    const QString tipo = QStringLiteral("ImagLaudo") + QString::number(indice);
    // Stored first, so if it were printed it would take the first box and shift the others.
    imagem(tipo, jpeg(0x808080), "N");   // not ticked for printing
    for (int i = 0; i < 5; ++i)
        imagem(tipo, jpeg(cores[i]));
    // An image of another form, which must not fill the sixth box.
    imagem(QStringLiteral("ImagLaudo999"), jpeg(cores[5]));
    TCad_CPSMed& m = mesaNasReceitas();
    imprime(m);
    limpaParametros();
    // The parameter is set between the two prints on the same desk, so the second print must pick
    // up the new value.
    parametro("Exibe46imagens", "6");
    imprime(m);
    ASSERT_EQ(laudos.size(), 2u);
    EXPECT_FALSE(laudos[0].seisFotos);
    EXPECT_EQ(laudos[0].indice, indice);
    // With four boxes the fifth ticked image is left out of the print.
    ASSERT_EQ(laudos[0].fotos.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cor(laudos[0].fotos[i]), cores[i] & 0xF0F0F0) << i;
    EXPECT_TRUE(laudos[1].seisFotos);
    // The list always has one entry for each box, so five images leave a null one at the end.
    ASSERT_EQ(laudos[1].fotos.size(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cor(laudos[1].fotos[i]), cores[i] & 0xF0F0F0) << i;
    EXPECT_TRUE(laudos[1].fotos[5].isNull());
}

TEST_F(ImagensLaudo, aRowWithoutPictureLeavesItsBoxEmpty)
{
    ligaImpressoes();
    const QString tipo = QStringLiteral("ImagLaudo") + QString::number(impresso());
    imagem(tipo, jpeg(cores[0]));
    // The row has no picture but still takes its box: the third image stays in the third box
    // instead of moving up.
    imagem(tipo, QByteArray());
    imagem(tipo, jpeg(cores[2]));
    TCad_CPSMed& m = mesaNasReceitas();
    imprime(m);
    ASSERT_EQ(laudos.size(), 1u);
    EXPECT_EQ(cor(laudos[0].fotos[0]), cores[0] & 0xF0F0F0);
    EXPECT_TRUE(laudos[0].fotos[1].isNull());
    EXPECT_EQ(cor(laudos[0].fotos[2]), cores[2] & 0xF0F0F0);
    EXPECT_TRUE(laudos[0].fotos[3].isNull());
}

TEST_F(ImagensLaudo, aPictureThatIsNoJpegLeavesItsBoxEmptyAndThePrintGoesOn)
{
    ligaImpressoes();
    const int indice = impresso();
    // These bytes cannot be decoded; the row is treated like one without a picture, and the next
    // image is still read.
    imagem(QStringLiteral("ImagLaudo") + QString::number(indice), QByteArray("isto nao e jpeg"));
    imagem(QStringLiteral("ImagLaudo") + QString::number(indice), jpeg(qRgb(0, 0, 255)));
    TCad_CPSMed& m = mesaNasReceitas();
    // Built without the desk's button, so the form's INDICE has to be set by hand before the
    // photographs are asked for.
    TImagensLaudo dialogo(&m);
    dialogo.IndiceLaudo = indice;
    const QList<QImage> fotos = dialogo.FotosDoLaudo(4);
    ASSERT_EQ(fotos.size(), 4);
    EXPECT_TRUE(fotos[0].isNull());
    EXPECT_FALSE(fotos[1].isNull());
}

}  // namespace
