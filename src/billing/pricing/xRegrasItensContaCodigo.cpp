// The procedure code of an account item: found in the plan's fee tables, checked against
// the plan's, the patient's and the professional's restrictions, described and priced.
#include <QDate>

#include "data/xAcessos.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/pricing/xGuardasConta.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "core/globalpac.h"
#include "core/xParametros.h"

namespace {

// Validates a procedure code typed into an account item and fills the item from it.
// CPS2CODIGOAMBValidate drives the sequence: guards on the account, the catalogue lookup, SUS and
// patient limits, repeated items, plan and emergency rules, then the price and the last
// restrictions. The lookup's result travels in a Busca, while the item, the account and the plan
// are read from and written to the shared data module. A step that rejects the code ends in
// recusa, which throws, so later steps can rely on the earlier ones having passed. Several steps
// write COBRAR, so their order decides its final value.
const QString kCodigoAMB = QStringLiteral("CODIGOAMB");

// Codes that validation accepts without lookup, checks or pricing, once the account guards have
// passed.
bool ehCompanheiro(const QString& codigo)
{
    return codigo == QLatin1String("17120000") || codigo == QLatin1String("17120012")
           || codigo == QLatin1String("17120020") || codigo == QLatin1String("17120039");
}

// Any answer other than Yes counts as a No.
bool pergunta(const QString& texto)
{
    return ui::Dialogs::message(ui::Information, texto, {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes;
}

// Rows inactive for the user: "N" always, "P" (packages only) unless the user may post packages.
enum class Ativos { Todos, SemInativos, SemInativosNemPacotes };

// One catalogue search: the code in the given tables, with the active-row and SUS-group rules.
QString textoBusca(bool mista, Ativos ativos, bool porGrupo)
{
    // The caller must bind what the chosen text names: CONVENIO, DATA, TIPO and C for the mixed
    // table, or C, T1 and T2 for the catalogue, plus G when porGrupo is set.
    QString sql = mista ? QStringLiteral("SELECT FIRST 1 * FROM SERVICOSCONVENIO(:CONVENIO, :DATA, :TIPO) WHERE A_CODAMB = :C")
                        : QStringLiteral("SELECT FIRST 1 * FROM SERVICOS WHERE A_CODAMB = :C AND TABELA IN (:T1, :T2)");
    // The explicit IS NULL keeps rows with no ATIVO value: in SQL, NULL <> 'N' is not true, so the
    // comparison alone would drop them.
    if (ativos == Ativos::SemInativos)
        sql += QStringLiteral(" AND (ATIVO IS NULL OR ATIVO <> 'N')");
    else if (ativos == Ativos::SemInativosNemPacotes)
        sql += QStringLiteral(" AND (ATIVO IS NULL OR ATIVO NOT IN ('N', 'P'))");
    if (porGrupo)
        sql += QStringLiteral(" AND GRUPOSUS = :G");
    return sql;
}

}  // namespace

// Runs while the field is being set. A refusal leaves through an exception, so the steps are
// ordered with the checks on the account first and the pricing after the row is known. Fields
// already written by earlier steps are not restored here.
void TRegrasItensConta::CPS2CODIGOAMBValidate(db::Field& f)
{
    db::DataSet& cps1 = *d.CPS1;
    db::DataSet& cps2 = *d.CPS2;
    const QString codigo = f.asString().trimmed();

    if (codigo.isEmpty())
        recusa();
    // A nonzero FATURA closes the account to code changes, companion codes included, since this
    // test precedes their exit.
    if (cps1.field(QStringLiteral("FATURA")).asInteger() != 0) {
        conta::AvisaContaEnviada();
        recusa();
    }

    // The plan as stored now, and its fee tables for this item.
    db::DataSet& convenio = *d.Convenio;
    // Reopening re-reads the plan and loses the cursor position, hence the locate. It must precede
    // BuscarTabela and the steps below, which read the current plan row.
    convenio.close();
    convenio.open();
    convenio.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).asInteger());
    d.BuscarTabela();

