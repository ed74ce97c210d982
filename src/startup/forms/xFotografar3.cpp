/*
 * Takes the login photo with a webcam and writes it as a JPEG. The constructor finishes the
 * widgets of TFotografarBase, reads quality and device from config.ini and fills the device list;
 * showing the dialog then tries to start the chosen camera. btn3Click hands salva to the base's
 * capturaPose, which decides when it runs and closes the dialog. Accepting and rejecting both pass
 * through done, whose FormClose turns the camera off and stores changed settings.
 */
#include "startup/forms/xFotografar3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/devices/Webcam.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

TFotografar3::TFotografar3(QWidget* parent, const QString& pastaPrograma, const QString& pastaFotos)
    : TFotografarBase(parent)
{
    setObjectName(QStringLiteral("Fotografar3"));
    setWindowTitle(QStringLiteral("Fotografia"));
    resize(624, 286);

    const QString pasta = pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma;
    config_ = QDir(pasta).filePath(QStringLiteral("config.ini"));
    pastaFotos_ = pastaFotos.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                             QStringLiteral("/fotografias")
                                       : pastaFotos;

    img1 = new QLabel(this);
    img1->setFixedSize(329, 256);
    img1->setAlignment(Qt::AlignCenter);
    img1->setFrameShape(QFrame::Box);
    cbb1->setPlaceholderText(QStringLiteral("Dispositivos:"));
    edt2->setValidator(new QIntValidator(1, 100, edt2));

    auto* lado = new QGridLayout;
    lado->addWidget(new QLabel(QStringLiteral("Dispositivos:"), this), 0, 0, 1, 2);
    lado->addWidget(cbb1, 1, 0, 1, 2);
    lado->addWidget(btnligar, 2, 0);
    lado->addWidget(btndesligar, 2, 1);
    lado->addWidget(lbl_camstatus, 3, 0, 1, 2);
    lado->addWidget(new QLabel(QStringLiteral("Qualidade das imagens JPG:"), this), 4, 0, 1, 2);
    lado->addWidget(trckbr1, 5, 0);
    lado->addWidget(edt2, 5, 1);
    lado->addWidget(CheckBoxTelaAberta, 6, 0, 1, 2);
    lado->addWidget(btn2, 7, 0);
    lado->addWidget(btn3, 7, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(img1);
    layout->addLayout(lado);

    connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(); });
    // The slider and the box set each other, and the comparisons end the round trip. Typing 85
    // moves the slider, whose signal finds "85" in the box and leaves it alone, so the cursor is
    // not thrown to the end.
    connect(trckbr1, &QSlider::valueChanged, this, [this](int v) {
        if (edt2->text() != QString::number(v))
            edt2->setText(QString::number(v));
    });
    connect(edt2, &QLineEdit::textChanged, this, [this](const QString& t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (ok && v != trckbr1->value())
            trckbr1->setValue(v);
    });
    ligaQuadro(img1);

    const util::IniFile ini(config_);
    bool ok = false;
    qualidadeGuardada_ = ini.readString(QStringLiteral("Config"), QStringLiteral("JPGQuality"), QStringLiteral("100")).toInt(&ok);
    if (!ok)
        qualidadeGuardada_ = 100;
    // The handlers are connected by now, so a stored 150 is corrected here: the slider stops at
    // 100 and writes 100 back into the box. qualidadeGuardada_ keeps 150, so FormClose sees a
    // difference and saves 100.
    edt2->setText(QString::number(qualidadeGuardada_));
    trckbr1->setValue(qualidadeGuardada_);
    dispositivoGuardado_ = ini.readString(QStringLiteral("WEBCAM"), QStringLiteral("Device"));
    listaDispositivos(dispositivoGuardado_);
    Timer1->start();
}

TFotografar3::~TFotografar3() = default;

// The name is fixed, so a new photo replaces the previous one.
QString TFotografar3::ArquivoFoto() const
{
    return QDir(pastaFotos_).filePath(QStringLiteral("login.jpg"));
}

void TFotografar3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFotografar3::FormActivate()
{
    if (cbb1->count() == 0) {
        // Nothing to take a picture with: say so and leave, once the dialog is up.
        ui::Dialogs::information(QStringLiteral("Nenhuma câmera foi encontrada neste computador."));
        // When the dialog is run by exec(), a reject() made inside the show event would come
        // before there is an event loop to end, so it waits for the next turn.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    btnligarClick();
}

void TFotografar3::salva()
{
    if (!QDir().mkpath(pastaFotos_))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1").arg(pastaFotos_).toStdString());
    QImageWriter escritor(ArquivoFoto(), "jpg");
    escritor.setQuality(edt2->text().toInt());
    // Fails too when no frame has arrived and fVideoBitmap is still empty; the exception then
    // keeps capturaPose from closing the dialog.
    if (!escritor.write(fVideoBitmap))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(ArquivoFoto(), escritor.errorString()).toStdString());
}

void TFotografar3::btn3Click()
{
    capturaPose([this] { salva(); });
}

void TFotografar3::FormClose()
{
    if (btndesligar->isEnabled())
        btndesligarClick();
    util::IniFile ini(config_);
    if (edt2->text().toInt() != qualidadeGuardada_) {
        ini.writeString(QStringLiteral("Config"), QStringLiteral("JPGQuality"), edt2->text());
        qualidadeGuardada_ = edt2->text().toInt();
    }
    // With no device chosen the stored name is kept, so a camera that is unplugged now is selected
    // again once it is back.
    if (cbb1->currentIndex() >= 0 && cbb1->currentText() != dispositivoGuardado_) {
        ini.writeString(QStringLiteral("WEBCAM"), QStringLiteral("Device"), cbb1->currentText());
        dispositivoGuardado_ = cbb1->currentText();
    }
}

void TFotografar3::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}
