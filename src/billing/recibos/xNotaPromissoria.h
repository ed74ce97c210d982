// "NOTA PROMISSÓRIA": the note a patient signs when part of a private attendance is paid
// by note: the company header and one bordered note by which the issuer will pay the
// company the amount 30 days after the issue date.
#pragma once

#include <QDateTime>

#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
}  // namespace report

class TNotaPromissoria : public report::Report {
public:
    TNotaPromissoria();

    // Set by the receipts control.
    double Val = 0;            // amount, rounded to cents
    QDateTime Data;            // issue date: the receipt's DATA
    QString wNomePaciente;     // kept, not printed
    QString Titular;           // kept, not printed
    report::Label* W_EMITENTE;   // issuer name
    report::Label* w_CPF;        // issuer's CPF, formatted by the caller
    report::Label* w_CPS;        // attendance code

    report::Picture* Logo;
    report::Label *Razao, *Cnpj, *Endereco, *Cidade, *Telefone, *Email;
    report::Label *Vencimento, *Valor, *Texto, *Emissao, *EnderecoEmitente;

    // The steps at the start of printing.
    void Prepara();
    // Prepares and prints or previews (through SaidaRecibo); true when printed.
    bool Imprime(bool direto);
};

// The day (1 to 31) or year in lower-case words: "quatorze", "dois mil e vinte e um".
QString NumeroPorExtensoMinusculo(int numero);
// "123.456.789-09" for 11 digits; anything else as given.
QString FormataCPF(const QString& cpf);
