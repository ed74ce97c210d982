/*
 * Tests whether a parameter names the company of the open company record.
 */
#include "data/xInstalacaoCNPJ.h"

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

bool EInstalacaoDoCNPJ(const char* chave)
{
    const QString cnpj = ValorParametro(chave).trimmed();
    if (cnpj.isEmpty() || cnpj == QLatin1String("N"))
        return false;
    db::DataSet* empresas = Dados ? Dados->Empresas : nullptr;
    if (!empresas || !empresas->active() || empresas->isEmpty())
        return false;
    const db::Field* campo = empresas->findField(QStringLiteral("CNPJ"));
    // The texts are compared as stored apart from outer blanks, so a punctuated CNPJ differs from
    // bare digits.
    return campo && campo->asString().trimmed() == cnpj;
}