    // Applies to edits of an item that already has a SENHA; a new item passes even on such a plan.
    if (cps2.state() == db::State::Edit && convenio.field(QStringLiteral("MEDICINET")).asString() == QLatin1String("S")
        && !cps2.field(QStringLiteral("SENHA")).asString().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Você não tem permissao para Modificar esse item após Autorizacao "
                                                "on-line\rVocê poderá apagá-lo mediante estorno"));
        recusa();
    }

    // The companion items carry the value their poster sets.
    if (ehCompanheiro(codigo))
        return;

    // Reset after the companion exit, so validating a companion code leaves this value as it was.
    LancamentosPendentes.ValorContaTipo7 = 0;
    Busca b;
    // The result is gathered in a local Busca, so a code refused in these checks leaves busca_
    // with the previous row.
    procuraServico(codigo, b);
    verificaLimitesSUS(codigo, b);
    verificaPaciente(b);

    const TLinha& s = b.servico;
    cps2.field(QStringLiteral("CODIGOSERV")).setAsInteger(s.inteiro("CODIGOSERV"));
    d.materiallab = s.texto("MSGMATERIAL");
    const int matColeta = s.inteiro("MATCOLETA");
    // The material name is looked up when the LABORATORIO flag is "S" and the row names a
    // material; it is cut to 30 characters.
    if (d.Vendedor->field(QStringLiteral("LABORATORIO")).asString() == QLatin1String("S") && matColeta != 0) {
        const TLinha material =
            sql_.linha(QStringLiteral("SELECT NOME FROM MATCOLETA WHERE INDICE = :I"), {{"I", matColeta}});
        if (material.existe())
            cps2.field(QStringLiteral("MATERIAL")).setAsString(material.texto("NOME").left(30));
    }
    if (ValorParametro("LancaEspecProcedimento") == QLatin1String("S") && !s.vazio("CODESP"))
        cps2.field(QStringLiteral("ESPECIALIDADE")).setAsString(s.texto("CODESP").trimmed());
    if (!s.vazio("GRAUPARTICIPACAO"))
        cps2.field(QStringLiteral("GRAUPARTICIPACAO")).setAsString(s.texto("GRAUPARTICIPACAO"));

    // Comes before pricing because it may change the item's VIA.
    verificaRepetidos(codigo, b);

    const int tipoConvenio = convenio.field(QStringLiteral("FROMCONVENIO")).asInteger();
    // Either the plan's name or its type 10 marks it as SUS; such items get a film amount of zero.
    const bool sus = convenio.field(QStringLiteral("A_NOME")).asString().trimmed() == QLatin1String("SUS")
                     || tipoConvenio == 10;
    db::Field& filme = cps2.field(QStringLiteral("A_FILME"));
    // The row's film quantity times the value from valorFilme, taken to cents: 0.35 of film at
    // 21.00 gives 7.35.
    if (!sus && !s.vazio("A_FILME"))
        filme.setAsFloat(util::Currency::cents(s.exato("A_FILME") * valorFilme(codigo)).toDouble());
    else
        filme.setAsFloat(0);
    // Both copies are read back from the field after it is set, so they hold what the item holds.
    d.w_FilmeAnt = filme.asFloat();
    d.rw_Filme = filme.asFloat();

    // The emergency rule runs second so that its COBRAR wins: if the plan's rule sets "B" and the
    // emergency one says "S", the item ends up with "S".
    aplicaRegrasConvenio(codigo);
    aplicaRegrasEmergencia(codigo);

    moeda_ = moedaDoItem(codigo, b);
    // This is a notice; the code is still accepted and priced.
    if (s.texto("AUTORIZACAO") == QLatin1String("S"))
        ui::Dialogs::warning(QStringLiteral("Procedimento necessita de Autorização Prévia \rdo Convênio: ")
                             + convenio.field(QStringLiteral("A_NOME")).asString());

    // Stored before the price is computed, because CalcValorCBH without arguments takes its
    // catalogue row from this member.
    busca_ = b;
    calculaValor(codigo, b);
    // Written after the plan and emergency rules, so a TIPOPROC of "E" overrides the COBRAR they
    // chose.
    if (s.texto("TIPOPROC") == QLatin1String("E"))
        cps2.field(QStringLiteral("COBRAR")).setAsString(QStringLiteral("N"));

    // May replace or clear the item's professional, so it goes before ajustaValor, which then sees
    // the professional that stays on the item.
    verificaRestricaoProfissional(codigo);
    ajustaValor(codigo, b);

    // The last write to COBRAR in this sequence: on an emergency attendance of a plan with
    // PACOTEEMG, it overrides the rules above.
    if (ValorParametro("CobrarSomentePacote") == QLatin1String("S")
        && convenio.field(QStringLiteral("PACOTEEMG")).asString() == QLatin1String("S") && tipoAtendimento() == 2)
        cps2.field(QStringLiteral("COBRAR")).setAsString(QStringLiteral("N"));

    verificaPlanoProduto(codigo);
}

