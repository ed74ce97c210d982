#include "data/cadastros/xChecaDocumentos.h"

#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "core/xRotinasDocumentos.h"

namespace {

bool umSoDigito(const QString& numero)
{
    return SoNumeros(numero) && numero.count(numero.front()) == numero.size();
}

}  // namespace

void ChecaCPF(const db::Field& campo)
{
    const QString cpf = campo.asString().trimmed();
    if (cpf.isEmpty())
        return;
    if (cpf.size() != 11)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("        A T E N Ç Ã O      Deve-se Digitar CPF Valido\rsem ., / ou - "));
    if (!umSoDigito(cpf) && !ValidaCPF(cpf))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Número de C.P.F. Invalido."));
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
