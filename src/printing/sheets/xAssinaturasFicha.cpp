/*
 * Reads the three signature switches from the configuration afresh at each call, with a default
 * for a missing key or a missing configuration.
 */
#include "printing/sheets/xAssinaturasFicha.h"

#include <QString>

#include "data/xDados.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

QString atendimento(const char* chave, const QString& padrao)
{
    // Trimming lets a value with stray spaces, such as "1 ", still match in the comparisons below.
    return IniConfig ? IniConfig->readString(QStringLiteral("atendimento"), QString::fromLatin1(chave), padrao).trimmed()
                     : padrao;
}

}  // namespace WS_UNIDADE
}  // namespace

AssinaturasFicha LeAssinaturasFicha()
{
    namespace x = WS_UNIDADE;
    AssinaturasFicha a;
    a.diretor = x::atendimento("assinaturadiretor", QStringLiteral("N")).toUpper() == QLatin1String("S");
    // Only an exact "1" turns the line on; "S" would turn it off.
    a.paciente = x::atendimento("assinaturapaciente", QStringLiteral("1")) == QLatin1String("1");
    a.medicoAcompanhamento = x::atendimento("assinaturamedacompanhamento", QStringLiteral("1")) == QLatin1String("1");
    return a;
}
