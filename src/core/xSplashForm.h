// The splash window shown while the start-up objects are created.
#pragma once

#include <QFrame>

class QLabel;

class TSplashForm : public QFrame {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* ProductName;
    QLabel* CopyRight;
    QLabel* w_Empresa;
    QLabel* email;
    QLabel* Versao;
    QLabel* Telefone;
    QLabel* Fax;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;   // the current start-up step

    // Shows the step and paints it at once: the message loop is not running yet.
    void MakeSplash(const QString& Mensagens);

private:
    void FormCreate();
};

// Exists only while the program starts.
extern TSplashForm* SplashForm;
