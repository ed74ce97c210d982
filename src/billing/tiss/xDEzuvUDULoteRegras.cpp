// What a guide batch may hold: every schema version lets a batch carry guides of one kind
// only, and at most a hundred of them. A guide that breaks either rule is written nowhere
// (its calls write nothing until its closing) and the error list says why, so that the
// clerk moves it into a batch of its own; a batch that left a guide out is no valid
// message, since a caller that sent it would take the guides left out for sent.
#include "billing/tiss/xDEzuvUDU.h"

#include <algorithm>

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"
#include "core/xRotinasDocumentos.h"

namespace {
namespace WS_UNIDADE {

// tipo is a position in the list, so the names must stand in the order of TipoGuia's values. A new
// kind needs its name at the matching place, or the index would read past the end. The accents are
// the reason for fromUtf8.
QString nomeDoTipo(int tipo)
{
    static const char* const nomes[] = {"SP/SADT", "consulta", "resumo de internação", "tratamento odontológico",
                                        "honorários"};
    return QString::fromUtf8(nomes[tipo]);
}

// The operator's registration as the messages write it, to compare a guide's with the batch's.
QString registro(const QString& registroANS)
{
    return completaZeros(removeAcentos(registroANS.trimmed()), 6);
}

// The part of a guide's total an expense adds to, by its code.
util::Currency TguiaValorTotal::*parteDaDespesa(const QString& codigo)
{
    // Each entry pairs a code with a pointer to a member of TguiaValorTotal, which lets
    // somaDespesa add to the right part without a branch per code: "02" leads to
    // valorMedicamentos. A code not in the table, such as "04", gives nullptr.
    static const std::pair<const char*, util::Currency TguiaValorTotal::*> partes[] = {
        {"01", &TguiaValorTotal::valorGasesMedicinais}, {"02", &TguiaValorTotal::valorMedicamentos},
        {"03", &TguiaValorTotal::valorMateriais},       {"05", &TguiaValorTotal::valorDiarias},
        {"07", &TguiaValorTotal::valorTaxasAlugueis},   {"08", &TguiaValorTotal::valorOPME}};
    const QString c = codigo.trimmed();
    for (const auto& [codigoDaParte, parte] : partes)
        if (c == QLatin1String(codigoDaParte))
            return parte;
    return nullptr;
}

}  // namespace WS_UNIDADE
}  // namespace

// Records the reason in both error lists and marks the message as holding refused values. Keeping
// the guide out of the text is not done here: abreGuia does that from admiteGuia's answer.
void DEzuvUDU::recusaGuia(const QString& motivo)
{
    erros_ << motivo;
    errosLegiveis_ << motivo;
    valoresRecusados_ = true;
}

// Each pair is a start position and a count. With a hundred guides to a batch, 250 guides give (0,
// 100), (100, 100) and (200, 50). No guides give an empty list, not a pair with a count of zero.
std::vector<std::pair<int, int>> DEzuvUDU::lotesDeGuias(int guias)
{
    std::vector<std::pair<int, int>> lotes;
    for (int inicio = 0; inicio < guias; inicio += kGuiasPorLote)
        lotes.emplace_back(inicio, std::min(kGuiasPorLote, guias - inicio));
    return lotes;
}

// The checks run in turn and the first that fails gives the reason, so a guide gets one message
// even if it breaks several rules. The batch state changes after the last check, hence a refused
// guide neither sets the kind nor takes up a place.
bool DEzuvUDU::admiteGuia(TipoGuia tipo, const QString& numeroGuia, const QString& registroANS)
{
    // Outside a batch there is nothing to compare with, so the guide passes and is not counted.
    if (!loteAberto_)
        return true;
    const QString lote = mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote.trimmed();
    const QString guia = numeroGuia.trimmed();
    if (tipoLote_ && *tipoLote_ != tipo) {
        recusaGuia(QStringLiteral("O lote %1 contém guias de %2; a guia %3 é de outro tipo.")
                       .arg(lote, WS_UNIDADE::nomeDoTipo(int(*tipoLote_)), guia));
        return false;
    }
    const QString plano = WS_UNIDADE::registro(mensagemTISS.cabecalho.destino.registroANS);
    const QString planoDaGuia = WS_UNIDADE::registro(registroANS);
    // The comparison needs both registrations. Both went through registro(), so a difference in
    // spacing or accents does not make two plans out of one.
    if (!plano.isEmpty() && !planoDaGuia.isEmpty() && planoDaGuia != plano) {
        recusaGuia(QStringLiteral("O lote %1 é do plano de registro ANS %2; a guia %3 é do plano %4.")
                       .arg(lote, plano, guia, planoDaGuia));
        return false;
    }
    // A guide without a number cannot be told from another, so it skips this check and the next.
    if (!guia.isEmpty() && guiasDoLote_.contains(guia)) {
        recusaGuia(QStringLiteral("A guia %1 está duas vezes no lote %2.").arg(guia, lote));
        return false;
    }
    // guiasEnviadas_ is looked up by plan, then by guide number; value() gives an empty text when
    // either is missing and adds no entry. The same batch number passes, so a batch can be written
    // again: a guide sent in batch 12 is refused in batch 13 but accepted in 12.
    if (const QString enviada = guiasEnviadas_.value(plano).value(guia); !guia.isEmpty() && !enviada.isEmpty() && enviada != lote) {
        recusaGuia(QStringLiteral("A guia %1 já foi enviada a este plano no lote %2.").arg(guia, enviada));
        return false;
    }
    // Compared before the count goes up: the hundredth guide finds 99 and enters, the next one
    // finds 100 and is refused.
    if (guiasNoLote_ >= kGuiasPorLote) {
        recusaGuia(QStringLiteral("O lote %1 já contém %2 guias; a guia %3 deve ir em outro lote.")
                       .arg(lote)
                       .arg(kGuiasPorLote)
                       .arg(guia));
        return false;
    }
    // Reached by admitted guides alone. From here on the kind is fixed, the place taken and the
    // number known to the duplicate check.
    tipoLote_ = tipo;
    ++guiasNoLote_;
    if (!guia.isEmpty())
        guiasDoLote_.insert(guia);
    return true;
}

