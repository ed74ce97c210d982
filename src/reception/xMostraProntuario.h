// "Prontuário": what was recorded in a patient's earlier attendances (date, CID,
// professional, complaints, examination, history, requests, results, diagnosis and
// treatment), newest first, as one plain text; and the charge of one therapy visit to an
// attendance ("&Incluir sessão").
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QTime>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDados;

class TMostraProntuario : public QDialog {
    Q_OBJECT
public:
    explicit TMostraProntuario(TDados& dados, QWidget* parent = nullptr);
    ~TMostraProntuario() override;

    // Set by the caller before showing: the patient whose history is shown, and the
    // attendance, date and time of the visit "&Incluir sessão" charges.
    QString Marcacao;
    QString xCodigocps;
    QDate Data;
    QTime Hora;

    // The history text rebuilt from the database.
    void FormActivate();
    // "&Incluir sessão": one item of the attendance's main procedure on the visit's date,
    // unless the visit is charged already.
    void BitBtn2Click();
    // The history of a patient, newest attendance first.
    static QString TextoDoHistorico(TDados& dados, qint64 codigopac);

    QLabel* Panel1 = nullptr;            // "Descrição do Atendimento Realizado"
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDados& d_;
};
