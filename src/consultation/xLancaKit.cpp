/*
 * Loads a kit's rows and the plan's adjustments with direct queries on the billing connection,
 * then appends account items through the shared datasets CPS2, CPS3 and CPS6. A posting opens a
 * Lancamento, runs each row through LinhaDoKit with a callback that appends and posts the item,
 * and ends with conclui. New items take their attendance key from the current CPS1 row, so that
 * row must be the right one before anything is posted. Codes of PACOTE5 rows are first translated
 * through the plan's fee table and the TABHONREL reference row.
 */
#include "consultation/xLancaKit.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace lancakit {

// An unknown kit comes back with existe false rather than as an error, and the row lists are
// queried all the same, so callers have to test existe.
Kit LeKit(TDados& dados, int pacote, int convenio)
{
    const TDados::Conexoes& c = dados.conexoes();
    Kit k;
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT NOME, GRUPO, ATIVO FROM PACOTE1 WHERE PACOTE = :PACOTE"));
    st.param(QStringLiteral("PACOTE")).setValue(pacote);
    st.execute();
    if (st.next()) {
        k.existe = true;
        k.nome = st.value(0).toString();
        k.grupo = st.value(1).toString().trimmed();
        k.ativo = st.value(2).toString().trimmed();
        st.close();
    }
    // Columns are read by position: 0 code, 1 quantity, 2 COBRAR; what follows depends on the
    // flags, so the SELECT lists below must keep this order. produto makes column 0 a product
    // number instead of a procedure code. CONVENIO is bound only with plano, as the other queries
    // have no such parameter. A null number reads as 0.
    auto le = [&](const QString& sql, QList<Linha>& destino, bool produto, bool plano) {
        db::Statement q(*c.Fatura, c.TransFatura);
        q.setSql(sql);
        q.param(QStringLiteral("PACOTE")).setValue(pacote);
        if (plano)
            q.param(QStringLiteral("CONVENIO")).setValue(convenio);
        q.execute();
        while (q.next()) {
            Linha l;
            if (produto)
                l.codigomm = q.value(0).toInt();
            else
                l.codigo = q.value(0).toString().trimmed();
            l.quantidade = q.value(1).toInt();
            l.cobrar = q.value(2).toString().trimmed();
            if (plano) {
                l.grupo = q.value(3).toString().trimmed();
                l.grau = q.value(4).toString().trimmed();
                l.unidade = q.value(5).toInt();
            } else if (produto) {
                l.medico = q.value(3).toInt();
            }
            destino << l;
        }
    };
    le(QStringLiteral("SELECT CODIGO, QUANTIDADE, COBRAR, A_MEDICOS FROM PACOTE2 WHERE PACOTE = :PACOTE ORDER BY INDICE"),
       k.pacote2, true, false);
    // The left join keeps a kit row whose CODIGOSERV has no match in SERVICOS; its group is then
    // whatever PACOTE3 itself holds.
    le(QStringLiteral("SELECT P.CODIGOAMB, P.QUANTIDADE, P.COBRAR, COALESCE(P.GRUPOSUS, S.GRUPOSUS), P.GRAUPARTICIPACAO, "
                      "P.UNIDADENEGOCIO FROM PACOTE3 P "
                      "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.CODIGOSERV) "
                      "WHERE P.PACOTE = :PACOTE AND P.CONVENIO = :CONVENIO ORDER BY P.INDICE"),
       k.pacote3, false, true);
    le(QStringLiteral("SELECT CODIGOAMB, QUANTIDADE, COBRAR FROM PACOTE4 WHERE PACOTE = :PACOTE ORDER BY INDICE"), k.pacote4,
       false, false);
    le(QStringLiteral("SELECT A_CODAMB, QUANTIDADE, COBRAR FROM PACOTE5 WHERE PACOTE = :PACOTE ORDER BY INDICE"), k.pacote5,
       false, false);
    return k;
}

