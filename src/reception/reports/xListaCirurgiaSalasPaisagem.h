// " Listagem de Cirurgias por Sala " on A4 landscape: the scheduled surgeries by room and
// date with accommodation (or the reserved bed in the personal layout), the reservations,
// the surgery type, the porte, the open stay and the patient's current bed.
#pragma once

#include <memory>

#include "platform/report/Report.h"

struct ImpressaoCirurgias;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
}  // namespace report

// "Enfermaria", "Apartamento", "UTI" for TIPOACOM 1 to 3, "Sem definição" when empty.
QString AcomodacaoCirurgia(const QString& tipoacom);
// "Centro Cirúrgio" for 1, "Ambulatório" for 2, otherwise "Sem Definição".
QString TipoCirurgiaTexto(const QString& tipo);

class TListaCirurgiaSalasPaisagem : public report::Report {
public:
    TListaCirurgiaSalasPaisagem();
    ~TListaCirurgiaSalasPaisagem() override;

    void DefineCondicao(const ImpressaoCirurgias& p);

    std::unique_ptr<db::DataSet> Cirurgias;
    report::Label *w_DataInicial = nullptr, *w_DataFinal = nullptr, *W_TIPOS = nullptr;
    report::Label *w_Ordem = nullptr, *w_Atendimento = nullptr, *w_Porte = nullptr, *w_Idade = nullptr,
                  *w_LeitoAtual = nullptr, *w_Tipo = nullptr, *RotuloLeito = nullptr, *w_Leito = nullptr;
    report::Label* w_Proced[3] = {};
    report::Label* w_Marca[4] = {};   // blood, ICU, biopsy, C-arm
    report::Picture* w_Status = nullptr;
    report::Band *Titulos = nullptr, *Rodape = nullptr;
};
