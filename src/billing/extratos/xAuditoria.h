// "Auditoria do Registro": who created and last changed the attendance and its patient,
// from which address and program version, who printed it first, its bill closing and
// payment, who verified it and who holds the paper record. Read-only; one dialog per
// attendance record, every box emptied at each showing.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

class TAuditoria : public QDialog {
    Q_OBJECT
public:
    explicit TAuditoria(QWidget* parent = nullptr);
    // The dialog of an owner, made at its first use.
    static TAuditoria& De(QWidget& dono);

    // Shown modally on the "Atendimento" page for attendance `codigocps`.
    void Mostra(int codigocps);
    // What the showing fills: every box emptied, then the active page's.
    void Preenche();

    int CodigoCPS = 0;
    QTabWidget* PageControl1;
    QWidget *TabPaciente, *TabAtendimento;
    // "Paciente"
    QLineEdit *PacienteInclusao, *PacienteAlteracao;
    // "Atendimento"
    QLineEdit *Inclusao, *DataInclusao, *Versao, *IP, *Alteracao, *DataAlteracao, *Versao1, *IP1, *Impressao,
        *CodigoImpressao, *Fatura, *FaturaGlosa, *NotaFiscal, *DataFechamento, *DataRecebimento, *PrimeiraImpressao,
        *Prontuario, *Conferiu, *DataConferiu;
    QPushButton* Fechar;

private:
    void preenchePaciente();
    void preencheAtendimento();
    QList<QLineEdit*> caixas() const;
};
