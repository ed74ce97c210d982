// The controlled receipt "R  E  C  I  B  O": one RECIBO row printed three times on an A4
// page, each copy with the company header, the references, the amount in figures and
// words, the sentence naming payer and purpose, the place and date and the signatures.
#pragma once

#include <array>
#include <memory>

#include "billing/recibos/xViaRecibo.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TRelReciboC : public report::Report {
public:
    TRelReciboC();
    ~TRelReciboC() override;

    // Set by the receipts control before each print.
    QString CpfCnpj;         // payer's CPF or CNPJ digits
    QString wNomePaciente;   // the patient name stored in the receipt
    QString NomePaciente;    // payer name (empty: the cashier removed it)
    QString Titular;         // holder name
    QString Importancia;     // amount in words (computed at the start of printing)
    QString Referente;       // the receipt's purpose
    double Val = 0;          // amount printed (computed at the start of printing)
    QString Frase;           // the sentence of the copies, as last printed

    std::unique_ptr<db::DataSet> Recibo_Rel;   // the receipt printed, by INDICE
    std::array<recibos::ViaRecibo, 3> Vias;

    void Seleciona(int indice);
    // Fills the copies, prints or previews (through SaidaRecibo), and after a real print
    // locks the attendance when TravarCPSaposImpRecibo is "S". True when printed.
    bool Imprime(bool direto, bool segundaVia);
    // The steps at the start of printing (QuickRepBeforePrint and the title band's).
    void Prepara(bool segundaVia);

private:
    QString nomeProcedimentoPrincipal() const;
};

// The company is the one configured for the receipts that show the attendance's net amount.
bool EmpresaReciboLiquido();
