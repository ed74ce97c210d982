// The searches of the patient registry: "Ir Para" by code, old chart number, identity,
// CPF, membership number or chart numbers, each re-aiming the shared patient dataset's
// WHERE line at what the user typed; nothing found warns and goes back to the patient
// shown before. The name searches go through the patient search list.
#pragma once

enum class BuscaPaciente { Codigo, Prontuario, Identidade, CPF, Matricula, FichaAmb, FichaInt };

// Asks for the value and searches; false when the answer was empty or ignored, or when
// nothing matched (after the warning).
bool BuscaPacientePor(BuscaPaciente tipo);
// The patient search list without its "Incluir nome" and "&Cadastrar Paciente"; a
// confirmed row positions the shared patient. True when a row was confirmed.
bool BuscaPacientePeloNome();
