// "ATESTADO DE COMPARECIMENTO": the declaration that the patient came to the unit on the
// attendance's day, from its time of arrival to its exit (or to the moment it prints),
// with the place and today's date.
#pragma once

#include <QDateTime>

#include "printing/sheets/xImpressoAtendimento.h"

namespace report {
class Memo;
}

class TFicha_AtestadoComparecimento : public TImpressoAtendimento {
public:
    TFicha_AtestadoComparecimento();

    report::Memo* w_MEMO = nullptr;
    report::Label* LocaleData = nullptr;

    // The moment taken as "now" (the end time without an exit, the date line); invalid:
    // the clock's.
    QDateTime agora;

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

// The certificate's text and its date line, as the memo and the caption print them.
QString TextoAtestadoComparecimento(const DadosFicha& d, const QTime& agora, bool observacao);
QString LocalDataAtestado(const QString& cidade, const QDate& hoje);
// "Janeiro" … "Dezembro".
QString NomeMesAtestado(int mes);