QList<Extra> Extras(TDados& dados, int pacote, int convenio)
{
    const TDados::Conexoes& c = dados.conexoes();
    QList<Extra> extras;
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT CODIGOMM, QUANTIDADE, TIPO FROM PACOTEEXTRA WHERE PACOTE = :PACOTE AND "
                             "CONVENIO = :CONVENIO ORDER BY INDICE"));
    st.param(QStringLiteral("PACOTE")).setValue(pacote);
    st.param(QStringLiteral("CONVENIO")).setValue(convenio);
    st.execute();
    while (st.next())
        extras << Extra{st.value(0).toInt(), st.value(1).toInt(), st.value(2).toString().trimmed()};
    return extras;
}

// The first extra with the row's product decides and later ones for it are ignored. A row of 5
// with an extra of 2 gives 3 for "-" and 7 for any other tipo. The result is not clamped: 2 less 3
// gives -1, which the caller has to skip.
int QuantidadeComExtra(const Linha& linha, const QList<Extra>& extras)
{
    for (const Extra& e : extras)
        if (e.codigomm == linha.codigomm)
            return linha.quantidade + (e.tipo == QLatin1String("-") ? -e.quantidade : e.quantidade);
    return linha.quantidade;
}

std::optional<PedidoKit> PedeKit(const QDate& data)
{
    TConsulta* consulta = CriaConsulta();
    consulta->Label3->setText(QStringLiteral("Kits"));
    consulta->edMedico->setVisible(true);
    consulta->Label5->setVisible(true);
    consulta->pnLanca->setVisible(true);
    consulta->meLanca->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    // Used as a scope guard: the deleter hides the panel instead of freeing it, so the early
    // returns below and an exception from the dialog are covered too.
    const std::unique_ptr<QFrame, void (*)(QFrame*)> painel(consulta->pnLanca, [](QFrame* p) { p->setVisible(false); });
    if (consulta->ShowKits() != 1)
        return std::nullopt;
    PedidoKit pedido;
    pedido.pacote = consulta->Pacote();
    if (pedido.pacote <= 0)
        return std::nullopt;
    // Text that is not a dd/MM/yyyy date gives an invalid QDateTime, not a refusal; LancaMaterial
    // then leaves DATA as the dataset set it.
    pedido.data = QDateTime(QDate::fromString(consulta->meLanca->text().trimmed(), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    // Text that is not a number becomes 0, the same as no professional.
    pedido.medico = consulta->edMedico->text().trimmed().toInt();
    pedido.vezes = consulta->edKit->value();
    return pedido;
}

// Any letter but "O" returns true without asking. An accepted "O" is still not a charging letter
// of its own, see CobrarProprio.
bool LancaOpcional(const QString& cobrar, const QString& codigo)
{
    if (cobrar.trimmed() != QLatin1String("O"))
        return true;
    return ui::Dialogs::ask(QStringLiteral("Deseja Lançar o item de código ") + codigo + QStringLiteral(" na conta"),
                            ui::Information);
}

bool MateriaisPermitidos(const Kit& kit)
{
    // Without a configuration object or the key the value is "0", which allows materials; any
    // other value blocks them.
    const QString somente = IniConfig ? IniConfig->readString(QStringLiteral("pacote"), QStringLiteral("somenteprocedimento"),
                                                              QStringLiteral("0"))
                                      : QStringLiteral("0");
    if (somente.trimmed() == QLatin1String("0"))
        return true;
    if (!kit.pacote2.isEmpty())
        ui::Dialogs::warning(QStringLiteral("O pacote tem Mat/Med porém não é permitido\ro lançamento pelo Sistema de "
                                            "Faturamento\rArquivo Config.ini, chave [pacote], parametro "
                                            "somenteprocedimento"));
    return false;
}

Tabela TabelaDoPlano(TDados& dados, int convenio)
{
    const TDados::Conexoes& c = dados.conexoes();
    Tabela t;
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT C.A_NOME, C.TABHON, T.NUMERO, T.PADRAO FROM CONVENIO C "
                             "LEFT JOIN TABELAHON T ON (T.NUMERO = C.TABHON) WHERE C.CONVENIO = :CONVENIO"));
    st.param(QStringLiteral("CONVENIO")).setValue(convenio);
    st.execute();
    if (st.next()) {
        t.nomePlano = st.value(0).toString();
        t.numero = st.value(1).toInt();
        // existe tells whether the TABELAHON row was found, not the plan. A plan with TABHON 7 and
        // no table 7 still returns its name and number 7, which the warning in CodigoTraduzido
        // shows; an unknown plan leaves all the defaults.
        t.existe = !st.value(2).isNull();
        t.padrao = st.value(3).toString().trimmed();
        st.close();
    }
    return t;
}

