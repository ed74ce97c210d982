// The beneficiary's request to change the programme's provider, for the positioned
// patient and attendance.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

// The request text of the letter.
QString TextoSolMudanca(const QString& nome, const QString& matricula, const QString& razaoSocial);
// A contact phone line: "1 - " and the phone, or the underscored blank.
QString LinhaTelefoneSolMudanca(int ordem, const QString& telefone);

class TRelSolMudanca : public report::Report {
public:
    explicit TRelSolMudanca(TDados& dados);

    report::Label *w_Paciente, *w_Telefone1, *w_Telefone2, *w_LocalData;
    report::Label* w_Rodape[3];

private:
    void preenche();
    TDados& dados_;
};
