/*
 * Checks document numbers, postal codes and dates held in fields. ConfereCPF only classifies a
 * CPF; ChecaCPF and AvisaCPF choose how its result is shown. The Avisa functions warn and return
 * false, and their ComAviso wrappers turn that false into an abort for use as field rules.
 */
#include "data/cadastros/xChecaDocumentos.h"

#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "core/xRotinasDocumentos.h"

namespace {

// `numero` must not be empty, because front() is read; ConfereCPF calls this only after its length
// test.
bool umSoDigito(const QString& numero)
{
    return SoNumeros(numero) && numero.count(numero.front()) == numero.size();
}

}  // namespace

FalhaCPF ConfereCPF(const QString& cpf, bool aceitaRepetido)
{
    if (cpf.isEmpty())
        return FalhaCPF::Nenhuma;
    if (cpf.size() != 11)
        return FalhaCPF::Tamanho;
    // With `aceitaRepetido`, "11111111111" passes here without reaching ValidaCPF; without it, the
    // check digits alone decide.
    if ((aceitaRepetido && umSoDigito(cpf)) || ValidaCPF(cpf))
        return FalhaCPF::Nenhuma;
    return FalhaCPF::Digitos;
}

void ChecaCPF(const db::Field& campo)
{
    switch (ConfereCPF(campo.asString().trimmed(), true)) {
    case FalhaCPF::Nenhuma:
        return;
    case FalhaCPF::Tamanho:
        // No break follows, so this relies on refuse() leaving by exception; if it returned, the
        // check-digit message would be shown too.
        ui::Dialogs::refuse(ui::Error, QStringLiteral("        A T E N Ç Ã O      Deve-se Digitar CPF Valido\rsem ., / ou - "));
    case FalhaCPF::Digitos:
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Número de C.P.F. Invalido."));
    }
}

// Does not trim: a blank around the number counts towards the 11 characters, so the field rule
// trims before calling.
bool AvisaCPF(const QString& cpf)
{
    switch (ConfereCPF(cpf, false)) {
    case FalhaCPF::Nenhuma:
        return true;
    case FalhaCPF::Tamanho:
        ui::Dialogs::warning(QStringLiteral("AtençãoDeve-se Digitar CPF Valido\rsem ., / ou - "));
        return false;
    case FalhaCPF::Digitos:
        ui::Dialogs::warning(QStringLiteral("Número de C.P.F. Invalido."));
        return false;
    }
    return false;
}

bool AvisaCNPJ(const QString& cnpj)
{
    if (cnpj.isEmpty())
        return true;
    if (cnpj.size() != 14) {
        ui::Dialogs::warning(QStringLiteral("AtençãoDeve-se Digitar CNPJ\rValido, sem ., / ou - "));
        return false;
    }
    if (!ValidaCNPJ(cnpj)) {
        ui::Dialogs::warning(QStringLiteral("Número de C.N.P.J. Invalido."));
        return false;
    }
    return true;
}

void ChecaCPFComAviso(const db::Field& campo)
{
    // The abort carries no message because AvisaCPF has already shown one.
    if (!AvisaCPF(campo.asString().trimmed()))
        throw db::Abort();
}

void ChecaCNPJComAviso(const db::Field& campo)
{
    if (!AvisaCNPJ(campo.asString().trimmed()))
        throw db::Abort();
}

void ChecaCNPJ(const db::Field& campo)
{
    const QString cnpj = campo.asString().trimmed();
    if (cnpj.isEmpty())
        return;
    if (cnpj.size() != 14)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("        A T E N Ç Ã O      Deve-se Digitar CNPJ\rValido, sem ., / ou - "));
    if (!ValidaCNPJ(cnpj))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Número de C.N.P.J. Invalido."));
}

void ChecaCEPUF(const QString& cep, const QString& uf)
{
    // An empty postal code passes whatever the state is.
    if (cep.trimmed().isEmpty())
        return;
    if (!ValidaCEPUF(cep, uf))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("C.E.P. não Existe"));
}

bool DataPreenchida(const db::Field& campo)
{
    if (campo.isNull())
        return false;
    const QDate d = campo.asDate();
    return d.isValid() && d != QDate(1899, 12, 30);
}
