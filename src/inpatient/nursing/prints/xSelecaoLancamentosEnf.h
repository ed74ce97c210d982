// "Seleção de Lançamentos": the period dialog the chart's period prints share: two dates
// with their times, the interval list, an optional author, and "&Tela", "&Imprimir" and
// "&Fechar". Each print derives and says what the period selects.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class SelecaoLancamentosEnf : public QDialog {
    Q_OBJECT
public:
    SelecaoLancamentosEnf(const QString& horaInicial, const QString& horaFinal, QWidget* parent = nullptr);
    ~SelecaoLancamentosEnf() override;

    QDateEdit *De, *Ate;
    QComboBox* Intervalo;
    QLineEdit *HoraInicial, *HoraFinal;
    QCheckBox* CheckUsuario;
    QComboBox* Usuarios;   // the active users, the code as item data
    QPushButton *Tela, *Imprimir, *Fechar;

    void IntervaloChange();
    void CheckUsuarioClick();
    // "&Tela" (preview) and "&Imprimir" (straight to the printer).
    virtual void Executa(bool previa) = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