// Finds the row to price in up to four places: the procedure tables, the plan's mixed table if it
// has one, the fee table, and the procedure table again. Each later search overwrites b.servico,
// and b.tipo records whether the row counts as a procedure or a fee. It returns with a row in
// b.servico or refuses the code.
void TRegrasItensConta::procuraServico(const QString& codigo, Busca& b)
{
    db::DataSet& cps1 = *d.CPS1;
    db::DataSet& cps2 = *d.CPS2;
    db::DataSet& convenio = *d.Convenio;
    const int tipo = tipoAtendimento();
    const bool inserindo = cps2.state() == db::State::Insert;

    // The professional's own table, when his rule for this plan covers the attendance type.
    int medico = 0;
    int plano = 0;
    // Type 3 takes the professional and plan from the Inter datasets if both are open. Otherwise
    // the item's own professional is used, or the account's MEDRESP when the item has none.
    if (tipo == 3 && d.Inter3->active() && d.Inter2->active()) {
        medico = d.Inter3->field(QStringLiteral("A_MEDICOS")).asInteger();
        plano = d.Inter2->field(QStringLiteral("CONVENIO")).asInteger();
    } else {
        medico = cps2.field(QStringLiteral("A_MEDICOS")).asInteger();
        if (medico == 0)
            medico = cps1.field(QStringLiteral("MEDRESP")).asInteger();
        plano = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    }
    // Both parameters start equal, so the IN list searches a single table until a professional's
    // rule separates them.
    int tabela1 = d.TabProc;
    int tabela2 = d.TabProc;
    const TLinha regra = sql_.linha(QStringLiteral("SELECT FIRST 1 AMB, EME, INTER, TABELA FROM DEFPROF4 "
                                                   "WHERE A_MEDICOS = :M AND CONVENIO = :C AND TABELA <> 0"),
                                    {{"M", medico}, {"C", plano}});
    if (regra.existe()) {
        // An attendance type outside 1 to 3 has no flag column, so the professional's table is not
        // used for it.
        const char* flag = tipo == 1 ? "AMB" : tipo == 2 ? "EME" : tipo == 3 ? "INTER" : nullptr;
        if (flag && regra.texto(flag) == QLatin1String("S")) {
            // The professional's table replaces the procedure table, and the plan's TABTAXA joins
            // the search so that fee codes can still be found.
            tabela1 = regra.inteiro("TABELA");
            tabela2 = convenio.field(QStringLiteral("TABTAXA")).asInteger();
            b.tabelaProfissional = true;
        }
    }

    // Without the package permission, rows marked "P" are filtered out like inactive ones.
    const Ativos ativos = TemAcesso(QStringLiteral("Lançar Pacote na Conta"), 0, 0, 0, QStringLiteral("P"))
                              ? Ativos::SemInativos
                              : Ativos::SemInativosNemPacotes;
    const int tipoConvenio = convenio.field(QStringLiteral("FROMCONVENIO")).asInteger();
    // The table check is asked of type 10 plans alone; the && skips it for the rest.
    const bool porGrupo = tipoConvenio == 10 && d.checaTipoTabelaConv(convenio.field(QStringLiteral("CONVENIO")).asInteger());
    // An item without a group searches as group "00".
    QString grupo = cps2.field(QStringLiteral("GRUPOSUS")).asString().trimmed();
    if (grupo.isEmpty())
        grupo = QStringLiteral("00");

    QVariantMap p{{"C", codigo}, {"T1", tabela1}, {"T2", tabela2}};
    // G is bound just when the text contains it; the same condition builds both.
    if (porGrupo)
        p.insert(QStringLiteral("G"), grupo);
    b.servico = sql_.linha(textoBusca(false, ativos, porGrupo), p);
    b.tipo = TipoTabela::Procedimento;
    // A provisional name from the first search; the last line of this method writes the name of
    // the row finally chosen.
    if (b.servico.existe())
        cps2.field(QStringLiteral("NOMEPROCEDIMENTO")).setAsString(b.servico.texto("A_NOME").left(40));

    // A range's default professional (and business unit) for a new item.
    if (inserindo) {
        // For an attendance of type 1 the filter is TIPO IN ('1', '0'), so a range stored with '0'
        // serves all types. Edits skip this, which keeps the professional already on the item.
        const TLinha faixa = sql_.linha(QStringLiteral("SELECT FIRST 1 A_MEDICOS, UNIDADENEGOCIO FROM DEFPROF3 "
                                                       "WHERE A_CODAMB1 <= :C AND A_CODAMB2 >= :C AND TIPO IN (:T, '0')"),
                                        {{"C", codigo}, {"T", QString::number(tipo)}});
        if (faixa.existe()) {
            cps2.field(QStringLiteral("A_MEDICOS")).setAsInteger(faixa.inteiro("A_MEDICOS"));
            db::Field* unidade = cps2.findField(QStringLiteral("UNIDADENEGOCIO"));
            // The unit is written when the dataset has the field as a data field and the range
            // gives a value, so a dataset without that column still works.
            if (!faixa.vazio("UNIDADENEGOCIO") && unidade && unidade->kind() == db::FieldKind::Data)
                unidade->setAsInteger(faixa.inteiro("UNIDADENEGOCIO"));
        }
    }

    // The plan's mixed table replaces the catalogue row and the procedure table.
    if (convenio.field(QStringLiteral("TABELAMISTA")).asString() == QLatin1String("S")) {
        // Unlike porGrupo, an empty group here drops the group filter instead of becoming "00".
        const bool grupoMista = tipoConvenio == 10 && !cps2.field(QStringLiteral("GRUPOSUS")).asString().trimmed().isEmpty();
        QVariantMap pm{{"CONVENIO", convenio.field(QStringLiteral("CONVENIO")).asInteger()},
                       {"DATA", cps2.field(QStringLiteral("DATA")).asDateTime()},
                       {"TIPO", tipo},
                       {"C", codigo}};
        if (grupoMista)
            pm.insert(QStringLiteral("G"), cps2.field(QStringLiteral("GRUPOSUS")).asString().trimmed());
        // Searched first without the active filter, to tell a code missing from the mixed table,
        // which is refused, from an inactive one. An inactive row still supplies the table and the
        // CBHPM flag.
        b.mista = sql_.linha(textoBusca(true, Ativos::Todos, grupoMista), pm);
        if (!b.mista.existe()) {
            ui::Dialogs::error(QStringLiteral("Procedimento não Cadastrado ou não esta mais em vigência"));
            recusa();
        }
        // Changes the shared procedure table, which the last search below also uses.
        d.TabProc = b.mista.inteiro("TABELA");
        b.cbhpmMista = b.mista.texto("CBHPM") == QLatin1String("S");
        // The second search applies the active filter; if it finds nothing, the code goes on to
        // the fee search below.
        b.servico = sql_.linha(textoBusca(true, ativos, grupoMista), pm);
        if (b.servico.existe() && b.servico.texto("TIPOTABELA") == QLatin1String("T"))
            b.tipo = TipoTabela::Taxa;
    }

    // Rows without amounts are looked up again among the fees, then in the procedure table.
    const bool semValores = b.servico.existe() && b.servico.numero("CH") == 0 && b.servico.numero("CO") == 0
                            && b.servico.numero("A_FILME") == 0 && codigo != QLatin1String("00010103")
                            && codigo != QLatin1String("00010039");
    if (!b.servico.existe() || semValores) {
        QVariantMap pt{{"C", codigo}, {"T1", d.TabTaxa}, {"T2", d.TabTaxa}};
        if (porGrupo)
            pt.insert(QStringLiteral("G"), grupo);
        // Inactive rows are let in on purpose, so the ATIVO test below can name the procedure in
        // its message instead of reporting it as not found.
        b.servico = sql_.linha(textoBusca(false, Ativos::Todos, porGrupo), pt);
        b.tipo = TipoTabela::Taxa;
        QString meio = QStringLiteral("não esta Ativado para cobrança!");
        if (!b.servico.existe()) {
            // Just the table numbers are replaced; the code and any group stay bound from the fee
            // search.
            pt[QStringLiteral("T1")] = d.TabProc;
            pt[QStringLiteral("T2")] = d.TabProc;
            b.servico = sql_.linha(textoBusca(false, Ativos::Todos, porGrupo), pt);
            b.tipo = TipoTabela::Procedimento;
            meio = QStringLiteral("não esta Ativado para cobrança em Cadastro de Procedimentos!");
            if (!b.servico.existe()) {
                ui::Dialogs::error(
                    QStringLiteral("Procedimento/Taxa não encontrado no Cadastro de Procedimentos!\rProcedimento:") + codigo);
                recusa();
            }
        }
        // Stricter than the search filter: here an empty ATIVO is refused too, because the value
        // must be exactly "S".
        if (b.servico.texto("ATIVO") != QLatin1String("S")) {
            ui::Dialogs::error(QStringLiteral("Procedimento/Taxa: \r") + b.servico.texto("A_NOME") + QStringLiteral("\r")
                               + meio + QStringLiteral("\r") + QStringLiteral("Duvidas entre em contato com o faturamento."));
            recusa();
        }
    }
    // Repeated because the mixed table or the fallback may have replaced the row named earlier;
    // cut to 40 characters.
    cps2.field(QStringLiteral("NOMEPROCEDIMENTO")).setAsString(b.servico.texto("A_NOME").left(40));
}

