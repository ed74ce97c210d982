// "Classificação de risco": the triage record of one attendance as the nursing risk
// classification left it (Dados.CPSOBS), with the attending professional's own severity
// and the reason for disagreeing, and the classification sheet of the hospital's intranet.
// One dialog for the run; the openers position Dados.CPS1 and open Dados.CPSOBS first.
#pragma once

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QPushButton;

namespace db {
class DataSource;
}
namespace ui {
class DBComboBox;
class DBMemo;
class DBRadioGroup;
}  // namespace ui

class TClasseRisco : public QDialog {
public:
    static TClasseRisco& Instancia(QWidget* dono = nullptr);
    static void Destroi();

    explicit TClasseRisco(QWidget* parent = nullptr);
    ~TClasseRisco() override;

    void FormActivate();
    void DataSource1DataChange();
    void DataSource1StateChange();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void BtClassificacaoRiscoClick();

    // The nursing panels the attendance record keeps read-only while it shows the window
    // (only the professional's severity group stays editable); false frees them again.
    void BloqueiaEnfermagem(bool bloqueia = true);

    db::DataSource* DataSource1;
    QLabel *w_Classe, *w_CodigoUser, *w_tentativasuicidio, *w_NomePaciente;
    QGroupBox *GrupoCondicao, *GrupoHabitos, *GrupoDor, *GrupoSinais, *GrupoComorbidades, *GrupoObservacoes,
        *GrupoGravidade;
    ui::DBRadioGroup* CG_ESCALADEDOR;
    ui::DBComboBox* DBComboBox24;
    ui::DBMemo* MOTIVOGRAV2;
    QPushButton *Confirmar, *NaoConfirmar, *BtClassificacaoRisco;

protected:
    void showEvent(QShowEvent* evento) override;
};

// The suicide-risk guidance for a RISCOSUICIDIO value; empty for any value outside 0 to 6.
QString OrientacaoRiscoSuicidio(const QVariant& risco);
