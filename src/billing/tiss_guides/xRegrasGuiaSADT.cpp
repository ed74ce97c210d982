/*
 * Decides what an SP/SADT guide prints for an item: its total, codes, factors, letters and
 * credential. The functions keep no state between calls and mostly turn trimmed database text into
 * a label or a group, with a default for values they don't know. Two of them reach outside:
 * LeChavesHonorarios reads the installation's parameters, and CredencialBradesco asks for them
 * through the function its caller passes. Codes are text throughout, so ranges are compared
 * character by character and not as numbers.
 */
#include "billing/tiss_guides/xRegrasGuiaSADT.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "core/xParametros.h"

namespace {
namespace WS_UNIDADE {

// Holds the attendance by reference, so it must not outlive the object it was built from. The
// codes are compared as they come, without trimming.
struct Condicao {
    const AtendimentoCredencial& a;
    bool um(std::initializer_list<const char*> codigos) const
    {
        for (const char* c : codigos)
            if (a.item == QLatin1String(c))
                return true;
        return false;
    }
    bool entre(const char* de, const char* ate) const
    {
        // Both ends are included. Text order equals number order only for codes of the same
        // length: "2510015", with seven digits, still falls between "25000000" and "25999999",
        // because its third character decides.
        return !a.item.isEmpty() && a.item >= QLatin1String(de) && a.item <= QLatin1String(ate);
    }
};

// One row of the table: a parameter name and the test that allows its value. The tests capture
// nothing, which lets them be plain function pointers in a constexpr table.
struct Credencial {
    const char* parametro;
    bool (*aplica)(const Condicao& c, LayoutSADT layout);
};

// In their order: the first whose parameter has a value and whose condition holds.
constexpr Credencial kCredenciais[] = {
    {"bradescosadt",
     [](const Condicao& c, LayoutSADT l) {
         // Tests the principal code, not the item. The same parameter has a second row further
         // down that tests a range of item codes.
         return c.a.principal == QLatin1String(l == LayoutSADT::Tiss030001 ? "10101012" : "00010014");
     }},
    {"bradescoemergencia", [](const Condicao& c, LayoutSADT) { return c.a.tipo == 2; }},
    {"bradescoexame", [](const Condicao& c, LayoutSADT) { return c.um({"20010010", "22010025"}); }},
    {"bradescolitotripsia", [](const Condicao& c, LayoutSADT) { return c.um({"56030460"}) && c.a.tipo == 1; }},
    {"bradescopreventivo", [](const Condicao& c, LayoutSADT) { return c.um({"21010056", "21010145"}); }},
    {"bradescocooperado", [](const Condicao& c, LayoutSADT) { return c.a.cobrar == QLatin1String("N"); }},
    {"bradescofisioterapia", [](const Condicao& c, LayoutSADT) { return c.entre("25000000", "25999999"); }},
    {"bradescoendoscopia",
     [](const Condicao& c, LayoutSADT) { return c.entre("24010014", "24050091") || c.entre("23010010", "23020326"); }},
    {"bradescolaboratorio", [](const Condicao& c, LayoutSADT) { return c.entre("28000000", "28999999"); }},
    {"bradescoacupuntura",
     [](const Condicao& c, LayoutSADT) { return c.entre("25100157", "25100165") && c.a.tipo == 1; }},
    {"bradescoremocao", [](const Condicao& c, LayoutSADT) { return c.um({"00040037"}) && c.a.tipo == 1; }},
    {"bradescocardiologia", [](const Condicao& c, LayoutSADT) { return c.entre("20010028", "20030053"); }},
    {"bradescoanatomia", [](const Condicao& c, LayoutSADT) { return c.entre("21010013", "21010340"); }},
    {"bradescosadt", [](const Condicao& c, LayoutSADT) { return c.entre("20010010", "22020012"); }},
    {"bradescomamografia",
     [](const Condicao& c, LayoutSADT) { return c.um({"32080050", "32080131", "32110014", "32110030"}); }},
    {"bradescousg", [](const Condicao& c, LayoutSADT) { return c.entre("33010013", "33800014"); }},
    {"bradescopuncao", [](const Condicao& c, LayoutSADT) { return c.um({"32130040"}); }},
    {"bradescoColposcopia", [](const Condicao& c, LayoutSADT) { return c.um({"45010021"}); }},
    {"bradescoGinecoObst", [](const Condicao& c, LayoutSADT) { return c.entre("45010013", "45090012"); }},
    {"bradescoGinecoObstNovo", [](const Condicao& c, LayoutSADT) { return c.entre("40808033", "40901319"); }},
    {"bradescoUrologia", [](const Condicao& c, LayoutSADT) { return c.entre("56010010", "56130031"); }},
    {"bradescoAngiologia", [](const Condicao& c, LayoutSADT) { return c.entre("39010015", "39130177"); }},
    {"bradescorx", [](const Condicao& c, LayoutSADT) { return c.entre("32000000", "32999999"); }},
    {"bradescoTomografia", [](const Condicao& c, LayoutSADT) { return c.entre("34000000", "34010149"); }},
};

// The CPS2 columns the attendance record may sort its items by.
const QStringList& colunasOrdenaveis()
{
    // The names are in upper case because OrdemItensSADT raises the line to upper case before it
    // looks here. A new sortable column must be added in that form.
    static const QStringList c{
        QStringLiteral("INDICE"),     QStringLiteral("DATA"),          QStringLiteral("HORA"),
        QStringLiteral("DATASAIDA"),  QStringLiteral("HORASAIDA"),     QStringLiteral("CODIGOAMB"),
        QStringLiteral("CODIGOAMB1"), QStringLiteral("CODIGOSERV"),    QStringLiteral("QUANTIDADE"),
        QStringLiteral("VALOR"),      QStringLiteral("GLOSA"),         QStringLiteral("LIQUIDO"),
        QStringLiteral("A_MEDICOS"),  QStringLiteral("COBRAR"),        QStringLiteral("VIA"),
        QStringLiteral("DHE"),        QStringLiteral("SENHA"),         QStringLiteral("ESPECIALIDADE"),
        QStringLiteral("A_FILME"),    QStringLiteral("GRAUPARTICIPACAO"), QStringLiteral("TECNICA"),
        QStringLiteral("REPRESENTA"), QStringLiteral("A_SITUACAO"),    QStringLiteral("A_QUANTIDA"),
    };
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

DespesaSADT DespesaDoTipo(const QString& aTipo)
{
    // Lower case and padding are accepted. An empty or unknown type ends as Procedimentos, and so
    // also gets an execution line through ImprimeLinhaSADT.
    const QString t = aTipo.trimmed().toUpper();
    if (t == QLatin1String("T") || t == QLatin1String("A"))
        return DespesaSADT::TaxasAlugueis;
    if (t == QLatin1String("G") || t == QLatin1String("N"))
        return DespesaSADT::Gases;
    if (t == QLatin1String("D"))
        return DespesaSADT::Diarias;
    return DespesaSADT::Procedimentos;
}

GrupoMatMedSADT GrupoMatMedDoCodigo(LayoutSADT layout, const QString& codamb)
{
    const QString c = codamb.trimmed();
    if (c == QLatin1String("72140011") || c == QLatin1String("72000002"))
        return GrupoMatMedSADT::Medicamentos;
    if (layout == LayoutSADT::Tiss030001
        && (c == QLatin1String("72000000") || c == QLatin1String("72000008") || c == QLatin1String("72000009")))
        return GrupoMatMedSADT::Opme;
    return GrupoMatMedSADT::Materiais;
}

QString CodigoMatMedCassi(int tipoConvenio, const QString& codigo, bool tiss3, bool cassi9)
{
    // For kind 5, "0123" becomes "10123" in TISS 3, and "1.0123" or "0123" in the older layouts
    // depending on the switch.
    if (tipoConvenio != 5 || !codigo.startsWith(QLatin1Char('0')))
        return codigo;
    if (tiss3)
        return QStringLiteral("1") + codigo;
    return cassi9 ? QStringLiteral("1.") + codigo : codigo;
}

QString FatorReducaoSADT(LayoutSADT layout, int tipoConvenio, const QString& dhe, const QString& via,
                         bool calculoViaAcessoCbhpm)
{
    // Kind 32 takes factors with a decimal comma where the other kinds take percentages.
    const bool decimal = tipoConvenio == 32;
    // Special hours win over the access route: with "S" and route "2", kind 3 gives "130%" and the
    // 50 % of the route is never looked at.
    if (dhe.trimmed() == QLatin1String("S")) {
        if (tipoConvenio == 32 || tipoConvenio == 4)
            return QStringLiteral("1,3");
        return tipoConvenio == 3 ? QStringLiteral("130%") : QStringLiteral("30%");
    }
    const QString v = via.trimmed();
    if (v == QLatin1String("1")) {
        // For example, kind 1 in the older layout leaves route "1" empty without the switch and
        // prints "70%" with it, while kind 32 prints "0,7" either way.
        if (layout == LayoutSADT::Antigo && !decimal && !calculoViaAcessoCbhpm)
            return {};
        return decimal ? QStringLiteral("0,7") : QStringLiteral("70%");
    }
    if (v == QLatin1String("4"))
        return decimal ? QStringLiteral("0,8") : QStringLiteral("80%");
    if (v == QLatin1String("2") || v == QLatin1String("3"))
        return decimal ? QStringLiteral("0,5") : QStringLiteral("50%");
    // Other routes, "0" and "5" among them, have no factor here.
    return {};
}

QString LetraViaAcesso(const QString& via, bool naoMostraVia)
{
    if (naoMostraVia)
        return {};
    const QString v = via.trimmed();
    if (v == QLatin1String("0"))
        return QStringLiteral("U");
    if (v == QLatin1String("2"))
        return QStringLiteral("M");
    if (v == QLatin1String("1") || v == QLatin1String("3") || v == QLatin1String("4") || v == QLatin1String("5"))
        return QStringLiteral("D");
    return {};
}

QString ConselhoSolicitante(const QString& solTipo)
{
    static const struct {
        const char* conselho;
        std::initializer_list<const char*> tipos;
    } tabela[] = {
        {"CRM", {"01", "13", "16", "25"}},
        {"CRO", {"02", "17"}},
        {"CREFITO", {"03"}},
        {"CRP", {"04", "35"}},
        {"CRF", {"05"}},
        {"CFF", {"07", "08", "10", "12", "21"}},
        {"CRB", {"11"}},
        {"CRN", {"36"}},
        {"CRBM", {"37"}},
    };
    // The types are two-character texts, so "17" gives CRO, but "1" doesn't match "01" and falls
    // to the default CRM.
    const QString t = solTipo.trimmed();
    for (const auto& linha : tabela)
        for (const char* tipo : linha.tipos)
            if (t == QLatin1String(tipo))
                return QString::fromLatin1(linha.conselho);
    return QStringLiteral("CRM");
}

bool ConsultaCamed(const QString& codigoamb, const QString& aTipo)
{
    const QString c = codigoamb.trimmed();
    // The type letter is compared in upper case only, unlike in DespesaDoTipo.
    if (c == QLatin1String("10101012") || aTipo.trimmed() == QLatin1String("B"))
        return true;
    // Compared as text, which suits eight-digit codes: "80012345" is inside, "20010010" is not.
    return (c >= QLatin1String("80000000") && c <= QLatin1String("89999999"))
           || (c >= QLatin1String("10000000") && c <= QLatin1String("19999999"));
}

bool CodigoConsultaSADT(const QString& codigoamb)
{
    const QString c = codigoamb.trimmed();
    return c == QLatin1String("00010014") || c == QLatin1String("10101012") || c == QLatin1String("10101020")
           || c == QLatin1String("10101039");
}

QString CredencialBradesco(LayoutSADT layout, const AtendimentoCredencial& atendimento,
                           const std::function<QString(const QString&)>& parametro)
{
    using namespace WS_UNIDADE;
    const Condicao condicao{atendimento};
    for (const Credencial& c : kCredenciais) {
        // The parameter is asked for before the condition is tested, so the function passed in
        // runs once per row until a row wins. An empty value lets the search go on: item
        // "20010010" meets "bradescoexame" first, but with that parameter empty it can still reach
        // the later "bradescosadt" row.
        const QString valor = parametro(QString::fromLatin1(c.parametro));
        if (!valor.isEmpty() && c.aplica(condicao, layout))
            return valor;
    }
    return {};
}

bool HorarioNormalConsulta(const HorarioEspecial& horario, const QDate& data, const QTime& hora)
{
    // Without a valid date and time the consultation never counts as normal hours.
    if (!hora.isValid() || !data.isValid())
        return false;
    const int dia = data.dayOfWeek();
    if (dia == Qt::Sunday)
        return false;
    // This only takes hours away: a Saturday before SABADO1 must still pass the window below. With
    // no SABADO1, Saturday follows the weekday window.
    if (dia == Qt::Saturday && horario.sabado1.isValid() && hora >= horario.sabado1)
        return false;
    // NORMAL2 is the lower bound and NORMAL1 the upper. With 07:00, 19:00 and SABADO1 at 12:00, a
    // weekday at 19:00 is normal, Saturday 11:59 is normal and Saturday 12:00 is not. A missing
    // bound gives false.
    return horario.normal2.isValid() && horario.normal1.isValid() && hora >= horario.normal2 && hora <= horario.normal1;
}

ChavesHonorarios LeChavesHonorarios()
{
    auto liga = [](const char* chave) {
        QString v;
        BuscaParametro(QString::fromLatin1(chave), v);
        return v.trimmed().toUpper() == QLatin1String("S");
    };
    // The values fill the struct by position, so this order must follow its members: retidos, then
    // zerados.
    return {liga("InstHonorariosRetidos"), liga("InstHonorariosZerados")};
}

bool ContaNoTotalProcedimentos(const ChavesHonorarios& chaves, int tipoConvenio, const QString& cobrar)
{
    const QString c = cobrar.trimmed().toUpper();
    // Only plan kind 3 is affected here, for both "H" and "C".
    if (chaves.zerados && tipoConvenio == 3 && (c == QLatin1String("H") || c == QLatin1String("C")))
        return false;
    // Held fees also cover kind 27, but leave "C" in the total: with only this switch on, kind 27
    // drops "H" and keeps "C".
    if (chaves.retidos && (tipoConvenio == 3 || tipoConvenio == 27) && c == QLatin1String("H"))
        return false;
    return true;
}

QString OrdemItensSADT(const QString& linhaOrdemRegistro)
{
    using namespace WS_UNIDADE;
    // Spacing and case are evened out first, so " order by  cps2.valor " is recognised as "ORDER
    // BY CPS2.VALOR".
    const QString l = linhaOrdemRegistro.simplified().toUpper();
    if (l == QLatin1String("ORDER BY SERVICOS.A_NOME"))
        return QStringLiteral("ORDER BY SERVICOS.A_NOME");
    if (l == QLatin1String("ORDER BY MEDICOS.A_NOME"))
        return QStringLiteral("ORDER BY MEDICOS.A_NOME");
    if (l == QLatin1String("ORDER BY CPS2.DATA, CPS2.HORA"))
        return QStringLiteral("ORDER BY CPS2.DATA, CPS2.HORA");
    // Anchored at both ends: a line with anything after the column, such as "ORDER BY CPS2.VALOR
    // DESC", doesn't match and gets the default order.
    static const QRegularExpression coluna(QStringLiteral("^ORDER BY CPS2\\.([A-Z0-9_]+)$"));
    const auto m = coluna.match(l);
    // The name must also be on the list. The result is therefore built from fixed texts and listed
    // names, and no free text from the record's line gets into the query.
    if (m.hasMatch() && colunasOrdenaveis().contains(m.captured(1)))
        return QStringLiteral("ORDER BY CPS2.") + m.captured(1);
    return QStringLiteral("ORDER BY CPS2.INDICE");
}
