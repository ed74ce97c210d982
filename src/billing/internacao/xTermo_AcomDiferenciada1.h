// "Declaração de Comparecimento": that a companion attended the patient of the current
// attendance, on one day or between two moments; the text justified in a fixed-pitch
// block. Kept by its first caller; the opener sets the six values before each print.
#pragma once

#include <QDate>
#include <QString>

#include "platform/report/Report.h"

namespace report {
class Label;
class RichText;
}  // namespace report

class TTermo_AcomDiferenciada1 : public report::Report {
public:
    TTermo_AcomDiferenciada1();

    static TTermo_AcomDiferenciada1& Instancia();

    // Set by the opener; data2 "30/12/1899" (or empty) is a single day.
    QString acompanhante, rg, data, hora, data2, hora2;

    // The declaration before justification, from the patient's name and CPF, the
    // company's city and the day it is signed.
    QString Texto(const QString& paciente, const QString& cpf, const QString& cidade, const QDate& hoje) const;
    // The RTF placed in the block: the justified text in Courier New.
    QByteArray Conteudo(const QString& paciente, const QString& cpf, const QString& cidade, const QDate& hoje) const;
    // Positions the shared patient on the attendance's and renders.
    void Prepara();

    report::Label* w_Atendimento;
    report::RichText* Declaracao;

private:
    void QuickRepBeforePrint();
};

namespace termo_acompanhante {
// "000.000.000-00" for eleven digits, else the value as stored.
QString FormataCPF(const QString& cpf);
// "17 de Dezembro de 2026".
QString DataPorExtenso(const QDate& dia);
}  // namespace termo_acompanhante
