// "Leitor Biométrico": enrols, tests and deletes the fingerprints of one record. The
// capture and the matching belong to an outside program (used while the parameter
// LeitorBiométrico has a value; the program is the absolute path of [main]
// leitorbiometrico in config.ini, else in user.ini): the form starts it with the
// record's key (or "0" to identify), the table and the finger, waits for it, and reads
// what it left: FINGER rows after an enrolment, the matched row's CODIGO after a test
// (the first line it wrote to its standard output; the clipboard is not read).
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

namespace db {
class DataSet;
}

// The fingerprint program of this workstation; empty when none is set or the setting
// is not an absolute path.
QString ProgramaLeitorBiometrico();
// Runs the outside fingerprint program with its three arguments and waits for it;
// returns its answer (empty when it could not be started or answered nothing).
QString ExecutaLeitorBiometrico(const QString& registro, const QString& tabela, const QString& dedo);

class TFormFinger : public QDialog {
    Q_OBJECT
public:
    explicit TFormFinger(QWidget* parent = nullptr);
    ~TFormFinger() override;

    QString Registro;   // the record's key as text
    QString Tabela;     // its table ("PACIENTE")

    db::DataSet* Finger;
    QList<QPushButton*> Paineis;   // Panel1 .. Panel10, the finger number in their hint
    QRadioButton *Cadastrar, *Testar, *ExcluirAcao;   // " Ação "
    QPushButton* Fechar;
    QLineEdit* Edit1;              // hidden: the program's answer

    // Reloads the record's fingerprints and colours their fingers green.
    void Atualiza();
    void PainelClick(int dedo);
    // The colour a finger panel shows: green for an enrolled finger.
    bool Cadastrado(int dedo) const;
};
