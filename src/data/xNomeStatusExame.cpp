/*
 * Turns the raw values of an exam item into the status name a list shows. Regras picks the
 * constant row of rules for the list's variant, and NomeStatus runs one chain of tests under those
 * rules, where the first match wins. A last step may then replace the name the chain gave. Nothing
 * is kept between calls, so a list's behaviour is changed in its row of the table.
 */
#include "data/xNomeStatusExame.h"

namespace {
namespace WS_UNIDADE {

struct RegrasStatus {
    bool imagemComLaudoConclui;   // kinds "R" and "Q" with a report row are concluded
    bool assinaturaSoComLaudo;    // a signature concludes only an item with a report
    bool apara;                   // blanks around the values are ignored
    bool executadoSemAssinatura;  // an unsigned report makes the item "Executado"
    const char* vazio;            // lab status empty
    const char* um;               // "1"
    const char* outro;            // any other lab status
};

const RegrasStatus& Regras(VarianteStatusExame v)
{
    static const RegrasStatus resultados{true, false, true, true, "Processando", "Pendente", "Pendente"};
    static const RegrasStatus principal{false, true, true, true, "Processando", "Pendente", "Pendente"};
    // The empty last value means that a lab status such as "2" gives an empty name in this list,
    // where the other rows give "Pendente".
    static const RegrasStatus prescricao{true, false, true, false, "Para Laudar", "Pendente", ""};
    static const RegrasStatus consultorio{true, false, false, true, "Processando", "Pendente", "Pendente"};
    switch (v) {
    case VarianteStatusExame::PainelPrincipal:
        return principal;
    case VarianteStatusExame::ResultadosPrescricao:
        return prescricao;
    case VarianteStatusExame::LaudosConsultorio:
        return consultorio;
    case VarianteStatusExame::ResultadosExames:
    case VarianteStatusExame::ExamesEnfermagem:
        break;
    }
    // Two variants share this row; giving one of them a rule of its own needs a new row and its
    // own case.
    return resultados;
}

}  // namespace WS_UNIDADE
}  // namespace

QString NomeStatus(const SituacaoExame& s, VarianteStatusExame variante)
{
    using namespace WS_UNIDADE;
    const RegrasStatus& r = Regras(variante);
    // Without trimming, a kind read as "R " is not an imaging kind, and a signature made of blanks
    // counts as signed.
    const QString tipo = r.apara ? s.tipo.trimmed() : s.tipo;
    const QString status = r.apara ? s.statusLab.trimmed() : s.statusLab;
    const bool assinado = !(r.apara ? s.assinatura.trimmed() : s.assinatura).isEmpty();
    const bool imagem = tipo == QLatin1String("R") || tipo == QLatin1String("Q");

    QString nome;
    // The report row is tested before the signature and the lab status, so an imaging item with
    // lab status "1" is still concluded. Under assinaturaSoComLaudo a signed item without a report
    // falls through to its lab status.
    if (r.imagemComLaudoConclui && imagem && s.temNumLaudo)
        nome = QStringLiteral("Concluido");
    else if (assinado && (!r.assinaturaSoComLaudo || s.laudado))
        nome = QStringLiteral("Concluido");
    else if (status.isEmpty())
        nome = QString::fromUtf8(r.vazio);
    else if (status == QLatin1String("1"))
        nome = QString::fromUtf8(r.um);
    else if (status == QLatin1String("3"))
        nome = QStringLiteral("Repete nova amostra");
    else if (status == QLatin1String("4"))
        nome = QStringLiteral("Em andamento");
    else
        nome = QString::fromUtf8(r.outro);
    // This must stay after the chain because it overrides it: an unsigned "R" item with a report
    // row and laudado set is first "Concluido" and leaves here as "Executado".
    if (r.executadoSemAssinatura && !assinado && s.laudado)
        nome = QStringLiteral("Executado");
    return nome;
}
