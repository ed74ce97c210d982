// The capture form on a camera double: one photo a showing, named by who asked for it.
#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "BancoImagensFixture.h"
#include "data/xFotografia.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/devices/Webcam.h"
#include "fixtures/Cameras.h"
#include "platform/util/IniFile.h"
#include "support/images/xFotografar.h"
#include "support/images/xLigaBancoImagens.h"

namespace imagenstest {
namespace {

using support::CameraFixa;

// The capture form runs on CameraFixa, put in through the shared webcam factory, and each test
// plays the user in a modal handler. Tests reach the form by the Fotografia() hooks that
// LigaBancoImagens() fills, by the frame's camera button, or directly through form(). The device
// name has to be in the configuration before the form is shown. Results are read from IMAGENS or
// config.ini, and TearDown takes the form, the hooks and the factory back out, since they outlive
// a single test.
class FotografarForm : public BancoImagensTest {
protected:
    void SetUp() override
    {
        BancoImagensTest::SetUp();
        // exchange() installs the double and keeps the old factory in one step.
        anterior_ = std::exchange(devices::webcamFactory(), [] { return std::make_unique<CameraFixa>(); });
    }
    void TearDown() override
    {
        // The form goes first, while its database and camera are still there. The hooks are
        // cleared next, so that the following test doesn't start with them set.
        DestroiFotografar();
        Fotografia().Abre = nullptr;
        Fotografia().ManterAberta = nullptr;
        devices::webcamFactory() = anterior_;
        BancoImagensTest::TearDown();
    }
    void dispositivo(const QString& nome)
    {
        // With this double "Camera USB" comes up as Ligada and "Camera Sumida" as Desligada.
        IniConfig->writeString("WEBCAM", "Device", nome);
    }
    // The folder given here is where the form reads and writes config.ini.
    TFotografar& form() { return CriaFotografar(&imagens(), &imagens().defaultTransaction(), pasta.path()); }
    QVariant fotos(const QString& tipo, const QString& nome)
    {
        return support::countRows(imagens(), "IMAGENS", "TIPO = :T AND NOME = :N", {{"T", tipo}, {"N", nome}});
    }

