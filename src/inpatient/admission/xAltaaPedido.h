// "Motivo de Alta a Pedido": why an inpatient leaves at his own request, recorded as a
// concluded control note of the attendance.
#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

class TAltaaPedido : public QDialog {
    Q_OBJECT
public:
    explicit TAltaaPedido(QWidget* parent = nullptr);

    QButtonGroup* Motivos;   // " Motivo da Alta a Pedido ", ids from 0
    QLineEdit* Descricao;    // only for "Motivos pessoais"
    QPushButton* Gravar;     // "&Gravar": disabled until a reason is chosen

    static constexpr int kMotivosPessoais = 4;
    // The note's text for the chosen reason (`motivo` from 0) and description.
    static QString Detalhe(int motivo, const QString& descricao);
    void GravarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MotivoClick();
};

// The attendance record's "6 - A pedido": shows the dialog (made once and kept) for the
// shared attendance; the note is appended to its control notes.
void MostraAltaaPedido();
