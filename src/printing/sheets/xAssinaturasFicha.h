// The signature lines at the foot of the attendance sheets that each installation switches
// in config.ini, section [atendimento]: the medical director's ("assinaturadiretor" "S"; off
// unless asked), the patient's ("assinaturapaciente" 1, the default) and, on the follow-up
// sheet, the professional's ("assinaturamedacompanhamento" 1, the default).
#pragma once

struct AssinaturasFicha {
    bool diretor = false;
    bool paciente = true;
    bool medicoAcompanhamento = true;
};

// As config.ini sets them now; the defaults without one.
AssinaturasFicha LeAssinaturasFicha();
