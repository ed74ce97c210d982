// Saving the patient of the shared patient dataset (Dados->Paciente) as the patient
// registry saves it: the membership length of the plan, the columns the plan requires,
// the unique identity of installations that ask for it, the post, and what a save tells
// the other forms (StatusPac, StatusInclusao, the attendance's patient).
#pragma once

#include <QString>
#include <optional>

#include "platform/ui/LostConnectionSave.h"

// The warning for a membership number whose length differs from the plan's (0: any
// length passes); empty when it passes.
QString AvisoTamanhoMatricula(int tamanhoMat, const QString& matricula);

// The warning for a national health card number that is neither a valid definitive nor
// a valid provisional card, naming the box by its caption; empty when it passes or when
// no card was typed.
QString AvisoCNS(const QString& cns);

// The warning naming the other patients (at most 3) that hold this identity document;
// empty when none. `codigoProprio` is the patient being edited, whose own row is never
// a duplicate of himself; nothing while including.
QString AvisoIdentidadeDuplicada(const QString& identidade, std::optional<qint64> codigoProprio);

// The save of Dados->Paciente, in edit or insert. False when a rule stopped it (the
// warning was shown and the record stays as typed) or when a lost connection left it
// unstored (the central handler spoke, the row was looked for by its key and, not
// there, the typed values came back); `resultado` then says which. The dataset layer's
// refusals (a required column left empty) and other database errors reach the caller. After an inclusion
// the dataset stands on the patient this insert produced, and when a search list asked
// for the inclusion on behalf of the attendance record (cadastrar_paciente "S") the
// attendance being edited receives that key.
bool GravaPaciente(bool identidadeUnica, ui::SaveResult* resultado = nullptr);

// Leaving the identity or the CPF box: the notice that another patient already holds that
// document ("RG duplicado " / "CPF duplicado "); the value stays and the user goes on.
// Returns whether the notice was shown. The installation turns each check on with the
// parameters BuscaRG and BuscaCPF, which the form reads.
bool AvisaDocumentoRepetido(bool cpf, const QString& valor, qint64 codigoAtual);
