// The two twin dialogs that move an inpatient account's items between its treatment
// periods: the items of a source period whose date (A_DATA) plus time of day (A_HORA) lie
// in a window are listed, moved to a target period by a stored procedure, or given one
// new date or one new time of day. TTransfTrat (xTransfTrat.h) works on the materials and
// medicines, TTransfTratProc (xTransfTratProc.h) on the procedures and fees; what differs
// between them is their Variante.
//
// The window's end takes the minute's last second, so that "23:59" covers 23:59:59. A
// source or target period whose bill was closed (INTER2.FATURANO) is refused. A date or
// hour change is one unit of work: every listed row changes, or none.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TTransfTratamentos : public QDialog {
    Q_OBJECT
public:
    struct Variante {
        const char* objeto;          // the form's object name
        QString titulo;              // caption
        QString tabela;              // INTER32 or INTER3
        QString procedimento;        // MUDATRATAMENTO or MUDATRATAMENTOPROC
        bool comUsuario;             // the procedure takes the user's code
        QString parametroMudar;      // "MudarDataMM" or "MudarDataProc"
        // Lists every period as source when the parameter is "S" (else only those without
        // A_DATADIA); the procedure side always lists all of them.
        bool origemSoSemDataDia;
        bool horaComSegundos;        // the hour change keeps the picked seconds
        QString sucesso;             // shown after items moved; empty: no message
        QString vazio;               // shown when nothing moved; empty: no message
        bool exigeLista;             // the move needs a refreshed list with rows
        bool editaLista;             // the list's date cell is written back and a row may be deleted
        QString selectItens;         // the item list's select, up to its WHERE
    };

    TTransfTratamentos(const Variante& variante, QWidget* parent);
    ~TTransfTratamentos() override;

    // The attendance the dialog moves items of; set by the opener before each showing.
    int CPS = 0;

    QComboBox *w_Tratamento1, *w_Tratamento2;
    QDateEdit *w_dataInicio, *w_dataFim;
    QTimeEdit *w_Hora1, *w_Hora2;
    QPushButton *Atualizar, *Transferir, *Cancelar;
    QGroupBox *GrupoData, *GrupoHora;
    QDateEdit* DataNova;
    QTimeEdit* HoraNova;
    QPushButton *MudarData, *MudarHora;
    db::DataSet* Itens;
    ui::DBGrid* DBGrid1;

    // The periods of both lists read again (each activation).
    void FormActivate();
    void AtualizarClick();
    void TransferirClick();
    void MudarDataClick();
    void MudarHoraClick();

    // The window of the list and of the procedure.
    QDateTime InicioJanela() const;
    QDateTime FimJanela() const;

protected:
    void showEvent(QShowEvent* event) override;
    // The shared item dataset of the attendance record reopened after a change.
    virtual void reabreItensDoRegistro() = 0;

private:
    void preencheTratamentos(QComboBox* lista, bool soSemDataDia);
    // The message and true when the period's bill was closed.
    bool contaFechada(int tratamento);
    // Every listed row whose column differs gets the value, in one unit of work.
    void mudaColuna(const QString& coluna, const QDateTime& valor, bool soHora);

    Variante v_;
    std::unique_ptr<db::DataSource> fonte_;
    bool atualizada_ = false;
};
