// "Gera boletim cirurgico baseado no Modelo": confirms or changes the attendance the new
// bulletin is generated for, then hands the generation to the bulletin form (Gera).
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TIncNotaMed : public QDialog {
    Q_OBJECT
public:
    explicit TIncNotaMed(QWidget* parent = nullptr);

    void w_PacienteChange();
    // Shows the patient's name of the typed attendance; false after the refusal.
    bool w_PacienteExit();
    void SB2Click();           // "Busca Prontuário"
    void SpeedButton8Click();  // "Busca pelo Mapa de Ocupação": a pick generates at once
    void BitBtn1Click();       // "Criar do Modelo"

    // The generation of the template bulletin for the attendance; false when it failed.
    std::function<bool(int notaModelo, int codigocps)> Gera;

    QLabel *w_Prescricao, *w_Modelo, *w_NomePac;
    QLineEdit* w_Paciente;
    QPushButton *SB2, *SpeedButton8, *BitBtn1, *BitBtn2;
};
