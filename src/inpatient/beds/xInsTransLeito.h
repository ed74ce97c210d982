// "Colocação de Paciente em Leito": puts the patient of the admission that Dados->CPS1
// stands on into a bed of a ward. Each activation starts a new move; "Gravar" stores it
// in one transaction (xColocacaoLeito.h) and closes the dialog, a refusal keeps it open
// with the move as typed. One instance for the run (Instancia()).
#pragma once

#include <QDate>
#include <QDialog>
#include <QTime>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TInsTransLeito : public QDialog {
    Q_OBJECT
public:
    explicit TInsTransLeito(QWidget* parent = nullptr);
    ~TInsTransLeito() override;

    static TInsTransLeito& Instancia();
    static void Destroi();

    // Set by the caller before showing: the bed of the admission's newest move (0: none).
    int w_Ultimoleito = 0;
    // Run after a stored placement, before the dialog closes (the history reloads its moves).
    std::function<void()> AposGravar;

    QLabel* PanelTitulo;
    QLineEdit* w_Paciente;          // the patient's name, read-only
    QComboBox* w_Ala;               // " Ala "
    ui::DBGrid* DBGrid1;            // " Leito Destino "
    QLineEdit* w_Medico;            // the professional's code
    QComboBox* w_NomeMedico;        // name and council number
    QDateEdit* w_Data;
    QTimeEdit* w_Hora;
    QLineEdit* w_Justificativa;
    QPushButton* BotaoGravar;
    QPushButton* BotaoCancelar;

    std::unique_ptr<db::DataSet> Alas, Leitos, Medicos;
    std::unique_ptr<db::DataSource> xLeitos;

    // The activation: a new move (today, now, "NORMAL", the logged user) unless the
    // attendance refuses one; the bed list closed, the ward selector focused.
    void FormActivate();
    void w_AlaChange();
    void DBGrid1CellClick();        // also leaving the grid: the bed is remembered
    void w_MedicoExit();            // validates the typed code
    void w_MedicoKeyDown(int tecla);   // F1 or space: the professional lookup
    void w_NomeMedicoChange();
    bool w_DataExit();              // false: a past date was refused
    void BotaoGravarClick();
    void BotaoCancelarClick();

    bool Inserindo() const { return inserindo_; }
    int LeitoEscolhido() const { return leitoEscolhido_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool validaLeito(int leito);
    bool validaMedico();
    void fechaListas();
    void carregaAlas();
    void carregaMedicos();

    bool inserindo_ = false;
    int leitoEscolhido_ = 0;
    // The date and time the dialog opened with: left as they were, the move starts when
    // its save holds the bed, not when the dialog opened.
    QDate dataAberta_;
    QTime horaAberta_;
};