// Enforces two SUS limits, per day within this account and per month across the plan's accounts.
// Other plans leave at once.
void TRegrasItensConta::verificaLimitesSUS(const QString& codigo, const Busca& b)
{
    db::DataSet& cps1 = *d.CPS1;
    db::DataSet& cps2 = *d.CPS2;
    db::DataSet& convenio = *d.Convenio;
    if (convenio.field(QStringLiteral("A_NOME")).asString().trimmed() != QLatin1String("SUS")
        && convenio.field(QStringLiteral("FROMCONVENIO")).asInteger() != 10)
        return;

    // Daily limit of the code in the plan's table for the item's group.
    const QString grupo = cps2.field(QStringLiteral("GRUPOSUS")).asString().trimmed();
    // COALESCE makes a missing GRUPOSUS match an item with an empty group; a plain comparison with
    // NULL would find no row.
    const TLinha diaria = sql_.linha(
        QStringLiteral("SELECT FIRST 1 A_DIARIA FROM SERVICOS WHERE A_CODAMB = :C AND TABELA = :T "
                       "AND COALESCE(GRUPOSUS, '') = :G"),
        {{"C", codigo}, {"T", convenio.field(QStringLiteral("TABHON")).asInteger()}, {"G", grupo}});
    if (diaria.existe()) {
        // An empty A_DIARIA becomes 99999, and a stored 0 switches the limit off in the test
        // below.
        const int limite = diaria.vazio("A_DIARIA") ? 99999 : diaria.inteiro("A_DIARIA");
        // The item being changed is counted by its new quantity only.
        const QVariant jaLancados = sql_.valor(
            QStringLiteral("SELECT SUM(QUANTIDADE) FROM CPS2 WHERE CODIGOCPS2 = :CPS AND CODIGOAMB = :C "
                           "AND COALESCE(GRUPOSUS, '') = :G AND CAST(DATA AS DATE) = :D AND INDICE <> :I"),
            {{"CPS", cps1.field(QStringLiteral("CODIGOCPS")).asLargeInt()},
             {"C", codigo},
             {"G", grupo},
             {"D", cps2.field(QStringLiteral("DATA")).asDate()},
             {"I", cps2.field(QStringLiteral("INDICE")).isNull() ? -1 : cps2.field(QStringLiteral("INDICE")).asLargeInt()}});
        // With a limit of 3 and 2 already posted that day, a quantity of 1 totals 3 and passes,
        // while 2 totals 4 and is refused. A sum over no rows is NULL and converts to 0.
        const int total = jaLancados.toInt() + cps2.field(QStringLiteral("QUANTIDADE")).asInteger();
        if (limite != 0 && limite < total) {
            ui::Dialogs::information(QStringLiteral("Quantidade cobrada maior que o permitido por registro na data.\r"
                                                    "Liberado cobrar apenas ")
                                     + QString::number(limite) + QStringLiteral(" procedimentos por dia"));
            recusa();
        }
    }

    // Times per month, counted over every attendance of the plan in the same month number.
    const int vezes = b.servico.inteiro("A_VEZES");
    // Zero, negative values and 9999 or more mean no monthly limit.
    if (vezes > 0 && vezes < 9999) {
        const QDate data = cps1.field(QStringLiteral("A_DATAFAT")).asDate();
        const int lancados =
            sql_.valor(QStringLiteral("SELECT COUNT(*) FROM CPS2 JOIN CPS1 ON CPS1.CODIGOCPS = CPS2.CODIGOCPS2 "
                                      "WHERE CPS2.CODIGOAMB = :C AND CPS1.CONVENIO = :CONV "
                                      "AND EXTRACT(MONTH FROM CPS1.A_DATAFAT) = :MES"),
                       {{"C", codigo}, {"CONV", cps1.field(QStringLiteral("CONVENIO")).asInteger()}, {"MES", data.month()}})
                .toInt();
        // Rows are counted, not quantities: with a limit of 2, two stored rows refuse the code. No
        // message is shown.
        if (lancados >= vezes)
            recusa();
    }
}

