// The photo box beside the record: the newest photo of the patient shown, at once.
#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ImpressosPacienteFixture.h"
#include "core/xSGBD.h"
#include "data/xFotografia.h"
#include "fixtures/TemplateDatabase.h"

namespace impressostest {
namespace fototest {

// Stores small single-colour JPEGs in a separate image database and reads the colour at the centre
// of the photo box to tell which one is shown. Photos are filed under "paciente" plus the
// patient's code, and the newest is the one displayed. The tests follow the box as photos are
// added, as the form moves to another patient, while a record is being included and after a photo
// is taken through a replaced capture window.
class FotoPaciente : public ImpressosPaciente {
protected:
    QString configIni() const override
    {
        const QString imagens = dir().filePath(QStringLiteral("imagens.fdb"));
        // The image database has to exist at the path written into config.ini, so it is copied
        // from the template while that text is being built.
        support::copyTemplate(support::schemaFolder(QStringLiteral("images")), imagens);
        return QStringLiteral("imagens=") + imagens + "\n";
    }
    static QByteArray jpeg(QColor cor)
    {
        QImage img(20, 30, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        // Top quality keeps the colour close to the original, though JPEG is still lossy; the
        // tests therefore compare against thresholds and not exact values.
        img.save(&b, "JPEG", 100);
        return bytes;
    }
    void foto(int codigopac, const QByteArray& imagem)
    {
        // The current time in DATA makes each added photo newer than those before it.
        support::insertRow(*SGBD->Imagens, "IMAGENS",
                           {{"TIPO", "paciente" + QString::number(codigopac)}, {"NOME", "FOTO"}, {"IMAGEM", imagem},
                            {"DATA", QDateTime::currentDateTime()}, {"EXTENSAO", "JPG"}},
                           {}, SGBD->TransImagens);
    }
    static QColor corDe(const QLabel* l)
    {
        const QImage img = l->pixmap().toImage();
        // An empty box gives an invalid colour, whose components are 0, so the "greater than 200"
        // checks fail on it.
        return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
    }
};

TEST_F(FotoPaciente, theNewestPhotoShowsAndMovingToAPatientWithoutOneClearsTheBox)
{
    paciente(60, "ANA FOTO");
    paciente(61, "BETO SEM FOTO");
    foto(60, jpeg(Qt::red));
    TCad_Pacientes* f = abre(60);
    EXPECT_GT(corDe(f->Foto).red(), 200);
    // A second photo shows at once when read again.
    foto(60, jpeg(Qt::blue));
    f->CarregaFoto(true);
    EXPECT_GT(corDe(f->Foto).blue(), 200);
    // Low red as well as high blue shows that the second photo replaced the first.
    EXPECT_LT(corDe(f->Foto).red(), 80);
    Dados->FixaPaciente("61");
    f->DataSourceDataChange();
    EXPECT_TRUE(f->Foto->pixmap().isNull());
}

TEST_F(FotoPaciente, theDocumentsPageWarnsWhileIncluding)
{
    paciente(60, "ANA FOTO");
    TCad_Pacientes* f = abre(60);
    // A record being included is not stored yet, so there is nothing to file images under.
    Dados->Paciente->append();
    dialogs.expect(ui::Warning, "É necessário primeiro Gravar o Cadastro para acessar as imagens");
    f->PageControl1->setCurrentWidget(f->Imagens);
    // The form turns back to the first page after the warning.
    EXPECT_EQ(f->PageControl1->currentWidget(), f->Tela1);
    // A double click on the photo while including only warns.
    dialogs.expect(ui::Warning, "É necessário primeiro Gravar o Cadastro para acessar as imagens");
    QTest::mouseDClick(f->Foto, Qt::LeftButton);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->Tela1);
    Dados->Paciente->cancel();
}

TEST_F(FotoPaciente, takingAPhotoStoresItUnderThePatientAndShowsItAtOnce)
{
    paciente(60, "ANA FOTO");
    QString tipoPedido;
    // Replaces the capture window with one that stores a green photo and reports 1 as its result,
    // which makes the form read the photo again.
    Fotografia().Abre = [&](QWidget*, const QString& indice, bool fotoPaciente) {
        tipoPedido = indice;
        EXPECT_TRUE(fotoPaciente);
        foto(60, jpeg(Qt::green));
        return 1;
    };
    TCad_Pacientes* f = abre(60);
    EXPECT_TRUE(f->Foto->pixmap().isNull());
    ASSERT_TRUE(f->Fotografar->isEnabled());
    f->Fotografar->click();
    // The function holds references to this test's local variables, so it must be removed before
    // they go out of scope.
    Fotografia().Abre = {};
    EXPECT_EQ(tipoPedido, "paciente60");
    EXPECT_GT(corDe(f->Foto).green(), 200);
}

}  // namespace fototest
}  // namespace impressostest
