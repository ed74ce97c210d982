// "Autorização de Procedimento": the A4 form that sends a booked patient to the provider
// that performs the exam: the patient, the main and the other procedures of the
// appointment, the provider's place, the appointment's date, time and number, and the
// signature block of the user who authorizes.
#pragma once

#include <QVariantMap>

#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TFicha_AutorizaProcedimento : public report::Report {
public:
    TFicha_AutorizaProcedimento();

    // Set by the caller: the appointment, the book's exam-type filter (empty: none).
    QVariant Numero;
    QString TipoExame;

    report::Label *w_NomePrincipal = nullptr, *w_Rodape1 = nullptr, *w_Rodape2 = nullptr;
    report::Label *w_Cidade = nullptr, *w_Atendimento = nullptr, *w_Endereco = nullptr, *w_Idade = nullptr;
    report::Label *w_Autorizador = nullptr, *w_MatriculaAutorizador = nullptr, *w_DataAutorizacao = nullptr;
    report::Label *w_Nome = nullptr, *w_Endereco1 = nullptr, *W_BAIRRO = nullptr, *W_TELEFONE2 = nullptr;
    report::Label *w_Texto = nullptr, *W_RZ = nullptr, *w_datamarc = nullptr, *numeromarc = nullptr;
    report::Memo* w_outros2 = nullptr;

private:
    void antesDeImprimir();
    void local();
    QVariantMap marcacao_;
    QVariant empresaAnterior_;
};