    std::function<std::unique_ptr<devices::Webcam>()> anterior_;
};

TEST_F(FotografarForm, cadaChamadorDizQueFotoTira)
{
    dispositivo("Camera USB");
    LigaBancoImagens();
    modal.answer<TFotografar>([](TFotografar& f) {
        EXPECT_EQ(f.lbl_camstatus->text(), "Ligada");
        f.btn3->click();
    });
    // The last argument decides the name: true stores FOTO, false FOTOEXAME. The type is stored as
    // given.
    const int foto = Fotografia().Abre(nullptr, "paciente5", true);
    const int exame = Fotografia().Abre(nullptr, "exdigitais10", false);
    // ASSERT, because both numbers are used as keys below.
    ASSERT_GT(foto, 0);
    ASSERT_GT(exame, foto);
    EXPECT_EQ(coluna(foto, "NOME").toString(), "FOTO");
    EXPECT_EQ(coluna(foto, "TIPO").toString(), "paciente5");
    EXPECT_EQ(coluna(exame, "NOME").toString(), "FOTOEXAME");
    EXPECT_EQ(coluna(exame, "TIPO").toString(), "exdigitais10");
    for (int n : {foto, exame}) {
        EXPECT_EQ(coluna(n, "ARQUIVO").toString(), "Fotografia");
        EXPECT_EQ(coluna(n, "EXTENSAO").toString(), "JPG");
        EXPECT_EQ(coluna(n, "USER1").toInt(), kUsuario);
        EXPECT_FALSE(coluna(n, "DATA1").isNull());
        // Decoding the stored bytes as JPEG checks the format as well as the size.
        EXPECT_EQ(QImage::fromData(coluna(n, "IMAGEM").toByteArray(), "JPEG").size(), QSize(64, 48));
    }
    EXPECT_EQ(modal.count<TFotografar>(), 2);
}

TEST_F(FotografarForm, primeiraVezFalsaNaoGuardaNada)
{
    dispositivo("Camera USB");
    TFotografar& f = form();
    f.show();
    f.IndiceImagens = "paciente5";
    // Set by hand, without Abre(), to reach the state in which SalvaFoto() must do nothing;
    // numeroGuardado() then stays 0.
    f.primeiraVez = false;
    f.SalvaFoto();
    EXPECT_EQ(support::countRows(imagens(), "IMAGENS"), 0);
    EXPECT_EQ(f.numeroGuardado(), 0);
}

TEST_F(FotografarForm, cameraDesconectadaFicaDesligada)
{
    dispositivo("Camera Sumida");
    modal.answer<TFotografar>([&](TFotografar& f) {
        EXPECT_EQ(f.lbl_camstatus->text(), "Desligada");
        EXPECT_FALSE(f.fActivated);
        // Announced inside the handler, before the click that raises it.
        dialogs.expect(ui::Information, "A Webcam precisa estar ligada!");
        f.btn3->click();
        EXPECT_TRUE(f.btn3->isEnabled());
        // No photo was taken, so the handler itself closes the form, and Abre() answers 0.
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(form().Abre("paciente5", true), 0);
    EXPECT_EQ(support::countRows(imagens(), "IMAGENS"), 0);
}

TEST_F(FotografarForm, qualidadeSoEGravadaQuandoMuda)
{
    dispositivo("Camera USB");
    // The text names the device again, so that this config.ini still has a camera.
    escreveIni("config.ini", "[WEBCAM]\nDevice=Camera USB\n[Config]\nJPGQuality=80\n");
    modal.answer<TFotografar>([](TFotografar& f) {
        EXPECT_EQ(f.edt2->text(), "80");
        EXPECT_EQ(f.trckbr1->value(), 80);
        return int(QDialog::Rejected);
    });
    form().Abre("paciente5", true);
    // A new IniFile reads what is on disk, not what the form holds in memory.
    util::IniFile depois(QDir(pasta.path()).filePath("config.ini"));
    EXPECT_EQ(depois.readString("Config", "JPGQuality"), "80");

    modal.answer<TFotografar>([](TFotografar& f) {
        f.trckbr1->setValue(55);
        EXPECT_EQ(f.edt2->text(), "55");
        return int(QDialog::Rejected);
    });
    form().Abre("paciente5", true);
    util::IniFile mudado(QDir(pasta.path()).filePath("config.ini"));
    // The form was closed with Rejected and the new quality was stored all the same: it does not
    // depend on a photo being taken.
    EXPECT_EQ(mudado.readString("Config", "JPGQuality"), "55");
}

TEST_F(FotografarForm, serieDeDuasFotosPeloBanco)
{
    dispositivo("Camera USB");
    LigaBancoImagens();
    TBancoImagens& f = quadro("exdigitais10");
    int vez = 0;
    modal.answer<TFotografar>([&](TFotografar& c) {
        ++vez;
        // Checked at the first showing, which asks for another one, and unchecked at the second,
        // which ends the series.
        c.CheckBoxTelaAberta->setChecked(vez < 2);
        c.btn3->click();
    });
    f.Imag->close();
    f.Imag->open();
    // click() on a disabled button does nothing, so the test stops here rather than fail later
    // with no clear reason.
    ASSERT_TRUE(f.BotaoCamera->isEnabled());
    f.BotaoCamera->click();
    EXPECT_EQ(vez, 2);
    EXPECT_EQ(fotos("exdigitais10", "FOTOEXAME"), 2);
    // The frame lists both photos without the test reopening Imag.
    EXPECT_EQ(f.Imag->recordCount(), 2);
    // The frame stands on the photo of the last showing.
    EXPECT_EQ(f.Imag->field("NUMERO").value(), db::scalar(imagens(), "SELECT MAX(NUMERO) FROM IMAGENS"));
    EXPECT_EQ(f.Foto->picture().size(), QSize(64, 48));
}

}  // namespace
}  // namespace imagenstest