// Checks the row's sex and age limits against the account's patient, whose record is reopened for
// each validated item, so the data is current.
void TRegrasItensConta::verificaPaciente(const Busca& b)
{
    db::DataSet& paciente = *d.Paciente2;
    paciente.close();
    // Set once: the same text again would prepare the select anew for every item.
    const QString porCodigo = QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC");
    if (paciente.sql().lines().value(1) != porCodigo)
        paciente.sql().setLine(1, porCodigo);
    // The parameter is set while the dataset is closed, so the open below fetches this account's
    // patient.
    paciente.param(QStringLiteral("CODIGOPAC")).setValue(d.CPS1->field(QStringLiteral("CODIGOPAC")).asLargeInt());
    paciente.open();
    const QString sexo = paciente.field(QStringLiteral("SEXO")).asString();
    const TLinha& s = b.servico;

    // A patient with no recorded sex differs from "F" and is refused for female-only procedures;
    // the male test below treats it likewise.
    if (s.texto("A_SEXO") == QLatin1String("F") && sexo != QLatin1String("F")) {
        ui::Dialogs::error(QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                          "Procedimento indicado apenas p/ o Sexo Feminino"));
        recusa();
    }
    // The note is shown and the checks go on; it comes after the female test and before the male
    // and age tests.
    if (!s.vazio("OBSERVACAO"))
        ui::Dialogs::warning(QStringLiteral("Observação s/ Procedimento: ") + s.texto("OBSERVACAO"));
    if (s.texto("A_SEXO") == QLatin1String("M") && sexo != QLatin1String("M")) {
        ui::Dialogs::error(QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                          "Procedimento indicado apenas p/ o Sexo Masculino"));
        recusa();
    }
    // The age is taken on the attendance's A_DATAFAT, not today, so validating an old account
    // later gives the same result.
    const int idade = globalpac::IdadeAnos(d.CPS1->field(QStringLiteral("A_DATAFAT")).asDate(),
                                           paciente.field(QStringLiteral("NASC")).asDate());
    // An empty lower bound is 0; an empty upper one sets no limit.
    const int minimo = s.inteiro("A_MINIMO");
    const int maximo = s.inteiro("A_MAXIMO");
    // Both bounds are inclusive: for 18 to 60, ages 18 and 60 pass while 17 and 61 are refused.
    // Testing vazio separates an empty upper bound from a stored 0.
    if (idade < minimo || (!s.vazio("A_MAXIMO") && idade > maximo)) {
        ui::Dialogs::error(QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\r"
                                          "Procedimento indicado apenas p/ idade >= ")
                           + QString::number(minimo) + QStringLiteral(" e <= ") + QString::number(maximo)
                           + QStringLiteral("\r") + QStringLiteral("A Idade do Paciente na data do Atendimento é de ")
                           + QString::number(idade));
        recusa();
    }
}

