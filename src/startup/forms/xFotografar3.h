// The webcam photo of the login dialog: lists the capture devices, starts the chosen one,
// shows its pictures and saves the current one as "login.jpg" in the user's picture
// folder of the installation. The JPEG quality and the device are remembered in config.ini.
#pragma once

#include "startup/forms/xFotografarBase.h"

class TFotografar3 : public TFotografarBase {
    Q_OBJECT
public:
    // `pastaPrograma`: where config.ini lies (the program's folder when empty);
    // `pastaFotos`: where the picture goes (the user's data folder when empty).
    explicit TFotografar3(QWidget* parent = nullptr, const QString& pastaPrograma = {}, const QString& pastaFotos = {});
    ~TFotografar3() override;

    QLabel* img1;

    void FormActivate();
    void btn3Click();
    void FormClose();

    QString ArquivoFoto() const;   // the full name of "login.jpg"

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void salva();

    QString config_;
    QString pastaFotos_;
    int qualidadeGuardada_ = 100;
    QString dispositivoGuardado_;
};
