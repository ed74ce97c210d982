// "Gera Prescrição Medica baseado no Modelo": a new prescription for an inpatient or
// emergency attendance (outpatient too where the company's state is "RJ") copied from a
// template's prescription, dated for today or tomorrow and warned about the allergies of
// that attendance's patient.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>

#include "inpatient/prescription/xCopiaNotaMed.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TCad_NotaMed;

// The day of a generated prescription dated `datahora`, with `outras` other prescriptions
// of the target attendance on that day (no intercurrences), the only one's validity end
// `validadeDaUnica`: tomorrow with two or more, or with one valid into tomorrow; today
// otherwise. A prescription for tomorrow is dated the next day at `hora`:00.
DatacaoCopia DataDoModelo(const QDateTime& datahora, const QDate& hoje, int outras, const QDateTime& validadeDaUnica,
                          int hora);

// The patient's name of an attendance that may receive a generated prescription
// (emergency, inpatient, day hospital; outpatient where `rj`), empty when there is none.
QString PacienteDoAlvo(TDados& dados, const QString& prontuario, bool rj);

// Generates the prescription of template prescription `modelo` for `codigocps`, as one
// unit of work, then warns about the patient's allergies: the new number, 0 after "Ocorreu
// um erro na Geração da Prescrição Baseada em Modelo".
int GeraPrescricaoDoModelo(TCad_NotaMed& form, int modelo, int codigocps);

class TIncPrescricao : public QDialog {
    Q_OBJECT
public:
    explicit TIncPrescricao(TCad_NotaMed& form);
    ~TIncPrescricao() override;

    QLabel* w_Prescricao;   // the template's prescription
    QLabel* w_Modelo;       // its title
    QLineEdit* w_Paciente;  // "Prontuário": the target attendance
    QLabel* w_NomePac;
    QPushButton *BotaoBuscaProntuario, *BotaoBuscaMapa, *BotaoCriar, *BotaoFechar;

    // What the menu entry fills in before showing.
    void Prepara(int prescricao, const QString& titulo, int codigocps);
    // The target check: the name shown, or the error and the focus back in the field.
    bool w_PacienteExit();
    void w_PacienteChange();
    void BuscaProntuarioClick();
    void BuscaMapaClick();
    // "Criar do Modelo": the generation; the dialog closes accepted when it made one.
    void CriarClick();

    int prescricao = 0;
    int gerada = 0;   // the prescription made, 0 before

protected:
    void showEvent(QShowEvent* e) override;

private:
    TCad_NotaMed& form_;
};

// The template entry of the new-prescription menu: the dialog over the window's
// attendance, then the list back on that attendance.
void AplicaModeloNotaMed(TCad_NotaMed& form, int prescricao, const QString& titulo);