// Handles codes that repeat something on the account, for new items outside type 10 plans. A_TIPO
// "E" asks whether to post the same code again; "Q" asks which VIA to charge when another "Q" item
// exists.
void TRegrasItensConta::verificaRepetidos(const QString& codigo, const Busca& b)
{
    db::DataSet& cps2 = *d.CPS2;
    if (d.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger() == 10 || cps2.state() != db::State::Insert)
        return;
    const QString tipoServico = b.servico.texto("A_TIPO");
    const qint64 atendimento = d.CPS1->field(QStringLiteral("CODIGOCPS")).asLargeInt();

    if (tipoServico == QLatin1String("E")) {
        const bool lancado = sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM CPS2 WHERE CODIGOCPS2 = :CPS "
                                                       "AND CODIGOAMB = :C"),
                                        {{"CPS", atendimento}, {"C", codigo}})
                                 .existe();
        // The question appears just when a repeat was found. On No the insert is cancelled before
        // the refusal, so the half-filled item does not remain.
        if (lancado && !pergunta(QStringLiteral("Item já lançado na conta. Deseja lançar mesmo assim?"))) {
            cps2.cancel();
            recusa();
        }
        return;
    }
    // A VIA other than "0" is taken as already chosen and left alone.
    if (tipoServico != QLatin1String("Q") || cps2.field(QStringLiteral("VIA")).asString() != QLatin1String("0"))
        return;
    // Looks for any stored "Q" item of the account, whatever its code.
    const bool tomografia = sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM CPS2 JOIN SERVICOS ON "
                                                      "SERVICOS.CODIGOSERV = CPS2.CODIGOSERV "
                                                      "WHERE CPS2.CODIGOCPS2 = :CPS AND SERVICOS.A_TIPO = 'Q'"),
                                       {{"CPS", atendimento}})
                                .existe();
    if (!tomografia)
        return;
    db::Field& via = cps2.field(QStringLiteral("VIA"));
    // The parameter is kept per plan, under a section such as CONVENIO12 for plan 12.
    const QString alternativa = BuscaParametroSistema(
        QStringLiteral("CONVENIO") + d.Convenio->field(QStringLiteral("CONVENIO")).asString(),
        QStringLiteral("ViaAlternativaPadraoTCRM"));
    // Answering No to the alternative, or having none configured, leads to the question about VIA
    // 1.
    if (!alternativa.isEmpty()
        && pergunta(QStringLiteral("Item já lançado na conta. Deseja cobrar na Via ") + alternativa + QStringLiteral("?"))) {
        via.setAsString(alternativa);
        return;
    }
    // A second No keeps "0", so the item goes on to pricing with its VIA unchanged.
    via.setAsString(pergunta(QStringLiteral("Item já lançado na conta. Deseja cobrar na Via 1?")) ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
}

