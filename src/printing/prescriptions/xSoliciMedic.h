// "FORMULÁRIO PARA SOLICITAÇÃO DE MEDICAMENTOS NÃO PADRONIZADOS OU DE USO RESERVADO": one
// request of a non-standard drug on A4, with the patient and bed of its prescription and
// room for the pharmacist's opinion.
#pragma once

#include <QMap>
#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

class TSoliciMedic : public report::Report {
public:
    explicit TSoliciMedic(TDados& dados);
    ~TSoliciMedic() override;

    // Reads the request and fills the sheet; false when it does not exist.
    bool Prepara(int indice);

    QMap<QString, report::Label*> Valores;   // every value box by its name

private:
    TDados& dados_;
};
