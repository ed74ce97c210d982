// The patient basic-data window: the photo of the shared patient (the newest, none, an
// undecodable one), Esc leaves the edits pending and "&Fechar Janela" saves them.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "fixtures/dados/Pacientes.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xLigaRecepcao.h"
#include "reception/xPacDados.h"

namespace pacdadostest {
namespace {

// Drives the patient window over two databases: the program's own, with patients 60 and 61, and a
// separate image database whose path is handed over through the configuration. The photo tests fix
// the shared patient in Dados, refresh the window with FormShow and judge the photo by its colour.
// The window and the MostraInformePaciente hook outlive a single test, so TearDown resets both
// before the base class cleans up.
class PacDados : public dadostest::ProgramaTest {
protected:
    PacDados() : ProgramaTest(1) {}
    QString configIni() const override
    {
        // The template is copied before the path is returned, so the configured database already
        // exists when the program reads this line.
        const QString imagens = dir().filePath(QStringLiteral("imagens.fdb"));
        support::copyTemplate(support::schemaFolder(QStringLiteral("images")), imagens);
        return QStringLiteral("imagens=") + imagens + "\n";
    }
    void preparaBanco() override
    {
        // Both patients start with the same phone, so the later count of '7199990000' can only
        // find a saved edit.
        for (int codigo : {60, 61})
            support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", codigo}, {"A_NOME", QString("PACIENTE %1").arg(codigo)},
                                                  {"TELEFONE", "7133330000"}});
    }
    void TearDown() override
    {
        TPacDados::Destroi();
        MostraInformePaciente() = {};
        ProgramaTest::TearDown();
    }
    // A plain 20x30 picture in one colour. JPEG is lossy even at quality 100, so the tests compare
    // colour channels against limits and not exact values.
    static QByteArray jpeg(QColor cor)
    {
        QImage img(20, 30, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG", 100);
        return bytes;
    }
    void imagem(int codigopac, const QString& nome, const QByteArray& bytes)
    {
        // The owner is encoded in TIPO, for example "paciente60", and the row is written through
        // the image database's own transaction.
        support::insertRow(*SGBD->Imagens, "IMAGENS",
                           {{"TIPO", "paciente" + QString::number(codigopac)}, {"NOME", nome}, {"IMAGEM", bytes},
                            {"DATA", QDateTime::currentDateTime()}, {"EXTENSAO", "JPG"}},
                           {}, SGBD->TransImagens);
    }
    // Samples the centre pixel. A label without a picture gives an invalid QColor, which is how
    // the tests recognise "no photo".
    static QColor cor(const QLabel* l)
    {
        const QImage img = l->pixmap().toImage();
        return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
    }
    TPacDados& mostra(int codigopac)
    {
        // The patient has to be fixed before FormShow, which is called directly and so fills the
        // window without displaying it.
        Dados->FixaPaciente(QString::number(codigopac));
        TPacDados& j = TPacDados::Instancia();
        j.FormShow();
        return j;
    }
};

TEST_F(PacDados, fotoMaisNovaENenhumaFotoDeOutroPaciente)
{
    imagem(60, "FOTO", jpeg(Qt::red));
    imagem(60, "FOTO", jpeg(Qt::blue));
    // Patient 61 has an image, but none named FOTO, so the window must both ignore this row and
    // drop patient 60's photo.
    imagem(61, "DOCUMENTO", jpeg(Qt::green));
    TPacDados& j = mostra(60);
    // The blue picture was inserted last; showing the red one would fail both limits.
    EXPECT_GT(cor(j.Foto).blue(), 200);
    EXPECT_LT(cor(j.Foto).red(), 80);
    mostra(61);
    EXPECT_FALSE(cor(j.Foto).isValid());
}

TEST_F(PacDados, fotoQueNaoSeDecodificaFicaVazia)
{
    imagem(60, "FOTO", QByteArray("isto nao e um jpeg"));
    EXPECT_FALSE(cor(mostra(60).Foto).isValid());
}

TEST_F(PacDados, escNaoGravaEFecharJanelaGrava)
{
    TPacDados& j = mostra(60);
    Dados->Paciente->edit();
    dadostest::preenchePaciente(*Dados->Paciente, "PACIENTE 60");
    Dados->Paciente->field("CODIGO").setValue(kUsuario);
    Dados->Paciente->field("A_CODIGO1").setValue(kUsuario);
    Dados->Paciente->field("TELEFONE").setValue("7199990000");
    j.show();
    // Esc only hides the window: the dataset stays in Edit and the table still has the old phone.
    // Showing the window again continues the same edit, which BitBtn1Click then posts.
    QTest::keyClick(&j, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Dados->Paciente->state(), db::State::Edit);
    EXPECT_EQ(support::countRows(db(), "PACIENTE", "TELEFONE = '7199990000'"), 0);
    j.show();
    j.BitBtn1Click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Dados->Paciente->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "PACIENTE", "TELEFONE = '7199990000'"), 1);
}

TEST_F(PacDados, fotoDaJanelaPrincipalMostraOsTextosSemIrAoCadastro)
{
    LigaRecepcao();
    ui::testing::ScriptedModal modal;
    QString nome, origem;
    // Starts as true so that the final EXPECT_FALSE also proves that the modal answer ran.
    bool cadastro = true;
    modal.answer<TPacDados>([&](TPacDados& j) {
        nome = j.NomePaciente->text();
        origem = j.w_VemdaOnde->text();
        // isVisibleTo asks about the button relative to the window, so the result does not depend
        // on the window itself being on screen.
        cadastro = j.FichaPac->isVisibleTo(&j);
        j.BitBtn1->click();
    });
    Dados->FixaPaciente("60");
    TextosInformePaciente t;
    t.NomePaciente = "PACIENTE 60";
    t.w_CodigoPacVV = "60";
    MostraInformePaciente()(nullptr, t);
    EXPECT_EQ(nome, "PACIENTE 60");
    EXPECT_EQ(origem, "Cad_CPS");
    EXPECT_FALSE(cadastro);
}

}  // namespace
}  // namespace pacdadostest