// Applies the plan's rule for the code range. Depending on AUTORIZA and the attendance type, it
// refuses the code, marks it with COBRAR "B" or just warns.
void TRegrasItensConta::aplicaRegrasConvenio(const QString& codigo)
{
    db::DataSet& cps2 = *d.CPS2;
    const int tipo = tipoAtendimento();
    const TLinha regra = sql_.linha(QStringLiteral("SELECT FIRST 1 AUTORIZA, AMB, EMG, OBSERVACAO FROM SERVCONVENIO "
                                                   "WHERE CONVENIO = :CONV AND CODIGOAMB1 <= :C AND CODIGOAMB2 >= :C"),
                                    {{"CONV", d.Convenio->field(QStringLiteral("CONVENIO")).asInteger()}, {"C", codigo}});
    if (!regra.existe())
        return;
    const QString autoriza = regra.texto("AUTORIZA");
    // Types 1 and 2 can be closed by their flag; any other type is not closed here, whatever the
    // rule says.
    const bool fechadoNoTipo = (regra.texto("AMB") == QLatin1String("N") && tipo == 1)
                               || (regra.texto("EMG") == QLatin1String("N") && tipo == 2);
    // "X" refuses the code only where the attendance type is closed; on an open type it has no
    // effect here.
    if (autoriza == QLatin1String("X") && fechadoNoTipo) {
        ui::Dialogs::warning(QStringLiteral("Procedimento não autorizado para esse convênio, verificar serviços "
                                            "bloqueados no cadastro do convênio."));
        recusa();
    }
    // "B", or a closed type without "X", accepts the item but marks it as blocked for charging.
    if (autoriza == QLatin1String("B") || fechadoNoTipo) {
        cps2.field(QStringLiteral("COBRAR")).setAsString(QStringLiteral("B"));
        ui::Dialogs::warning(QStringLiteral("Procedimento não autorizado para esse convênio. Caso deseje liberar\r"
                                            "Favor ir para Cadastro de Convênio, ABA-Atendimento\r"
                                            "Aba-Servicos Autorizados Bloqueados"));
    }
    // Silenced during a recalculation, so repricing items does not repeat the prompt for each one.
    if (autoriza == QLatin1String("S") && !d.Recalculo)
        ui::Dialogs::warning(cps2.field(QStringLiteral("NOMEPROCEDIMENTO")).asString() + QStringLiteral("\r")
                             + QStringLiteral("Precisa Solicitar Autorização Previa"));
    // The authorization is read from the account, not the item. The insert or edit is cancelled
    // before refusing, so the user can fill that field first.
    if (autoriza == QLatin1String("O") && d.CPS1->field(QStringLiteral("AUTORIZA")).asString().trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Precisa preencher o campo de Autorização (Aba Outras Informações) para "
                                            "esse procedimento"));
        cps2.cancel();
        recusa();
    }
    if (!regra.vazio("OBSERVACAO"))
        ui::Dialogs::warning(QStringLiteral("Mensagem Importante\r") + regra.texto("OBSERVACAO"));
}