// Needs the message to still hold the sent batch's number and destination, as both are read here.
// The set keeps admitted guides, so refused ones are not taken for sent. It is emptied at the end,
// so a second call records nothing more.
void DEzuvUDU::registraLoteEnviado()
{
    const QString lote = mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote.trimmed();
    // operator[] creates the plan's entry on its first batch, and the reference lets the loop fill
    // it in place.
    QHash<QString, QString>& doPlano = guiasEnviadas_[WS_UNIDADE::registro(mensagemTISS.cabecalho.destino.registroANS)];
    for (const QString& guia : std::as_const(guiasDoLote_))
        doPlano.insert(guia, lote);
    guiasDoLote_.clear();
}

// The refusal has to be decided before the opening tag goes to grava, or the tag of a refused
// guide would get into the message. The item sums start afresh here, so nothing from the previous
// guide counts in this one's totals.
void DEzuvUDU::abreGuia(TipoGuia tipo, const QString& numeroGuia, const QString& registroANS, const QString& elemento)
{
    guiaRecusada_ = !admiteGuia(tipo, numeroGuia, registroANS);
    guiaAtual_ = numeroGuia.trimmed();
    itensDaGuia_ = ItensDaGuia();
    grava(tissEscrita::abre(8, elemento));
}

// The closing tag is handed over while guiaRecusada_ still stands, so a refused guide leaves no
// stray closing behind; then the flag falls. guiaAtual_ likewise keeps the number until the total
// has been checked.
void DEzuvUDU::fechaGuia(const QString& texto)
{
    if (itensDaGuia_.total)
        confereTotal(*itensDaGuia_.total);
    grava(texto);
    guiaRecusada_ = false;
    guiaAtual_.clear();
}

// A negative value is reported but still formatted and returned, so the caller gets a text in
// either case.
QString DEzuvUDU::quantidadeTISS(const util::Currency& valor, const QString& campo, int casas) const
{
    if (valor < util::Currency())
        recusaValor(QStringLiteral("o campo %1 tem o valor negativo %2.").arg(campo, valor.toPlainString(casas)));
    return decimalTISS(valor, casas);
}

// Changes itensDaGuia_ although the method is const, which works because that field is mutable.
// The sum runs per guide, from abreGuia to the check of the total.
void DEzuvUDU::somaProcedimento(const CamposProcedimentoExecutado& p) const
{
    itensDaGuia_.algum = true;
    itensDaGuia_.partes.valorProcedimentos = itensDaGuia_.partes.valorProcedimentos + p.valorTotal;
    // Compared when both times are valid; equal times pass.
    if (p.horaInicial.isValid() && p.horaFinal.isValid() && p.horaFinal < p.horaInicial)
        recusaValor(QStringLiteral("o procedimento %1 termina (horaFinal %2) antes de começar (horaInicial %3).")
                        .arg(p.procedimento.codigoProcedimento.trimmed(), horaTISS(p.horaFinal), horaTISS(p.horaInicial)));
}

void DEzuvUDU::somaDespesa(const ToutrasDespesas& d) const
{
    itensDaGuia_.algum = true;
    // An expense of 30.00 with code "02" raises valorMedicamentos by 30.00. A code without a part
    // adds nothing, though the guide still counts as having items.
    if (const auto parte = WS_UNIDADE::parteDaDespesa(d.codigoDespesa))
        itensDaGuia_.partes.*parte = itensDaGuia_.partes.*parte + d.servicosExecutados.valorTotal;
    const TprocedimentoExecutadoOutras& s = d.servicosExecutados;
    if (s.horaInicial.isValid() && s.horaFinal.isValid() && s.horaFinal < s.horaInicial)
        recusaValor(QStringLiteral("a despesa %1 termina (horaFinal %2) antes de começar (horaInicial %3).")
                        .arg(s.codigoProcedimento.trimmed(), horaTISS(s.horaFinal), horaTISS(s.horaInicial)));
}

