// The lines of "Procedimentos e Exames Realizados": one line per item, or one line for a
// run of like consecutive items that the chosen condensing joins. The line's handler
// walks the items over its run and steps back by one, so that the report's own advance
// starts the next line on the first item left out.
#include "billing/tiss_guides/xFicha_InternaTISS.h"


#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/Exact.h"

namespace {
namespace WS_UNIDADE {

// Unica and PacoteUnica print one item; the other three join a run through correLinha. The type is
// local to this unit, so correLinha receives it as an int and casts it back.
enum class TipoLinha { Unica, TudoCondensado, ItensCondensados, Pacote, PacoteUnica };

// The kind of a line by the mode, the condensing chosen and whether its first item may be
// condensed at all.
struct RegraLinha {
    bool pacote;
    CondensaResumo condensa;
    bool condensavel;
    TipoLinha tipo;
};
// The twelve rows cover every mix of mode, condensing and permission. In package mode only Sim
// with a condensable first item joins items; Tudo there still prints item by item.
constexpr RegraLinha kRegrasLinha[] = {
    {false, CondensaResumo::Tudo, true, TipoLinha::TudoCondensado},
    {false, CondensaResumo::Sim, true, TipoLinha::ItensCondensados},
    {false, CondensaResumo::Tudo, false, TipoLinha::Unica},
    {false, CondensaResumo::Sim, false, TipoLinha::Unica},
    {false, CondensaResumo::Nao, true, TipoLinha::Unica},
    {false, CondensaResumo::Nao, false, TipoLinha::Unica},
    {true, CondensaResumo::Sim, true, TipoLinha::Pacote},
    {true, CondensaResumo::Sim, false, TipoLinha::PacoteUnica},
    {true, CondensaResumo::Tudo, true, TipoLinha::PacoteUnica},
    {true, CondensaResumo::Tudo, false, TipoLinha::PacoteUnica},
    {true, CondensaResumo::Nao, true, TipoLinha::PacoteUnica},
    {true, CondensaResumo::Nao, false, TipoLinha::PacoteUnica},
};

// The first match wins and no combination appears twice, so the order of the rows does not matter.
// The final return serves only a value outside the table.
TipoLinha tipoDaLinha(bool pacote, CondensaResumo condensa, bool condensavel)
{
    for (const RegraLinha& r : kRegrasLinha)
        if (r.pacote == pacote && r.condensa == condensa && r.condensavel == condensavel)
            return r.tipo;
    return TipoLinha::Unica;
}

// The two codes treated as visits. For them the specialty matters: it can be added to the name,
// can split a run and can hide the line in package mode.
bool visita(const QString& codigo)
{
    return codigo == QStringLiteral("00020010") || codigo == QStringLiteral("10102019");
}

QString moeda(double v)
{
    return util::formatFloat(QStringLiteral("#,##0.00"), v);
}

// Most entries print as they are, but "Apto" becomes 200% and "+50%" becomes 150%. An unknown
// porte gives empty text, which the caller takes as "keep the layout's initial value".
QString acrescimoPeloPorte(const QString& porte)
{
    static const QHash<QString, QString> t{{QStringLiteral("70%"), QStringLiteral("70%")},
                                           {QStringLiteral("50%"), QStringLiteral("50%")},
                                           {QStringLiteral("30%"), QStringLiteral("30%")},
                                           {QStringLiteral("15%"), QStringLiteral("15%")},
                                           {QStringLiteral("Apto"), QStringLiteral("200%")},
                                           {QStringLiteral("+50%"), QStringLiteral("150%")},
                                           {QStringLiteral("75%"), QStringLiteral("75%")},
                                           {QStringLiteral("80%"), QStringLiteral("80%")}};
    return t.value(porte);
}

}  // namespace WS_UNIDADE
}  // namespace