// Applies the plan's special charging for emergency attendances: "X" refuses the code; "S", "N"
// and "B" are copied to COBRAR.
void TRegrasItensConta::aplicaRegrasEmergencia(const QString& codigo)
{
    if (tipoAtendimento() != 2)
        return;
    // The plan's rule is stored by CODIGOSERV, so the join through SERVICOS finds it from the
    // typed code, without regard to its table.
    const TLinha regra = sql_.linha(QStringLiteral("SELECT FIRST 1 CS.EMERG FROM CONVSERVICOS CS JOIN SERVICOS S ON "
                                                   "S.CODIGOSERV = CS.CODIGOSERV WHERE CS.CONVENIO = :CONV "
                                                   "AND S.A_CODAMB = :C"),
                                    {{"CONV", d.Convenio->field(QStringLiteral("CONVENIO")).asInteger()}, {"C", codigo}});
    const QString emerg = regra.texto("EMERG");
    if (emerg == QLatin1String("X")) {
        ui::Dialogs::error(QStringLiteral("Procedimento não autorizado a entrar na conta de emergência, \r"
                                          "conforme configuração de cobranças especiais do convênio setado\r"
                                          "para (X) pelo Faturamento."));
        recusa();
    }
    // Any other value leaves COBRAR as the plan's rule left it.
    if (emerg == QLatin1String("S") || emerg == QLatin1String("N") || emerg == QLatin1String("B"))
        d.CPS2->field(QStringLiteral("COBRAR")).setAsString(emerg);
}

// Swaps out a professional who may not perform the code, instead of refusing the code.
void TRegrasItensConta::verificaRestricaoProfissional(const QString& codigo)
{
    db::DataSet& cps2 = *d.CPS2;
    const int medico = cps2.field(QStringLiteral("A_MEDICOS")).asInteger();
    const QVariant trava =
        sql_.valor(QStringLiteral("SELECT TRAVAPROC FROM MEDICOS WHERE A_MEDICOS = :M"), {{"M", medico}});
    // The range query is last in the condition, so it runs only for a professional whose TRAVAPROC
    // is "S".
    if (trava.toString() != QLatin1String("S") || codigo.isEmpty() || faixaProfissional(medico, codigo))
        return;
    ui::Dialogs::information(QStringLiteral("O profissional tem restrição de atendimento para esse procedimento."));
    const int padrao = d.Empresas->field(QStringLiteral("A_MEDICO")).asInteger();
    // Without a company default the professional is left empty, and the item keeps its code.
    if (padrao >= 1)
        cps2.field(QStringLiteral("A_MEDICOS")).setAsInteger(padrao);
    else
        cps2.field(QStringLiteral("A_MEDICOS")).clear();
}

// Limits the code to the range of the account's product plan. A zero PLANO, an unknown plan or a
// missing bound means no limit.
void TRegrasItensConta::verificaPlanoProduto(const QString& codigo)
{
    const int produto = d.CPS1->field(QStringLiteral("PLANO")).asInteger();
    if (produto == 0)
        return;
    const TLinha plano = sql_.linha(
        QStringLiteral("SELECT DESCRICAO, CODAMB_INI, CODAMB_FIM FROM CONVPLANO WHERE CODIGO = :P"), {{"P", produto}});
    if (!plano.existe() || plano.vazio("CODAMB_INI") || plano.vazio("CODAMB_FIM"))
        return;
    // Compared as numbers, unlike the text ranges in the queries, so leading zeros do not count:
    // "00010103" is 10103. With bounds 10000000 and 19999999, code 20010010 is refused.
    const qint64 numero = codigo.toLongLong();
    if (numero >= plano.texto("CODAMB_INI").trimmed().toLongLong() && numero <= plano.texto("CODAMB_FIM").trimmed().toLongLong())
        return;
    ui::Dialogs::error(QStringLiteral("Código AMB fora do escopo de cobrança, para o plano ") + plano.texto("DESCRICAO")
                       + QStringLiteral("!") + QStringLiteral("\r")
                       + QStringLiteral("Para este plano somente são válidos códigos na faixa entre: ")
                       + plano.texto("CODAMB_INI") + QStringLiteral(" e ") + plano.texto("CODAMB_FIM"));
    // The pending change is dropped before the exception, so the item, already priced by then, is
    // not left open in the dataset.
    d.CPS2->cancel();
    recusa();
}