std::optional<QVariantMap> Referencia(TDados& dados, const QString& cbhpm04)
{
    const TDados::Conexoes& c = dados.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT AMB90, AMB92, AMB96, AMB99, CBHPM03, CBHPM04, SUS FROM TABHONREL "
                             "WHERE CBHPM04 = :CBHPM04"));
    st.param(QStringLiteral("CBHPM04")).setValue(cbhpm04);
    st.execute();
    if (!st.next())
        return std::nullopt;
    QVariantMap r;
    int i = 0;
    // Values are taken by position, so this list must match the SELECT list in order. The column
    // names become the map keys, which is how Traduz finds the column that ColunaTraducaoPacote
    // names.
    for (const char* coluna : {"AMB90", "AMB92", "AMB96", "AMB99", "CBHPM03", "CBHPM04", "SUS"})
        r.insert(QString::fromLatin1(coluna), st.value(i++));
    st.close();
    return r;
}

QString Traduz(const QVariantMap& referencia, RotinaPacote rotina, const QString& padrao, const QString& codigoKit)
{
    const QString coluna = ColunaTraducaoPacote(rotina, padrao);
    if (coluna.isEmpty())
        return {};
    // A_CODAMB is not a column of the reference row: it means the kit's own code is used
    // untranslated. Any other name is looked up in the map, and a missing or null entry gives an
    // empty code.
    if (coluna == QLatin1String("A_CODAMB"))
        return codigoKit;
    return referencia.value(coluna).toString().trimmed();
}

QString CodigoTraduzido(TDados& dados, const Linha& linha, const Tabela& tabela, RotinaPacote rotina,
                        const QString& pacote)
{
    // The reference is checked before the fee table, so a row lacking both shows only the first
    // warning. An empty result from Traduz at the end comes without a message, so the caller must
    // handle an empty code itself.
    const std::optional<QVariantMap> ref = Referencia(dados, linha.codigo);
    if (!ref) {
        ui::Dialogs::warning(QStringLiteral("Não existe Ref. com esse Codigo na Tabela Pacote5.\r"
                                            "Favor comunicar ao CPD. Pacote:") +
                             pacote);
        return {};
    }
    if (!tabela.existe) {
        ui::Dialogs::warning(QStringLiteral("Não encontrei tabela de Honorários para o convênio\r") + tabela.nomePlano +
                             QStringLiteral("\rFavor comunicar ao Faturamento. Tabela:") + QString::number(tabela.numero));
        return {};
    }
    return Traduz(*ref, rotina, tabela.padrao, linha.codigo);
}

bool CobrarProprio(const QString& cobrar)
{
    const QString c = cobrar.trimmed();
    // For example "N" is copied to the item, while " S " is trimmed first and left to the rules.
    return !c.isEmpty() && c != QLatin1String("S") && c != QLatin1String("O");
}

