// What every office call of a patient shares, whichever window calls: where the
// waiting-room panel listens, the office of this workstation, and the call written on the
// attendance (who called and when), with the question when it was called before.
#pragma once

#include <QString>

namespace db {
class DataSet;
}

struct EnderecoPainelChamada {
    QString endereco;
    quint16 porta = 0;
};

// user.ini [chamador] `ip` and `porta` when user.ini names an address, else config.ini
// [chamador] (127.0.0.1 and 2411 when absent).
EnderecoPainelChamada EnderecoPainelConsultorio();
// user.ini [main] `consultorio`, "1" when absent.
QString ConsultorioDaEstacao();

// The call of the attendance `cps1` stands on by `profissional`. When it was called
// before, the user is asked whether to call again (the caller shown as "Você mesmo!" when
// it was `profissional`); on No nothing is written and false comes back. Otherwise
// `CHAMADORPROF` and `CHAMADORHORA` are written, `CONSULTORIO` too when given, and posted.
bool RegistraChamadaAtendimento(db::DataSet& cps1, int profissional, const QString* consultorio);