// A blank code answers at once without a query. Codes not found are cached as nullopt as well, so
// a missing specialty costs one query per run and not one per line.
std::optional<TFicha_InternaTISS::Especialidade> TFicha_InternaTISS::especialidadePorCodigo(const QString& codesp)
{
    const QString c = codesp.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    if (auto it = especialidades_.constFind(c); it != especialidades_.constEnd())
        return *it;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODESP, NOME, CODIGOAMB FROM ESPECIALIDADE WHERE CODESP = :CODESP"));
    q.param(QStringLiteral("CODESP")).setValue(c);
    q.execute();
    std::optional<Especialidade> e;
    if (q.next()) {
        e = Especialidade{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
        q.close();
    }
    especialidades_.insert(c, e);
    return e;
}

// The specialty on the professional's own record, as against the one written on the item. The
// inner join means a professional without a matching specialty gives nullopt, and that is cached
// too.
std::optional<TFicha_InternaTISS::Especialidade> TFicha_InternaTISS::especialidadeDoProfissional(int medico)
{
    if (auto it = especialidadesMedico_.constFind(medico); it != especialidadesMedico_.constEnd())
        return *it;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 E.CODESP, E.NOME, E.CODIGOAMB FROM MEDICOS M\n"
                            "JOIN ESPECIALIDADE E ON E.CODESP = M.ESPECIAL WHERE M.A_MEDICOS = :MEDICO"));
    q.param(QStringLiteral("MEDICO")).setValue(medico);
    q.execute();
    std::optional<Especialidade> e;
    if (q.next()) {
        e = Especialidade{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
        q.close();
    }
    especialidadesMedico_.insert(medico, e);
    return e;
}

// Finds a service's row in a price table together with the TISS code of that table. Both joins
// must match, so a table without a TISS counterpart counts as not found; hits and misses are
// cached by table number and code.
std::optional<TFicha_InternaTISS::LinhaTabela> TFicha_InternaTISS::tabela(int numero, const QString& codigoamb)
{
    const auto chave = std::make_pair(numero, codigoamb);
    if (auto it = tabelas_.find(chave); it != tabelas_.end())
        return it->second;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 T.CODIGO, S.TABPADRAOTISS FROM SERVICOS S\n"
                            "JOIN TABELAHON H ON H.NUMERO = S.TABELA JOIN TISS15 T ON T.CODIGO = H.PADRAOTISS\n"
                            "WHERE S.TABELA = :TABELA AND S.A_CODAMB = :CODIGOAMB"));
    q.param(QStringLiteral("TABELA")).setValue(numero);
    q.param(QStringLiteral("CODIGOAMB")).setValue(codigoamb);
    q.execute();
    std::optional<LinhaTabela> t;
    if (q.next()) {
        t = LinhaTabela{q.value(0).toString().trimmed(), q.value(1).toString()};
        q.close();
    }
    tabelas_.emplace(chave, t);
    return t;
}

// The first source that answers wins: the item's own value, the item's table, the plan's
// TABPROCTISS, the plan's fee table and last its tax table. With none of them the box stays empty.
QString TFicha_InternaTISS::caixaTabela(const ItemResumo& item)
{
    // The test is for a null column and not for blank text, so an item with a blank value prints a
    // blank box and the search stops here.
    if (item.temTabPadraoTiss)
        return item.tabpadraotiss;
    if (const auto t = tabela(item.tabela, item.codigoamb)) {
        // Layouts with tabelaDoServico prefer the service's own value; when it is blank the code
        // of the table is used as in the other layouts.
        if (layout_.tabelaDoServico && !t->tabpadraotiss.trimmed().isEmpty())
            return t->tabpadraotiss.trimmed();
        return t->codigo;
    }
    const auto doPlano = tabela(plano_.tabhon, item.codigoamb);
    if (!plano_.tabproctiss.isNull())
        return plano_.tabproctiss.toString();
    if (doPlano)
        return doPlano->codigo;
    if (const auto taxa = tabela(plano_.tabtaxa, item.codigoamb))
        return taxa->codigo;
    return {};
}

// Codes with the fixed mask print from codigoamb1 and the others from codigoamb, each going
// through the TUSS name when ExibirCodNomeTUSS is on. The item's date goes into that lookup.
QString TFicha_InternaTISS::caixaCodigo(const ItemResumo& item)
{
    if (CodigoComMascaraFixa(item.codigoamb)) {
        QString codigo = item.codigoamb1;
        if (ExibirCodNomeTUSS)
            codigo = d_.ApelidoProcTUSS(codigo, QStringLiteral("C"), plano_.convenio, {}, item.data, {});
        // For plan type 22 with this parameter the raw codigoamb replaces whatever was chosen
        // above, a TUSS translation included.
        if (ValorParametro("ImpAuxTissINT") == QStringLiteral("S") && plano_.tipo == 22)
            codigo = item.codigoamb;
        return MascaraProcedimento(codigo);
    }
    // Codes of this family have no procedure code to print.
    if (item.codigoamb.startsWith(QStringLiteral("9989")))
        return {};
    if (ExibirCodNomeTUSS)
        return d_.MascaraCodAmb(
            d_.ApelidoProcTUSS(item.codigoamb, QStringLiteral("C"), plano_.convenio, {}, item.data, {}));
    return d_.MascaraCodAmb(apelidos_.ApelidoProc(d_, item.codigoamb));
}

