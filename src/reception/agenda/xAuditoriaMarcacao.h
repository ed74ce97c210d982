// "Auditoria de Marcação": who generated the agenda slot of the current appointment, who
// booked it and who changed it last, with the date, workstation address and program
// version stamped on the row.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDados;

class TAuditoriaMarcacao : public QDialog {
public:
    explicit TAuditoriaMarcacao(TDados& dados, QWidget* parent = nullptr);

    void FormShow();   // fills the blocks from the current appointment

    QLineEdit *UsuarioGeracao = nullptr, *UsuarioInclusao = nullptr, *UsuarioAlteracao = nullptr;
    QLabel *DataInclusao = nullptr, *IPInclusao = nullptr, *VersaoInclusao = nullptr;
    QLabel *DataAlteracao = nullptr, *IPAlteracao = nullptr, *VersaoAlteracao = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "&Fechar"

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDados& dados_;
};
