// "Copiar Prescrição": a new prescription for the window's attendance made from the one
// chosen (the list's row on "Prescrições", else the header's), dated for today or, when
// the user asks, for tomorrow, then checked like the prescription it came from.
//
// The copy itself (the database's COPIANOTAMED) with its attendance, professional, dates
// and stamps is one unit of work; the stock stop is checked before it, the pharmacy alert,
// the antibiotic authorizations and the allergies after it, and these never undo it.
#pragma once

#include <QDateTime>
#include <optional>

#include "inpatient/prescription/xJanelaValidade.h"

class TCad_NotaMed;
class TDados;

// The date and validity of a copy made at `agora` with start hour `hora`: for today, now
// (to the minute); for tomorrow, tomorrow at `hora`:00. The validity starts on that day.
struct DatacaoCopia {
    QDateTime datahora;
    JanelaValidade validade;
    bool operator==(const DatacaoCopia&) const = default;
};
DatacaoCopia DataDaCopia(const QDateTime& agora, int hora, bool paraAmanha);

// The installation's start hour (`inicioprescricao`); after the class library's
// conversion error when it is not a whole number.
std::optional<int> HoraInicioDaCopia(const QString& parametro);

// Runs COPIANOTAMED for the prescription and the user: the new prescription's number, 0
// when none was made.
int ExecutaCopiaNotaMed(TDados& dados, int origem, int usuario);

// The other prescriptions of the attendance dated on `dia` that are not intercurrences, and
// the validity end of the newest of them (invalid when none).
struct OutrasDoDia {
    int quantas = 0;
    QDateTime validade;
};
OutrasDoDia PrescricoesDoDia(TDados& dados, int codigocps, const QDate& dia, int exceto = 0);

// A new copy given its attendance, professional (kept when 0), dates, start hour and
// stamps, open; its exam requests follow it to the attendance and day.
void PoeCopiaNoAtendimento(TDados& dados, int copia, int codigocps, int medico, int hora, const DatacaoCopia& datas);

// The patient of an attendance (0 when there is none).
int PacienteDoAtendimento(TDados& dados, int codigocps);

// The command of the button.
void CopiaPrescricao(TCad_NotaMed& form);
