/*
 * Turns identifying values of guide parts into single XML element lines. Each getter hands its
 * stored value to the validity checks, and the first check that accepts it picks the element name;
 * the operator's own code is the fallback. The getters read the object afresh on each call, so a
 * caller must refill it before asking for the line.
 */
#include "billing/tiss/xTissGuias.h"

#include "billing/tiss/xTissRotinas.h"

namespace {
namespace WS_UNIDADE {

QString linha(const QString& elemento, const QString& valor)
{
    // The two-argument arg() fills the markers in one pass, so a "%1" inside the value stays text.
    return QStringLiteral("<ans:%1>%2</ans:%1>\r\n").arg(elemento, textoXML(valor));
}

// The three-way choice of a contracted party: CNPJ, then CPF, then the operator's code.
QString identificacaoContratado(const QString& valor)
{
    if (cnpjValido(valor))
        return linha(QStringLiteral("cnpjContratado"), valor);
    if (cpfValido(valor))
        return linha(QStringLiteral("cpfContratado"), valor);
    return linha(QStringLiteral("codigoPrestadorNaOperadora"), valor);
}

}  // namespace WS_UNIDADE
}  // namespace

void TcabecalhoGuia::Assign(const TPersistent* Source)
{
    TguiaCabecalho::Assign(Source);
    if (const auto* completo = dynamic_cast<const TcabecalhoGuia*>(Source))
        guiaPrincipal = completo->guiaPrincipal;
}

QString TcontratadoDados::getIdentificacaoContratado() const
{
    // The qualifier is required: inside the class the bare name means the field, which hides the
    // helper function.
    return WS_UNIDADE::identificacaoContratado(identificacaoContratado);
}

QString TdadosExecutante::getIdentificacaoContratado() const
{
    return WS_UNIDADE::identificacaoContratado(identificadorContratado);
}

QString TidentEquipe::getCodProfissional() const
{
    using namespace WS_UNIDADE;
    return cpfValido(codProfissional) ? linha(QStringLiteral("cpfContratado"), codProfissional)
                                      : linha(QStringLiteral("codigoPrestadorNaOperadora"), codProfissional);
}

QString TlocalContratado::getCodigoContratado() const
{
    using namespace WS_UNIDADE;
    return cnpjValido(codigoContratado) ? linha(QStringLiteral("cnpjLocalExecutante"), codigoContratado)
                                        : linha(QStringLiteral("codigoNaOperadora"), codigoContratado);
}