// Reads the first item, settles the kind of line, lets correLinha walk the run when items are
// joined, then reads the item the cursor stopped on. Code and quantity rules come from the first
// item; date, name, table, surcharge and route come from the last, so a joined line shows the last
// item's date.
void TFicha_InternaTISS::SubDetServBeforePrint(report::Band& band)
{
    using namespace WS_UNIDADE;
    using report::px;
    db::DataSet& ds = *Inter3;
    w_Nome->caption.clear();
    // Must be read before correLinha moves the cursor, since it concerns the item the line starts
    // on. When page 1 reaches the last item and there are special materials, a break is asked for
    // after the line so that they find their page 2.
    const bool quebraDepois = pageNumber() == 1 && ds.recNo() == ds.recordCount() && temOPM_;
    bool imprime = true;
    const ItemResumo inicio = leItem();
    w_CodigoAmb->caption = caixaCodigo(inicio);
    const bool pacote = escolhas_.pacote;
    const bool anestFatura = ValorParametro("AnestFatura") == QStringLiteral("S");
    const bool pacoteOuDiaria = inicio.pacote1 == QStringLiteral("S") || inicio.pacote1 == QStringLiteral("D");
    Corrida corrida;
    int quantidade = 0;
    double valor = 0;
    TipoLinha tipo = TipoLinha::Unica;
    // Package mode prints only items marked S or D; outside it the test further down drops those
    // marked D. Each item marked D therefore shows in one mode only.
    if (pacote && !pacoteOuDiaria) {
        imprime = false;
    } else {
        // The codes are compared as text, which follows numeric order for codes of eight digits.
        // For plan type 3 an item 33010050 prints on its own line even when condensing is chosen.
        const bool condensavel = !(plano_.tipo == 3 && inicio.codigoamb >= QStringLiteral("33000000")
                                   && inicio.codigoamb <= QStringLiteral("34999999"));
        tipo = tipoDaLinha(pacote, escolhas_.condensa, condensavel);
        if (!pacote && inicio.pacote1 == QStringLiteral("D")) {
            imprime = false;
        } else if (tipo == TipoLinha::Unica) {
            quantidade = inicio.quantidade;
            // An item held as the professional's own fee counts nothing, in the line as in the totals.
            valor = inicio.cobrar == QStringLiteral("H") ? 0 : inicio.valor;
            // A single line fills corrida as well, because the film deduction at the end works
            // from it and not from valor.
            corrida = Corrida{quantidade, valor, inicio.filme, valor};
        } else if (tipo == TipoLinha::PacoteUnica) {
            quantidade = inicio.quantidade;
            // A fee held as the professional's own counts zero unless its porte is a reduced one,
            // in which case the value by porte is still shown.
            valor = inicio.cobrar == QStringLiteral("H") && !PorteReduz(inicio.porte)
                        ? 0
                        : ValorPeloPorte(inicio.porte, inicio.valor, inicio.codigoamb);
            corrida.valorUltimo = valor;
            // With a reduced porte corrida.quantidade stays 0. That zero sends the film deduction
            // below to its second branch, which works out the value from the item again.
            if (!PorteReduz(inicio.porte)) {
                corrida.quantidade = quantidade;
                corrida.valor = valor;
                corrida.filme = inicio.filme;
            }
        } else {
            corrida = correLinha(int(tipo), inicio, anestFatura);
            quantidade = corrida.quantidade;
            valor = corrida.valor;
        }
    }
    // After a joined run the cursor has moved, so the row must be read again; for a single line
    // this is the same item as inicio.
    const ItemResumo ultimo = leItem();
    if (imprime) {
        w_QuantidadeProc->caption = QString::number(quantidade);
        rr_ValorItem->caption = moeda(valor);
        // Joined visits in package mode are dropped in two cases: an anaesthetist's (specialty 57)
        // unless AnestFatura is S, and one whose professional's specialty carries the account's
        // PRINCIPAL code.
        if (tipo == TipoLinha::Pacote && visita(ultimo.codigoamb)) {
            const auto esp = especialidadeDoProfissional(ultimo.medico);
            const bool anestesista = (esp && esp->codesp == QStringLiteral("57")) || ultimo.codesp == QStringLiteral("57");
            if (anestesista && !anestFatura)
                imprime = false;
            else if (esp && esp->codigoamb == d_.CPS1->field(QStringLiteral("PRINCIPAL")).asString().trimmed())
                imprime = false;
        }
    }
    if (imprime) {
        // The test on quantity also guards the division. The unit price is that of the last item
        // and not the run's average: a last item of 300,00 for 2 prints 150,00. Package mode
        // starts from the value by porte.
        if (ultimo.cobrar == QStringLiteral("H") || ultimo.quantidade <= 0)
            w_Unitario1->caption = QStringLiteral("0,00");
        else
            w_Unitario1->caption = moeda((pacote ? corrida.valorUltimo : ultimo.valor) / ultimo.quantidade);
        const bool especialidadeNaVisita = plano_.especialidade == QStringLiteral("S") && visita(ultimo.codigoamb);
        QString nome = ultimo.nome;
        if (especialidadeNaVisita) {
            // The item's own specialty is preferred; package mode, or an item without one, falls
            // back to the professional's record.
            const auto esp = pacote || ultimo.codesp.isEmpty() ? especialidadeDoProfissional(ultimo.medico)
                                                               : especialidadePorCodigo(ultimo.codesp);
            if (esp)
                nome += QStringLiteral(" (") + esp->nome + QStringLiteral(")");
        }
        if (!pacote && ExibeProfissional)
            nome += (especialidadeNaVisita ? QStringLiteral(",") : QStringLiteral(", ")) + ultimo.nomeMedico;
        w_Nome->caption = nome;
    }
    // Types left unticked in the window, and the types of the other sections.
    for (int i = 0; i < kTiposConta - 1; ++i) {
        if (escolhas_.tipos[i])
            continue;
        // The box for H also governs types B and X, which have no letter test of their own here:
        // unticking it hides all three.
        const QString letra(LetraTipoConta(i));
        if (ultimo.tipo == letra
            || (letra == QStringLiteral("H") && (ultimo.tipo == QStringLiteral("B") || ultimo.tipo == QStringLiteral("X"))))
            imprime = false;
    }
    w_Tabela->caption = caixaTabela(ultimo);
    // Later rules override earlier ones: the layout's initial value, then the porte, then 200% for
    // plan type 4 with guide type 2. An item with DHE set to S skips all that and takes a figure
    // fixed by plan type.
    w_acrescimo->caption = layout_.acrescimoInicial;
    if (ultimo.dhe != QStringLiteral("S")) {
        const QString a = acrescimoPeloPorte(ultimo.porte);
        if (!a.isEmpty())
            w_acrescimo->caption = a;
        if (plano_.tipo == 4 && Inter2->field(QStringLiteral("TIPOGUIA")).asString().trimmed() == QStringLiteral("2"))
            w_acrescimo->caption = QStringLiteral("200%");
    } else {
        w_acrescimo->caption = plano_.tipo == 32  ? QStringLiteral("1,3")
                               : plano_.tipo == 3 ? QStringLiteral("130%")
                                                  : QStringLiteral("30%");
    }
    static const QStringList outrasSecoes{QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("N"),
                                          QStringLiteral("A")};
    if (outrasSecoes.contains(ultimo.tipo))
        imprime = false;
    // A line that must not print is shrunk to nothing and its labels disabled; its items have
    // still been walked, so the report goes on from the right place.
    band.height = imprime ? px(15) : 0;
    for (report::Label* l : {QRDBText27, QRDBText11, QRDBText13, w_Tabela, w_CodigoAmb, w_Nome, w_QuantidadeProc, w_Via,
                             QRDBText16, w_acrescimo, w_Unitario1, rr_ValorItem})
        l->enabled = imprime;
    QRDBText27->caption = ultimo.data.isValid() ? ultimo.data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    QRDBText11->caption = ultimo.hora.isValid() ? ultimo.hora.time().toString(QStringLiteral("hh:mm")) : QString();
    // MOSTRAHORAFIM is worked out by Inter3CalcFields for the row the cursor is on, which is the
    // same row ultimo was read from.
    QRDBText13->caption = ds.field(QStringLiteral("MOSTRAHORAFIM")).asString();
    QRDBText16->caption = ultimo.tecnica;
    // The request is cleared for every line first, so only the line that qualifies can leave it
    // on.
    PulaPagina->forceNewPage = false;
    PulaPagina->enabled = false;
    if (quebraDepois) {
        PulaPagina->forceNewPage = true;
        PulaPagina->enabled = true;
    }
    // The porte is tested together with the numeric via and M is tested first: porte 50% with via
    // 3 prints M. The other layouts look at the porte alone.
    if (layout_.viaDaColuna)
        w_Via->caption = ultimo.porte == QStringLiteral("50%") || ultimo.via == 2   ? QStringLiteral("M")
                         : ultimo.porte == QStringLiteral("70%") || ultimo.via == 3 ? QStringLiteral("D")
                                                                                     : QStringLiteral("U");
    else
        w_Via->caption = ultimo.porte == QStringLiteral("50%")   ? QStringLiteral("M")
                         : ultimo.porte == QStringLiteral("70%") ? QStringLiteral("D")
                                                                 : QStringLiteral("U");
    if (plano_.tipo == 25 && !ValorParametro("FilmeMediservice").isEmpty()) {
        const auto zero = [](double v) { return util::formatFloat(QStringLiteral("0.00"), v); };
        if (corrida.quantidade != 0) {
            // The film share is taken off the line here and given to materials in the footer. A
            // run worth 300 with 60 of films and quantity 2 shows 240 and a unit price of 120.
            TotalFilmes += corrida.filme;
            const double liquido = corrida.valor - corrida.filme;
            rr_ValorItem->caption = zero(liquido);
            w_Unitario1->caption = zero(liquido / corrida.quantidade);
        } else {
            // Reached when no quantity was gathered, as for a package item with a reduced porte.
            // The amounts come from the last item, with its own guard against a zero quantity.
            TotalFilmes += ultimo.filme;
            // In package mode the line's value is the porte's, as the totals count it.
            const double base = pacote ? ValorPeloPorte(ultimo.porte, ultimo.valor, ultimo.codigoamb) : ultimo.valor;
            const double liquido = base - ultimo.filme;
            rr_ValorItem->caption = zero(liquido);
            w_Unitario1->caption = ultimo.quantidade == 0 ? QStringLiteral("0,00") : zero(liquido / ultimo.quantidade);
        }
    }
}

