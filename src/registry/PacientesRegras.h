// The rules the patient registry applies when the user leaves the boxes of a patient's
// record: the name, the sex and the parents taken from names, the birth date, the phones
// and the membership number. Each rule is a function of the typed values, so the form
// only shows what it answers and returns the focus where the rule says.
#pragma once

#include <QDate>
#include <QString>

// A name rule's answer: the warning to show (empty: the name passes) and whether the
// user is kept in the name box.
struct AvisoNome {
    QString texto;
    bool detem = false;
};

// The name as the rules see it: accents folded, surrounding blanks removed.
QString NomeParaRegras(const QString& nome);

// The rules of a patient's name while it is edited or included: at least two words, no
// full stop, no double blank, no single letter between blanks other than the E of
// "MARIA E SILVA". In military installations, editing an existing patient only informs
// of the last three.
AvisoNome VerificaNomePaciente(const QString& nome, bool militarEditando = false);

// The sex of a new patient from his first name: "F" when its last letter is A or I,
// else "M".
QString SexoPeloNome(const QString& nome);

// The parents a new patient's holder stands for. `maeTitular` is the parameter
// MaeTitular: "X" turns the rule off, "S" makes the holder always the mother; otherwise
// the holder's first name decides like the sex. An empty parent column of the other
// side gets a blank. Nothing changes when the holder is the patient himself.
void PaisPeloTitular(const QString& titular, const QString& nome, const QString& maeTitular, QString& mae,
                     QString& pai);

// Including a patient older than 15 whole years at `hoje`: his parents are not asked for
// (both become a blank).
bool LimpaPaisPelaIdade(const QDate& nasc, const QDate& hoje);

// A phone as the boxes keep it (2 digits of area code and 9 of number): a leading 0 is
// dropped, and a 10-digit number gets a blank after its area code.
QString NormalizaTelefone(const QString& texto);
// The warning for a phone of the wrong length (empty: accepted). The phone and the other
// phone must have 11 characters; the cell phone is not held to it.
QString VerificaTelefone(const QString& normalizado, bool celular);

// The membership number as stored (quotes and apostrophes become blanks), and the
// warning of installations of the public health system (company type "3") for anything
// but digits.
QString LimpaMatricula(const QString& texto);
QString VerificaMatricula(const QString& matricula, bool somenteSUS);
