// The receipts of the private-patient receipt dialog: the whole net amount of the current
// attendance, without receipt rows, two copies (TRelRecibo) or three (TRelRecibo3) on an
// A4 page.
#pragma once

#include <vector>

#include "billing/recibos/xViaRecibo.h"
#include "platform/report/Report.h"

class TRelReciboAtendimento : public report::Report {
public:
    explicit TRelReciboAtendimento(int vias);

    // Set by the caller before each print.
    QString Nome;           // the name printed; empty: the attendance's patient (cleared after printing)
    QString Importancia;    // the amount in words
    QString Referente;      // the purpose
    QString TituloEmissor;  // an issuer title in place of the company header; empty: the header
    QString Frase;          // the sentence of the copies, as last printed

    std::vector<recibos::ViaRecibo> Vias;

    void Prepara();
    // Prepares and prints or previews (through SaidaRecibo); true when printed.
    bool Imprime(bool direto);

protected:
    // The copy's title ("1a. Via" ...); empty for none.
    virtual QString tituloVia(int via) const = 0;
    // ReciboCNPJ "S" puts the company name on the signature lines.
    virtual bool assinaturaPelaEmpresa() const = 0;
};

class TRelRecibo : public TRelReciboAtendimento {
public:
    TRelRecibo() : TRelReciboAtendimento(2) {}

protected:
    QString tituloVia(int) const override { return {}; }
    bool assinaturaPelaEmpresa() const override;
};

class TRelRecibo3 : public TRelReciboAtendimento {
public:
    TRelRecibo3() : TRelReciboAtendimento(3) {}

protected:
    QString tituloVia(int via) const override;
    bool assinaturaPelaEmpresa() const override { return false; }
};
