// "Escolha dos Tipos de Evolução": the physician's role of a new evolution note (on-duty,
// daily attending, specialist), each offered unless the prescription's professional is
// marked "N" for it. A nursing user's note is a nursing note whatever he chooses.
#pragma once

#include <QDialog>
#include <QString>
#include <utility>

class QPushButton;
class TEvolucoesNotaMed;

class TEscolhaTipoEvolucao : public QDialog {
    Q_OBJECT
public:
    TEscolhaTipoEvolucao(TEvolucoesNotaMed& evolucoes, QWidget* parent);

    QPushButton* SpeedButton1;   // "Evolução Médica (Plantonista)"
    QPushButton* SpeedButton2;   // "Médico Diárista"
    QPushButton* SpeedButton3;   // "Especialista"
    QPushButton* SpeedButton4;   // "Cancelar"

    // The buttons the professional's flags allow (PLANTONISTA, DIARISTA, ESPECIALISTA).
    void Habilita(const QString& plantonista, const QString& diarista, const QString& especialista);
    // A button: the note of that role ("0", "1", "2") appended, the dialog closed.
    void Escolhe(const QString& tipomed);
    // The TIPO and TIPOMED a user of `funcao` writes for role `tipomed`.
    static std::pair<QString, QString> Codigos(const QString& funcao, const QString& tipomed);

private:
    TEvolucoesNotaMed& evolucoes_;
};