// Leaves the new row open in insert state; the caller can set more fields and must post it, or
// cancel it through Descarta after a failure.
void NovoProcedimento(TDados& dados, const QString& codigo, int quantidade, const QVariantMap& colunas, int medico)
{
    db::DataSet& cps2 = *dados.CPS2;
    if (!cps2.active())
        cps2.open();
    cps2.append();
    // CODIGOCPS2 links the item to its attendance; it is filled only when the append has not
    // already done so.
    if (cps2.field(QStringLiteral("CODIGOCPS2")).isNull())
        cps2.field(QStringLiteral("CODIGOCPS2")).setValue(dados.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        if (it.key() != QLatin1String("COBRAR"))
            cps2.field(it.key()).setValue(it.value());
    cps2.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
    cps2.field(QStringLiteral("QUANTIDADE")).setValue(quantidade);
    if (medico > 0 && cps2.field(QStringLiteral("A_MEDICOS")).isNull())
        cps2.field(QStringLiteral("A_MEDICOS")).setValue(medico);
    if (colunas.contains(QStringLiteral("COBRAR")))
        cps2.field(QStringLiteral("COBRAR")).setValue(colunas.value(QStringLiteral("COBRAR")));
}

// cobrar is copied whenever it is not empty, even "S" or "O", so a caller that wants the item
// rules to decide must pass an empty string. If a field or the post throws, the row stays open in
// CPS3 until Descarta cancels it.
void LancaMaterial(TDados& dados, int pacote, const QDateTime& data, int codigomm, int quantidade, const QString& cobrar)
{
    db::DataSet& cps3 = *dados.CPS3;
    if (!cps3.active())
        cps3.open();
    cps3.append();
    if (cps3.field(QStringLiteral("CODIGOCPS")).isNull())
        cps3.field(QStringLiteral("CODIGOCPS")).setValue(dados.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    cps3.field(QStringLiteral("PACOTE")).setValue(pacote);
    if (data.isValid())
        cps3.field(QStringLiteral("DATA")).setValue(data);
    // The hour of the attendance, as the procedure items take it.
    if (cps3.field(QStringLiteral("HORA")).isNull())
        cps3.field(QStringLiteral("HORA")).setValue(dados.CPS1->field(QStringLiteral("A_HORA")).value());
    cps3.field(QStringLiteral("CODIGOMM")).setValue(codigomm);
    cps3.field(QStringLiteral("QUANTIDADE")).setValue(quantidade);
    if (!cobrar.isEmpty())
        cps3.field(QStringLiteral("COBRAR")).setValue(cobrar);
    cps3.post();
}

void LancaPedido(TDados& dados, const QString& codigo)
{
    db::DataSet& cps6 = *dados.CPS6;
    if (!cps6.active())
        cps6.open();
    cps6.append();
    if (cps6.field(QStringLiteral("CODIGOCPS6")).isNull())
        cps6.field(QStringLiteral("CODIGOCPS6")).setValue(dados.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    cps6.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
    cps6.post();
}

// Checks the state first, so datasets that are closed or merely browsing are skipped and it can be
// called whichever of the three the failed row was using.
void Descarta(TDados& dados)
{
    for (db::DataSet* ds : {dados.CPS2, dados.CPS3, dados.CPS6})
        if (ds->active() && (ds->state() == db::State::Edit || ds->state() == db::State::Insert))
            ds->cancel();
}

// Uses the transaction of CPS2, the same one LinhaDoKit opens its units on, so the units of the
// single rows nest inside this one.
Lancamento::Lancamento(TDados& dados)
    : unidade_(std::make_unique<db::UnitOfWork>(*dados.CPS2->transaction()))
{
}

// Defined here because the header only forward-declares db::UnitOfWork, and unique_ptr needs the
// complete type to delete it.
Lancamento::~Lancamento() = default;

void Lancamento::conclui()
{
    unidade_->commit();
}

// lanca must post its own row: this function commits the unit of work but does not post a dataset.
// Returning false does not stop the kit, so the caller decides whether to go on with the next row.
bool LinhaDoKit(TDados& dados, const QString& codigo, const QString& prefixo, const std::function<void()>& lanca)
{
    {
        db::UnitOfWork linha(*dados.CPS2->transaction());
        try {
            lanca();
            linha.commit();
            // Both handlers are empty on purpose: an abort and an ordinary exception alike fall
            // through to the cancelling below, and the exception's own text is not shown.
            return true;
        } catch (const db::Abort&) {
        } catch (const std::exception&) {
        }
        // Cancelled while the row's unit is still open; the closing brace then destroys that unit
        // uncommitted, which undoes the row. Both happen before the error message, so nothing of
        // the refused row stays pending while the user reads it.
        Descarta(dados);
    }
    ui::Dialogs::error(prefixo + codigo + QStringLiteral(" não incluido\rFavor Verificar"));
    return false;
}

}  // namespace lancakit
