// A procedure of the catalogue checked against the patient it is meant for: the sex it
// is restricted to and its age band in whole years. Requests, appointments, surgery
// bookings and patient exams share the check and its texts; each shows them in a box
// of its own kind.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/ui/Dialogs.h"

class TDados;

namespace db {
class DataSet;
}

namespace agenda {

struct Procedimento {
    int codigoServ = 0;
    QString codAmb;
    QString nome;
    QString grupoSus;
    QString sexo;           // "F" or "M" restricts, anything else allows both
    QVariant minimo;        // null: no lower bound
    QVariant maximo;        // null: no upper bound
    QString justificativa;  // "S": the request needs a justification

    QString nome40() const;   // the first 40 characters, without trailing blanks
};

// The first catalogue row with this code, of one fee table when given.
std::optional<Procedimento> LeProcedimento(TDados& d, const QString& codigo, std::optional<int> tabela = {});

// Refuse (the box, then Abort) a procedure restricted to the other sex; a patient
// without sex is refused by either restriction.
void ConfereSexo(const Procedimento& p, const QString& sexoPaciente, ui::MessageKind tipo);
// Refuse an age outside the band; an empty bound limits nothing.
void ConfereIdade(const Procedimento& p, int idade, ui::MessageKind tipo);

// The procedure rule of a booking (appointment or surgery): the code looked up in the
// catalogue, checked against the booking's patient on its date, then CODIGOPROC and
// A_NOME1 filled. Refusals are error boxes.
void ConfereProcedimentoDoAgendamento(TDados& d, db::DataSet& agendamento, const QString& codigo);

// The patient's age in whole years on the date, as the module's rules count it: an
// empty birth date counts from 30/12/1899.
int IdadeNaData(const QDate& data, const QDate& nascimento);

}  // namespace agenda
