#include "data/xConselhoSolicitante.h"

namespace {
namespace WS_UNIDADE {

struct Conselho {
    const char* codigo;
    const char* sigla;     // the statement's label
    const char* siglaUF;   // with the state; empty where the council has no state text
};

// The statement labels code 03 "CRF" where the state texts read "CREFITO/BA", and knows
// 37 (CRBM), which has no state text.
constexpr Conselho kConselhos[] = {
    {"01", "CRM", "CRM/BA"},  {"02", "CRO", "CRO/BA"},  {"03", "CRF", "CREFITO/BA"}, {"04", "CRP", "CRP/BA"},
    {"05", "CRF", "CRF/BA"},  {"07", "CFF", "CFF/BA"},  {"08", "CFF", "CFF/GO"},     {"10", "CFF", "CFF/RJ"},
    {"11", "CRB", "CRB/BA"},  {"12", "CFF", "CFF/PE"},  {"13", "CRM", "CRM/PE"},     {"16", "CRM", "CRM/SE"},
    {"17", "CRO", "CRO/SE"},  {"21", "CFF", "CFF/DF"},  {"25", "CRM", "CRM/AM"},     {"35", "CRP", "CRP/SE"},
    {"36", "CRN", "CRN/BA"},  {"37", "CRBM", ""},
};

}  // namespace WS_UNIDADE
}  // namespace

QString ConselhoSolicitante(const QString& soltipo, ApresentacaoConselho apresentacao)
{
    const QString codigo = soltipo.trimmed();
    for (const WS_UNIDADE::Conselho& c : WS_UNIDADE::kConselhos) {
        if (codigo != QLatin1String(c.codigo))
            continue;
        const QString siglaUF = QString::fromLatin1(c.siglaUF);
        switch (apresentacao) {
        case ApresentacaoConselho::Sigla:
            return QString::fromLatin1(c.sigla);
        case ApresentacaoConselho::SiglaUF:
            return siglaUF;
        case ApresentacaoConselho::CodigoSiglaUF:
            return siglaUF.isEmpty() ? QString() : codigo + u'-' + siglaUF;
        }
    }
    return apresentacao == ApresentacaoConselho::Sigla ? QStringLiteral("CRM") : QString();
}
