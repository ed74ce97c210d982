// The photo form without a camera says so and closes; the quality and the device it was
// given are remembered in config.ini.
#include <utility>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/devices/Webcam.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "fixtures/Cameras.h"
#include "platform/util/IniFile.h"
#include "startup/forms/xFotografar3.h"

namespace {

using support::CameraFixa;
using support::SemCamera;

class Fotografar3 : public ::testing::Test {
protected:
    template <class Camera>
    void usa()
    {
        // Swaps the program-wide camera factory and keeps the previous one for TearDown. Call it
        // once in each test and before building the form: without it TearDown would install an
        // empty function, and a second call would overwrite the saved original.
        anterior = std::exchange(devices::webcamFactory(), [] { return std::make_unique<Camera>(); });
    }
    void TearDown() override { devices::webcamFactory() = anterior; }
    // Opens the file anew on each call, so the checks read what the form has saved.
    util::IniFile config() { return util::IniFile(QDir(pasta.path()).filePath("config.ini")); }

    QTemporaryDir pasta, fotos;
    std::function<std::unique_ptr<devices::Webcam>()> anterior;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(Fotografar3, withoutACameraItSaysSoAndCloses)
{
    usa<SemCamera>();
    TFotografar3 form(nullptr, pasta.path(), fotos.path());
    EXPECT_EQ(form.cbb1->count(), 0);
    dialogs.expect(ui::Information, "Nenhuma câmera foi encontrada neste computador.");
    form.show();
    // Lets the events queued by show() run before the test checks that the form has closed itself.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    dialogs.expect(ui::Information, "A Webcam precisa estar ligada!");
    form.btn3->click();
    // The button stays enabled after the refusal, and no photo file is left behind.
    EXPECT_TRUE(form.btn3->isEnabled());
    EXPECT_FALSE(QFile::exists(form.ArquivoFoto()));
}

TEST_F(Fotografar3, theQualityAndTheDeviceAreRemembered)
{
    usa<CameraFixa>();
    // A device the fixed camera does not offer, so the form finds no match and selects nothing
    // (-1).
    config().writeString("WEBCAM", "Device", "Camera Antiga");
    {
        TFotografar3 form(nullptr, pasta.path(), fotos.path());
        EXPECT_EQ(form.edt2->text(), "100");
        EXPECT_EQ(form.cbb1->currentIndex(), -1);   // the stored device is gone
        form.trckbr1->setValue(75);
        EXPECT_EQ(form.edt2->text(), "75");
        form.reject();
    }
    EXPECT_EQ(config().readString("Config", "JPGQuality"), "75");
    // With nothing selected, closing must not overwrite the stored name: the old device may only
    // be unplugged.
    EXPECT_EQ(config().readString("WEBCAM", "Device"), "Camera Antiga");

    TFotografar3 form(nullptr, pasta.path(), fotos.path());
    EXPECT_EQ(form.trckbr1->value(), 75);
    form.cbb1->setCurrentIndex(0);
    // Closing by reject saves too: the quality above and now the chosen device.
    form.reject();
    EXPECT_EQ(config().readString("WEBCAM", "Device"), "Camera USB");
}

TEST_F(Fotografar3, capturingSavesTheFrameAsJpegAndClosesTheCamera)
{
    usa<CameraFixa>();
    // The stored name matches the available camera, so show() alone must turn it on, without a
    // choice in the list.
    config().writeString("WEBCAM", "Device", "Camera USB");
    TFotografar3 form(nullptr, pasta.path(), fotos.path());
    form.show();
    EXPECT_TRUE(form.fActivated);
    EXPECT_EQ(form.lbl_camstatus->text(), "Ligada");
    form.btn3->click();
    EXPECT_FALSE(form.fActivated);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    QImage salva(form.ArquivoFoto());
    // QImage is null when the file is missing or cannot be decoded, so this covers both before the
    // size is compared.
    ASSERT_FALSE(salva.isNull());
    EXPECT_EQ(salva.size(), QSize(64, 48));
    EXPECT_TRUE(form.ArquivoFoto().startsWith(fotos.path()));
}

}  // namespace
