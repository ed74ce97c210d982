// The "FICHA DE REGULAÇÃO": one regulation request on A4 portrait with the
// establishment, the patient, the dates, the clinical summary and the signature of the
// professional who wrote it.
#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TFicha_Regulacao : public report::Report {
public:
    TFicha_Regulacao();
    ~TFicha_Regulacao() override;

    int ID = 0;   // the request, set before printing

    // Reads the request, its attendance, patient, plan's company and author, and
    // renders; false (nothing rendered) without the request.
    bool Prepara();
    void Visualiza();
    void Imprime();

    // The printed values by caption name ("IBGE", "CNS", "CIDDESCRICAO", "EMPRESA", ...).
    QMap<QString, report::Label*> Valores;
    report::Label *Profissional = nullptr, *Conselho = nullptr;
    report::Picture* Assinatura = nullptr;

private:
    QMap<QString, report::Memo*> textos_;
    void Preenche(const QVariantMap& pedido);
};

// The IBGE code of the city (accents folded, trimmed, upper case) in the state; "" when
// either is empty or unknown.
QString CodigoIbgeMunicipio(const QString& cidade, const QString& uf);
