// The webcam photo of the login dialog: lists the capture devices, starts the chosen one,
// shows its pictures and saves the current one as "login.jpg" in the user's picture
// folder of the installation. The JPEG quality and the device are remembered in config.ini.
#pragma once

#include <QDialog>
#include <QImage>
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

class TFotografar3 : public QDialog {
    Q_OBJECT
public:
    // `pastaPrograma`: where config.ini lies (the program's folder when empty);
    // `pastaFotos`: where the picture goes (the user's data folder when empty).
    explicit TFotografar3(QWidget* parent = nullptr, const QString& pastaPrograma = {}, const QString& pastaFotos = {});
    ~TFotografar3() override;

    QLabel* img1;
    QPushButton* btnligar;
    QPushButton* btndesligar;
    QPushButton* btn2;   // "Iniciar camera": live picture
    QPushButton* btn3;   // "Capturar/Salvar"
    QLabel* lbl_camstatus;
    QComboBox* cbb1;
    QSlider* trckbr1;
    QLineEdit* edt2;
    QCheckBox* CheckBoxTelaAberta;
    QTimer* Timer1;

    bool fActivated = false;
    QImage fVideoBitmap;

    void FormActivate();
    void btnligarClick();
    void btndesligarClick();
    void btn2Click();
    void btn3Click();
    void Timer1Timer();
    void FormClose();

    QString ArquivoFoto() const;   // the full name of "login.jpg"

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void status(bool ligada);
    void mostraDesligada();
    void salva();

    std::unique_ptr<devices::Webcam> camera_;
    QString config_;
    QString pastaFotos_;
    bool aoVivo_ = false;
    int qualidadeGuardada_ = 100;
    QString dispositivoGuardado_;
};
