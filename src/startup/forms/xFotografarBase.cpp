/*
 * Runs the webcam for the photo forms with two flags: fActivated tells that the camera is on,
 * aoVivo_ that its frames are also painted. Frames are stored in fVideoBitmap whether painted or
 * not, so a picture can be captured without the live view. A derived form must call ligaQuadro
 * before anything that draws, because quadro_ is null until then, and needs a device chosen in the
 * list before the camera can start.
 */
#include "startup/forms/xFotografarBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QLineEdit>
#include <QTimer>

#include "platform/devices/DeviceError.h"
#include "platform/devices/Webcam.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

TFotografarBase::TFotografarBase(QWidget* parent) : QDialog(parent), camera_(devices::Webcam::create())
{
    btnligar = new QPushButton(QStringLiteral("Ligar"), this);
    btndesligar = new QPushButton(QStringLiteral("Desligar"), this);
    btndesligar->setEnabled(false);
    btn2 = new QPushButton(QStringLiteral("Iniciar camera"), this);
    btn3 = new QPushButton(QStringLiteral("Capturar/Salvar"), this);
    lbl_camstatus = new QLabel(this);
    cbb1 = new QComboBox(this);
    trckbr1 = new QSlider(Qt::Horizontal, this);
    trckbr1->setRange(1, 100);
    edt2 = new QLineEdit(this);
    CheckBoxTelaAberta = new QCheckBox(QStringLiteral("Manter a tela aberta"), this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(400);

    ui::connect(btnligar, &QPushButton::clicked, this, [this] { btnligarClick(); });
    ui::connect(btndesligar, &QPushButton::clicked, this, [this] { btndesligarClick(); });
    ui::connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(); });
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TFotografarBase::~TFotografarBase()
{
    if (camera_)
        camera_->stop();
}

void TFotografarBase::ligaQuadro(QLabel* quadro)
{
    quadro_ = quadro;
    ui::connect(camera_.get(), &devices::Webcam::frameArrived, this, [this](const QImage& novo) {
        fVideoBitmap = novo;
        if (aoVivo_)
            quadro_->setPixmap(QPixmap::fromImage(novo).scaled(quadro_->size(), Qt::KeepAspectRatio));
    });
    mostraDesligada();
    status(false);
}

void TFotografarBase::listaDispositivos(const QString& guardado)
{
    cbb1->addItems(camera_->deviceNames());
    // A name that is not in the list gives -1, which selects nothing and makes btnligarClick leave
    // the camera off.
    cbb1->setCurrentIndex(cbb1->findText(guardado));
}

void TFotografarBase::status(bool ligada)
{
    lbl_camstatus->setText(ligada ? QStringLiteral("Ligada") : QStringLiteral("Desligada"));
    lbl_camstatus->setStyleSheet(ligada ? QStringLiteral("color: green") : QStringLiteral("color: red"));
}

void TFotografarBase::mostraDesligada()
{
    QPixmap vazia(quadro_->size());
    vazia.fill(Qt::black);
    quadro_->setPixmap(vazia);
}

// Starting shows no picture yet: the label stays as it is until btn2Click, pressed or called by
// the timer, sets aoVivo_.
void TFotografarBase::btnligarClick()
{
    if (fActivated)
        return;
    aoVivo_ = false;
    fActivated = false;
    if (cbb1->currentIndex() >= 0) {
        try {
            camera_->start(cbb1->currentText().trimmed());
            fActivated = true;
        } catch (const devices::DeviceError&) {
            // The status line says the camera is off; the reason is the device's own.
        }
    }
    // Also reached after a DeviceError or with no device chosen, so that the label and both
    // buttons match fActivated.
    status(fActivated);
    btnligar->setEnabled(!fActivated);
    btndesligar->setEnabled(fActivated);
}

void TFotografarBase::btndesligarClick()
{
    btnligar->setEnabled(true);
    btndesligar->setEnabled(false);
    camera_->stop();
    fActivated = false;
    aoVivo_ = false;
    status(false);
    mostraDesligada();
}

void TFotografarBase::btn2Click()
{
    if (!fActivated)
        return;
    aoVivo_ = true;
    // Paints the stored frame at once instead of waiting for the next one; before the first
    // arrives there is nothing to paint. With the proportions kept, 640x480 in a 329x256 label
    // becomes about 329x246.
    if (!fVideoBitmap.isNull())
        quadro_->setPixmap(QPixmap::fromImage(fVideoBitmap).scaled(quadro_->size(), Qt::KeepAspectRatio));
}

void TFotografarBase::Timer1Timer()
{
    if (CheckBoxTelaAberta->isChecked() && fActivated)
        btn2Click();
}

void TFotografarBase::capturaPose(const std::function<void()>& salva)
{
    btn3->setEnabled(false);
    Timer1->stop();
    struct Reabilita {
        QPushButton* botao;
        ~Reabilita() { botao->setEnabled(true); }
    } reabilita{btn3};
    if (!fActivated) {
        ui::Dialogs::information(QStringLiteral("A Webcam precisa estar ligada!"));
        return;
    }
    // Frames keep arriving while the pose settles.
    QEventLoop espera;
    // The nested loop goes on delivering signals, so newer frames can replace fVideoBitmap during
    // these 250 ms; a plain sleep would hold them back.
    QTimer::singleShot(250, &espera, &QEventLoop::quit);
    espera.exec();
    // Saving comes first: if salva throws, the camera stays on and the dialog open.
    salva();
    btndesligarClick();
    accept();
}
