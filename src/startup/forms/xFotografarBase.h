// What the two photo forms share: the webcam with its device list, the on and off buttons
// with the status label, the live picture and its refresh by the timer while "Manter a
// tela aberta" is ticked. The widgets are made here; each form sets what differs,
// lays them out and names the label its pictures go to.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace devices {
class Webcam;
}

class TFotografarBase : public QDialog {
    Q_OBJECT
public:
    ~TFotografarBase() override;   // the camera goes off

    QPushButton* btnligar;        // "Ligar"
    QPushButton* btndesligar;     // "Desligar"
    QPushButton* btn2;            // "Iniciar camera": live picture
    QPushButton* btn3;            // "Capturar/Salvar"
    QLabel* lbl_camstatus;        // "Desligada" / "Ligada"
    QComboBox* cbb1;              // "Dispositivos:"
    QSlider* trckbr1;             // quality 1-100
    QLineEdit* edt2;              // quality, digits only
    QCheckBox* CheckBoxTelaAberta;   // "Manter a tela aberta"
    QTimer* Timer1;               // the 400 ms preview

    bool fActivated = false;      // the camera is on
    QImage fVideoBitmap;          // its newest frame

    // On with the chosen device (a configured camera that is not plugged in stays off);
    // nothing while it is on already.
    void btnligarClick();
    void btndesligarClick();
    // The live picture, from the newest frame on.
    void btn2Click();
    void Timer1Timer();

protected:
    explicit TFotografarBase(QWidget* parent);

    // Once the widgets exist: frames go to `quadro` (while live), which starts black,
    // and the status reads off.
    void ligaQuadro(QLabel* quadro);
    // The camera's devices in the list, `guardado` chosen when it is one of them.
    void listaDispositivos(const QString& guardado);
    void status(bool ligada);
    void mostraDesligada();
    // "Capturar/Salvar": with the camera on, a moment for it to deliver a frame of the
    // pose, then `salva` stores it, the camera goes off and the form closes accepted.
    // The button is off meanwhile and back on after, whatever happens.
    void capturaPose(const std::function<void()>& salva);

    std::unique_ptr<devices::Webcam> camera_;
    bool aoVivo_ = false;

private:
    QLabel* quadro_ = nullptr;
};