// Adds up items from the current one for as long as they belong to the run. When a stranger is met
// the cursor goes back one row; when the items end it stays at the end. The caller must pass the
// item the cursor is on as inicio.
TFicha_InternaTISS::Corrida TFicha_InternaTISS::correLinha(int tipoLinha, const ItemResumo& inicio, bool anestFatura)
{
    using namespace WS_UNIDADE;
    const auto tipo = TipoLinha(tipoLinha);
    db::DataSet& ds = *Inter3;
    // These members hold what a following item must match. UltimoProfissional is set only for
    // ItensCondensados, the one kind that compares it.
    UltimoCodigo = inicio.codigoamb;
    UltimoCodigoAlt = inicio.codigoamb1;
    UltimoDHE = inicio.dhe;
    UltimoUnitario = inicio.unitario();
    const bool itens = tipo == TipoLinha::ItensCondensados;
    if (itens)
        UltimoProfissional = inicio.medico;
    // Read per plan, under a section made of CONVENIO and the plan's number, such as CONVENIO12,
    // and only when condensing item by item.
    const bool naoCondensaFisio = itens
                                  && BuscaParametroSistema(QStringLiteral("CONVENIO") + QString::number(plano_.convenio),
                                                           QStringLiteral("NaoCondensaFisioterapia"))
                                         == QStringLiteral("S");
    // The specialty a following row must share with the first.
    auto doProfissional = [this](int medico) {
        const auto e = especialidadeDoProfissional(medico);
        return e ? e->codesp : QString();
    };
    // Takes the specialty written on the item first and the professional's second; nullopt means
    // that neither is known.
    auto daLinha = [this](const ItemResumo& r) -> std::optional<QString> {
        if (const auto e = especialidadePorCodigo(r.codesp))
            return e->codesp;
        if (const auto e = especialidadeDoProfissional(r.medico))
            return e->codesp;
        return std::nullopt;
    };
    QString especialidadeInicio;
    if (itens)
        especialidadeInicio = daLinha(inicio).value_or(QStringLiteral("0000"));
    else {
        // A first item without a specialty gets "0000", while a following one without it gives
        // empty text. The two do not match, so where specialty is compared such items are not
        // joined.
        especialidadeInicio = doProfissional(inicio.medico);
        if (especialidadeInicio.isEmpty())
            especialidadeInicio = QStringLiteral("0000");
    }
    Corrida c;
    bool primeira = true;
    while (!ds.eof()) {
        // The first item belongs without any test, so every call takes in at least one item and
        // the report cannot stall.
        const ItemResumo r = primeira ? inicio : leItem();
        bool pertence = primeira;
        // Code, DHE, alternative code and unit price must all agree with the first item. Prices
        // are compared in cents so that tiny differences from floating-point division do not split
        // a run.
        if (!primeira && r.codigoamb == UltimoCodigo && r.dhe == UltimoDHE && r.codigoamb1 == UltimoCodigoAlt
            && util::Currency::cents(r.unitario()) == util::Currency::cents(UltimoUnitario)) {
            switch (tipo) {
            case TipoLinha::TudoCondensado:
                // Everything alike is joined whoever did it; only visits must also share the
                // specialty.
                pertence = !visita(r.codigoamb) || doProfissional(r.medico) == especialidadeInicio;
                break;
            case TipoLinha::ItensCondensados:
                if (r.medico == UltimoProfissional) {
                    const auto e = daLinha(r);
                    // With neither specialty known it cannot be told whether the item belongs, so
                    // the user is told which professional to complete and the exception ends the
                    // walk.
                    if (!e) {
                        ui::Dialogs::error(QStringLiteral("Favor informar a especialidade o Profissional nº: ")
                                           + QString::number(r.medico));
                        throw db::Abort();
                    }
                    pertence = *e == especialidadeInicio;
                }
                break;
            default:
                pertence = doProfissional(r.medico) == especialidadeInicio;
                break;
            }
        }
        if (!pertence) {
            // With three like items and a fourth that differs, the cursor has reached the fourth
            // and returns to the third. The caller reads the third for its columns, and the
            // report's advance then lands on the fourth.
            ds.prior();
            UltimoCodigo.clear();
            return c;
        }
        if (tipo == TipoLinha::Pacote) {
            // An anaesthetist's item that is not billed is walked over but adds nothing, so
            // valorUltimo remains that of the last item counted.
            if (!(r.codesp == QStringLiteral("57") && !anestFatura)) {
                c.valorUltimo = ValorPeloPorte(r.porte, r.valor, r.codigoamb);
                c.valor += c.valorUltimo;
                c.quantidade += r.quantidade;
            }
        } else {
            // A fee held as the professional's own keeps its quantity and films in the line; only
            // its value is left out.
            if (!(itens && r.cobrar == QStringLiteral("H")))
                c.valor += r.valor;
            c.quantidade += r.quantidade;
            c.filme += r.filme;
        }
        primeira = false;
        ds.next();
        if (ds.eof())
            break;
        if (itens) {
            // Looks ahead at the row the next turn will test, without moving the cursor.
            const ItemResumo a = leItem();
            const bool honorarioAParte = a.tipo == QStringLiteral("H")
                                         && (ExibeProfissional || plano_.especialidade == QStringLiteral("S"));
            // Taking over the next item's professional makes the comparison at the top of the loop
            // pass, so a change of professional does not split a run. Visits, and fees when names
            // or specialties are printed, skip this and must have the same professional.
            if (!visita(a.codigoamb) && !honorarioAParte)
                UltimoProfissional = a.medico;
            // Physiotherapy of such a plan prints an item a line.
            if (a.tipo == QStringLiteral("S") && naoCondensaFisio)
                UltimoCodigo.clear();
        }
    }
    return c;
}