// Two separate checks: each part against the sum of the items written, then the general total
// against the sum of the stated parts. Procedures of 100.00 and materials of 20.00 ask for a
// valorTotalGeral of 120.00; 110.00 would be reported. Each part that differs gets its own
// message.
void DEzuvUDU::confereTotal(const TguiaValorTotal& v) const
{
    if (!itensDaGuia_.algum)
        return;   // a total without items written here has nothing to be checked against
    const TguiaValorTotal& itens = itensDaGuia_.partes;
    const std::pair<const char*, util::Currency TguiaValorTotal::*> partes[] = {
        {"valorProcedimentos", &TguiaValorTotal::valorProcedimentos}, {"valorDiarias", &TguiaValorTotal::valorDiarias},
        {"valorTaxasAlugueis", &TguiaValorTotal::valorTaxasAlugueis}, {"valorMateriais", &TguiaValorTotal::valorMateriais},
        {"valorMedicamentos", &TguiaValorTotal::valorMedicamentos},   {"valorOPME", &TguiaValorTotal::valorOPME},
        {"valorGasesMedicinais", &TguiaValorTotal::valorGasesMedicinais}};
    util::Currency soma;
    for (const auto& [nome, parte] : partes) {
        // Adds up the stated parts, not the items, so a wrong part does not by itself cause a
        // second message about the general total.
        soma = soma + v.*parte;
        if (v.*parte != itens.*parte)
            recusaValor(QStringLiteral("o campo %1 (%2) não confere com a soma dos itens da guia (%3).")
                            .arg(QLatin1String(nome), (v.*parte).toPlainString(2), (itens.*parte).toPlainString(2)));
    }
    if (v.valorTotalGeral != soma)
        recusaValor(QStringLiteral("o campo valorTotalGeral (%1) não confere com a soma das partes (%2).")
                        .arg(v.valorTotalGeral.toPlainString(2), soma.toPlainString(2)));
}

// These guides are checked on their procedures alone; without any item written there is no
// comparison.
void DEzuvUDU::confereTotalHonorarios(const util::Currency& total) const
{
    if (itensDaGuia_.algum && total != itensDaGuia_.partes.valorProcedimentos)
        recusaValor(QStringLiteral("o campo valorTotalHonorarios (%1) não confere com a soma dos procedimentos (%2).")
                        .arg(total.toPlainString(2), itensDaGuia_.partes.valorProcedimentos.toPlainString(2)));
}

// Keeps the patient's share (franquia) in a sum of its own, because the dental guide states two
// totals and confereTotalOdonto checks them one by one.
void DEzuvUDU::somaProcedimentoOdonto(const util::Currency& valor, const util::Currency& franquia)
{
    itensDaGuia_.algum = true;
    itensDaGuia_.partes.valorProcedimentos = itensDaGuia_.partes.valorProcedimentos + valor;
    itensDaGuia_.franquias = itensDaGuia_.franquias + franquia;
}

// The two comparisons are independent, so one guide can get both messages. A guide with no
// procedure added is not compared.
void DEzuvUDU::confereTotalOdonto(const util::Currency& total, const util::Currency& franquias) const
{
    if (!itensDaGuia_.algum)
        return;
    if (total != itensDaGuia_.partes.valorProcedimentos)
        recusaValor(QStringLiteral("o campo valorTotalProc (%1) não confere com a soma dos procedimentos (%2).")
                        .arg(total.toPlainString(2), itensDaGuia_.partes.valorProcedimentos.toPlainString(2)));
    if (franquias != itensDaGuia_.franquias)
        recusaValor(QStringLiteral("o campo valorTotalFranquia (%1) não confere com a soma das franquias (%2).")
                        .arg(franquias.toPlainString(2), itensDaGuia_.franquias.toPlainString(2)));
}

// Both dates must be informed, otherwise there is no period to check. A missing time counts as
// midnight: a start without a time and an end at 08:00 on the same day pass, as do two equal dates
// without times.
void DEzuvUDU::conferePeriodo(const QString& oQue, const QDate& inicio, const QTime& horaInicio, const QDate& fim,
                              const QTime& horaFim) const
{
    if (!dataInformada(inicio) || !dataInformada(fim))
        return;
    const QDateTime de(inicio, horaInicio.isValid() ? horaInicio : QTime(0, 0));
    const QDateTime ate(fim, horaFim.isValid() ? horaFim : QTime(0, 0));
    // The message shows hours as soon as one of the two times was given; otherwise it shows dates
    // alone.
    const QString forma = horaInicio.isValid() || horaFim.isValid() ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy");
    if (ate < de)
        recusaValor(QStringLiteral("%1 termina em %2, antes de começar (%3).").arg(oQue, ate.toString(forma), de.toString(forma)));
}

// A blank card number is accepted, as the field may be left out. A filled one passes if either
// validator takes it, the definitive or the provisional, so it is reported when both reject it.
void DEzuvUDU::confereCNS(const QString& cns)
{
    const QString numero = cns.trimmed();
    if (!numero.isEmpty() && !ValidaCNSDefinitivo(numero) && !ValidaCNSProvisorio(numero))
        recusaValor(QStringLiteral("o campo numeroCNS tem o cartão %1, cujo dígito verificador não confere.").arg(numero));
}
