// "Receita de Óculos": the glasses prescription on A5 with the table of both eyes as the
// glasses window typed it, signed by the prescription's author.
#pragma once

#include <QMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TReceitaOculos : public TFichaAtendimentoBase {
public:
    TReceitaOculos();

    // The table's values, by the caption names the glasses window sets (w_Esferico,
    // w_Esferico1, w_Cilindrico, w_Cilindrico1, w_Eixo, w_Eixo1, w_DNP, w_DNP1,
    // w_AdicaoPerto, W_obS).
    QMap<QString, report::Label*> valores;
    report::Label *paciente = nullptr, *w_Data = nullptr, *w_Medico = nullptr, *w_Cremeb = nullptr,
                  *w_Especialidade = nullptr;
    report::Picture* Assinatura = nullptr;
    // The professional who signed the last print (0: none found).
    int autor = 0;

protected:
    void Preenche(const DadosFicha& d) override;
};
